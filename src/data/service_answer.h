#pragma once

#include "data/models/server_result.h"
#include "data/service_errors.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// One answer of the service as received, before it is read.
struct ServiceAnswer {
    QString endpoint; // the path, without the query
    int status = 0;
    QByteArray contentType; // the Content-Type header as received
    QByteArray body;
};

// The checks every answer passes before its result is read: the HTTP status, the content type, the JSON, the
// envelope's statusCode. Each failure is a ServiceError that names the answer's endpoint.
namespace answers {

HttpExeption httpError(const ServiceAnswer& answer);
void requireHttpOk(const ServiceAnswer& answer);
// The body as JSON; only an answer whose Content-Type is application/json is read.
QJsonDocument document(const ServiceAnswer& answer);
QJsonObject object(const ServiceAnswer& answer);

// Runs a reading step of an answer; a failure names the answer's endpoint.
template <typename Read> auto read(const ServiceAnswer& answer, Read step)
{
    try {
        return step();
    } catch (ServiceError& error) {
        error.setEndpoint(answer.endpoint);
        throw;
    }
}

// The envelope's result when its statusCode is 200; ServerExeption with its error otherwise.
template <typename Result> Result resultOf(const ServerResult<Result>& envelope)
{
    if (envelope.statusCode != 200)
        throw ServerExeption(envelope.error.value_or(QString()), envelope.statusCode);
    if (!envelope.result)
        throw FormatError(QStringLiteral("envelope without result"));
    return *envelope.result;
}

// The enveloped answer of most endpoints: HTTP 200, an envelope with statusCode 200, and a result its reader accepts.
template <typename Result, typename Reader> Result envelopeResult(const ServiceAnswer& answer, Reader readResult)
{
    requireHttpOk(answer);
    return read(answer, [&] { return resultOf(ServerResult<Result>::fromJson(object(answer), readResult)); });
}

} // namespace answers
