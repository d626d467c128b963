#include "service_answer.h"

using namespace Qt::StringLiterals;

namespace {

bool isJsonType(const QByteArray& contentType)
{
    const QByteArray mediaType = contentType.split(';').constFirst().trimmed().toLower();
    return mediaType == "application/json";
}

} // namespace

namespace answers {

HttpExeption httpError(const ServiceAnswer& answer)
{
    HttpExeption error(answer.status);
    error.setEndpoint(answer.endpoint);
    return error;
}

void requireHttpOk(const ServiceAnswer& answer)
{
    if (answer.status != 200)
        throw httpError(answer);
}

QJsonDocument document(const ServiceAnswer& answer)
{
    // An error page of a proxy or a captive portal may happen to parse; only a JSON answer is read.
    if (!isJsonType(answer.contentType))
        throw FormatError(u"answer is not JSON: Content-Type \"%1\""_s.arg(QString::fromLatin1(answer.contentType)));
    QJsonParseError error;
    QJsonDocument parsed = QJsonDocument::fromJson(answer.body, &error);
    if (error.error != QJsonParseError::NoError)
        throw FormatError(u"answer is not JSON: %1"_s.arg(error.errorString()));
    return parsed;
}

QJsonObject object(const ServiceAnswer& answer)
{
    const QJsonDocument parsed = document(answer);
    if (!parsed.isObject())
        throw FormatError(u"answer is not a JSON object"_s);
    return parsed.object();
}

} // namespace answers
