/*
 * Builds the TLS configuration of the HTTPS listener from a PEM certificate and key. With a data
 * folder, the pair there is first checked and, if need be, made by running the openssl program;
 * then it is loaded the same way as files named by the user. Failures on the way surface as
 * TlsError.
 */
#include "tls_credentials.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>

using namespace Qt::StringLiterals;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TlsError(u"cannot read %1: %2"_s.arg(path, file.errorString()).toStdString());
    return file.readAll();
}

// QSslKey must be told the algorithm and is null when the PEM does not match it, so both kinds are
// tried. A null key is returned when neither fits, and load() reports it.
QSslKey keyFrom(const QByteArray& pem)
{
    for (const QSsl::KeyAlgorithm algorithm : { QSsl::Ec, QSsl::Rsa }) {
        const QSslKey key(pem, algorithm);
        if (!key.isNull())
            return key;
    }
    return {};
}

// A certificate file that cannot be parsed gives an empty list and counts as unusable, so the pair
// is made anew. The key is only checked for existence here; a damaged one is found by load().
bool isUsable(const QString& certificateFile, const QString& keyFile)
{
    if (!QFile::exists(certificateFile) || !QFile::exists(keyFile))
        return false;
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(certificateFile);
    return !certificates.isEmpty() && certificates.first().expiryDate() > QDateTime::currentDateTimeUtc();
}

void create(const QString& certificateFile, const QString& keyFile)
{
    QProcess openssl;
    openssl.start(u"openssl"_s,
        { u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s, u"ec_paramgen_curve:P-256"_s, u"-noenc"_s,
            u"-days"_s, u"825"_s, u"-subj"_s, u"/CN=localhost"_s, u"-addext"_s,
            u"subjectAltName=DNS:localhost,IP:127.0.0.1"_s, u"-addext"_s, u"basicConstraints=critical,CA:TRUE"_s,
            u"-keyout"_s, keyFile, u"-out"_s, certificateFile });
    // waitForFinished() is also false when openssl could not be started or is still running after
    // the default 30 seconds.
    if (!openssl.waitForFinished() || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        throw TlsError(u"openssl made no certificate: %1 %2"_s
                           .arg(openssl.errorString(), QString::fromLocal8Bit(openssl.readAllStandardError()))
                           .toStdString());
    }
    QFile::setPermissions(keyFile, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

QSslConfiguration TlsCredentials::load(const QString& certificateFile, const QString& keyFile)
{
    const QSslCertificate certificate(readFile(certificateFile));
    const QSslKey key = keyFrom(readFile(keyFile));
    if (certificate.isNull())
        throw TlsError(u"%1 holds no PEM certificate"_s.arg(certificateFile).toStdString());
    if (key.isNull())
        throw TlsError(u"%1 holds no PEM private key"_s.arg(keyFile).toStdString());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate);
    tls.setPrivateKey(key);
    // As a server, VerifyNone means that clients are not asked for a certificate of their own.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

QSslConfiguration TlsCredentials::loadOrCreate(const QString& dataDir)
{
    const QString certificateFile = certificateFileIn(dataDir);
    const QString keyFile = keyFileIn(dataDir);
    if (!isUsable(certificateFile, keyFile)) {
        const QString folder = QFileInfo(certificateFile).path();
        if (!QDir().mkpath(folder))
            throw TlsError(u"cannot make %1"_s.arg(folder).toStdString());
        // The folder is narrowed to its owner before openssl writes the key, because the key's own
        // permissions are set only after openssl has ended.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        create(certificateFile, keyFile);
    }
    return load(certificateFile, keyFile);
}

QString TlsCredentials::certificateFileIn(const QString& dataDir)
{
    return QDir(dataDir).filePath(u"tls/cert.pem"_s);
}

QString TlsCredentials::keyFileIn(const QString& dataDir)
{
    return QDir(dataDir).filePath(u"tls/key.pem"_s);
}
