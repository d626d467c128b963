#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <exception>

// One complete answer: HTTP status, content type and body.
struct HttpReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;

    // The envelope {"result":…,"error":null,"statusCode":200}.
    static HttpReply result(const QJsonValue& result);
    // The envelope {"result":null,"error":…,"statusCode":…}, sent with HTTP 200.
    static HttpReply refusal(int statusCode, const QString& error);
    // A JSON array or object without the envelope.
    static HttpReply bareJson(const QJsonValue& value);
    // No body.
    static HttpReply statusOnly(int status);
    static HttpReply html(const QString& page, int status = 200);
    static HttpReply file(QByteArray contentType, QByteArray body);
    // The answer to a request that failed with the error: a Refusal's envelope, an HttpError's status, or else 500.
    static HttpReply failure(const std::exception_ptr& error);
};
