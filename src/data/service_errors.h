#pragma once

#include <QNetworkReply>
#include <QString>

#include <exception>

// Every failure of a service call derives from ServiceError, so a caller can catch them all at once.
class ServiceError : public std::exception {
public:
    const char* what() const noexcept override { return className(); }
    virtual const char* className() const noexcept = 0;
};

// The HTTP status of the answer was not 200.
class HttpExeption : public ServiceError {
public:
    explicit HttpExeption(int status)
        : status(status)
    {
    }
    const char* className() const noexcept override { return "HttpExeption"; }
    const int status;
};

// HTTP 200, but the envelope's statusCode was not 200 (or absent).
class ServerExeption : public ServiceError {
public:
    explicit ServerExeption(QString message)
        : message(std::move(message))
    {
    }
    const char* className() const noexcept override { return "ServerExeption"; }
    const QString message;
};

// The answer could not be read: not JSON, wrong shape, a missing or mistyped key.
class FormatError : public ServiceError {
public:
    explicit FormatError(QString detail)
        : detail(std::move(detail))
    {
    }
    const char* className() const noexcept override { return "FormatError"; }
    const QString detail;
};

// The request never got an HTTP answer: no connection, TLS refused, transfer broken.
class TransportError : public ServiceError {
public:
    TransportError(QNetworkReply::NetworkError code, QString detail)
        : code(code)
        , detail(std::move(detail))
    {
    }
    const char* className() const noexcept override { return "TransportError"; }
    const QNetworkReply::NetworkError code;
    const QString detail;
};

// A local store (key-value settings or the OS credential store) could not be used.
class StoreError : public ServiceError {
public:
    explicit StoreError(QString detail)
        : detail(std::move(detail))
    {
    }
    const char* className() const noexcept override { return "StoreError"; }
    const QString detail;
};

// No language can be studied: none is on offer, or the stored one is not among those offered.
class LanguageError : public ServiceError {
public:
    const char* className() const noexcept override { return "LanguageError"; }
};

// The one generic wording for showing any failure as text; it names the error's class, never the server's message.
QString failureText(const std::exception& error);
