#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QString>

#include <exception>
#include <optional>

// The client's calls to the service: every caught failure is logged once here, never with a token, code or body.
Q_DECLARE_LOGGING_CATEGORY(lcService)

// Every failure of a service call derives from ServiceError, so a caller can catch them all at once.
// what() tells what happened: the endpoint (path without query) and the status, error text or transport error.
class ServiceError : public std::exception {
public:
    const char* what() const noexcept override { return m_what.constData(); }
    virtual const char* className() const noexcept = 0;

    const QString& endpoint() const { return m_endpoint; }
    // Names the endpoint where it becomes known: the record readers that fail do not know it.
    void setEndpoint(const QString& endpoint);

protected:
    explicit ServiceError(QString description);

private:
    void describe();

    QString m_description;
    QString m_endpoint;
    QByteArray m_what;
};

// The HTTP status of the answer was not 200.
class HttpExeption : public ServiceError {
public:
    explicit HttpExeption(int status);
    const char* className() const noexcept override { return "HttpExeption"; }
    const int status;
};

// HTTP 200, but the envelope's statusCode was not 200 (or absent).
class ServerExeption : public ServiceError {
public:
    explicit ServerExeption(QString message, std::optional<qint64> statusCode = std::nullopt);
    const char* className() const noexcept override { return "ServerExeption"; }
    const QString message;
    const std::optional<qint64> statusCode;
};

// The answer could not be read: not JSON, wrong shape, a missing or mistyped key.
class FormatError : public ServiceError {
public:
    explicit FormatError(QString detail);
    const char* className() const noexcept override { return "FormatError"; }
    const QString detail;
};

// The request never got an HTTP answer: no connection, TLS refused, transfer broken.
class TransportError : public ServiceError {
public:
    TransportError(QNetworkReply::NetworkError code, QString detail);
    const char* className() const noexcept override { return "TransportError"; }
    const QNetworkReply::NetworkError code;
    const QString detail;
};

// No language can be studied: none is on offer, or the stored one is not among those offered.
class LanguageError : public ServiceError {
public:
    LanguageError();
    const char* className() const noexcept override { return "LanguageError"; }
};

// The request could not be made as asked: a path parameter of "." or "..", which a server resolving the path would
// take for this folder or the one above, even percent-encoded.
class RequestError : public ServiceError {
public:
    explicit RequestError(QString detail);
    const char* className() const noexcept override { return "RequestError"; }
};

// The one generic wording for showing any failure as text; it names the error's class, never the server's message.
QString failureText(const std::exception& error);

// Logs a caught failure once, through lcService, with what it was doing when it failed.
void logFailure(const char* doing, const std::exception& error);
