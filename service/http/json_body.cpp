/*
 * Parses a request body once and then hands out its values by key. The getters share one lookup,
 * then check the type, and a failure of either ends in the same HttpError(400), so a returned
 * value has the type asked for. Nested objects become bodies too and are read under the same
 * rules.
 */
#include "json_body.h"

#include "api_errors.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {

[[noreturn]] void malformed()
{
    throw HttpError(400);
}

} // namespace

JsonBody JsonBody::parse(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        malformed();
    return JsonBody(document.object());
}

JsonBody::JsonBody(QJsonObject object)
    : m_object(std::move(object))
{
}

QJsonValue JsonBody::required(QLatin1StringView key) const
{
    // A key holding null counts as present here and is refused by the caller's type check.
    const auto found = m_object.constFind(key);
    if (found == m_object.constEnd())
        malformed();
    return *found;
}

QString JsonBody::string(QLatin1StringView key) const
{
    const QJsonValue value = required(key);
    if (!value.isString())
        malformed();
    return value.toString();
}

qint64 JsonBody::integer(QLatin1StringView key) const
{
    const QJsonValue value = required(key);
    constexpr double largestExact = 9007199254740992.0; // 2^53
    const double number = value.toDouble();
    if (!value.isDouble() || std::trunc(number) != number || std::abs(number) > largestExact)
        malformed();
    return static_cast<qint64>(number);
}

QStringList JsonBody::strings(QLatin1StringView key) const
{
    const QJsonValue value = required(key);
    if (!value.isArray())
        malformed();
    QStringList texts;
    for (const QJsonValue& item : value.toArray()) {
        // One item of another type refuses the whole list.
        if (!item.isString())
            malformed();
        texts.append(item.toString());
    }
    return texts;
}

QList<JsonBody> JsonBody::objects(QLatin1StringView key) const
{
    const QJsonValue value = required(key);
    if (!value.isArray())
        malformed();
    QList<JsonBody> bodies;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isObject())
            malformed();
        bodies.append(JsonBody(item.toObject()));
    }
    return bodies;
}
