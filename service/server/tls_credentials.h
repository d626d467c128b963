#pragma once

#include <QSslConfiguration>

#include <stdexcept>

class TlsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The service's certificate and key. Given as files, or kept in "<data-dir>/tls/": made there with openssl on
// first start (a self-signed certificate for localhost and 127.0.0.1 that clients trust as a CA) and made anew
// once it has expired.
class TlsCredentials {
public:
    // Throws TlsError when the files cannot be read or made.
    static QSslConfiguration load(const QString& certificateFile, const QString& keyFile);
    static QSslConfiguration loadOrCreate(const QString& dataDir);

    static QString certificateFileIn(const QString& dataDir);
    static QString keyFileIn(const QString& dataDir);
};
