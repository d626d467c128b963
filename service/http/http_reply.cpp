#include "http_reply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

constexpr QByteArrayView jsonType = "application/json; charset=utf-8";

QByteArray compact(const QJsonValue& value)
{
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return document.toJson(QJsonDocument::Compact);
}

HttpReply envelope(const QJsonValue& result, const QJsonValue& error, int statusCode)
{
    const QJsonObject body { { u"result"_s, result }, { u"error"_s, error }, { u"statusCode"_s, statusCode } };
    return { 200, jsonType.toByteArray(), compact(body) };
}

} // namespace

HttpReply HttpReply::result(const QJsonValue& result)
{
    return envelope(result, QJsonValue::Null, 200);
}

HttpReply HttpReply::refusal(int statusCode, const QString& error)
{
    return envelope(QJsonValue::Null, error, statusCode);
}

HttpReply HttpReply::bareJson(const QJsonValue& value)
{
    return { 200, jsonType.toByteArray(), compact(value) };
}

HttpReply HttpReply::statusOnly(int status)
{
    return { status, "text/plain; charset=utf-8", QByteArray() };
}

HttpReply HttpReply::html(const QString& page, int status)
{
    return { status, "text/html; charset=utf-8", page.toUtf8() };
}

HttpReply HttpReply::file(QByteArray contentType, QByteArray body)
{
    return { 200, std::move(contentType), std::move(body) };
}
