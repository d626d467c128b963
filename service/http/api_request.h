#pragma once

#include "json_body.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QStringList>

class QHttpServerRequest;

// What a handler needs of one request, copied out of the HTTP server's request (which does not outlive it).
struct ApiRequest {
    static ApiRequest from(const QHttpServerRequest& request);

    QByteArray method;
    QByteArray encodedPath; // as received: what the request log shows
    QStringList segments; // the path split at "/", each segment percent-decoded
    QStringList arguments; // the segments that the route's "{}" placeholders matched
    QHash<QString, QString> query; // form-decoded
    QByteArray body;
    QByteArray authKey; // the "auth_key" header; empty when logged out
    QByteArray platform; // the "platform" header
    QHostAddress peer; // the client's address

    const QString& argument(qsizetype index) const { return arguments.at(index); }
    JsonBody json() const { return JsonBody::parse(body); }
};
