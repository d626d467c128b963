/*
 * Reads typed values out of JSON and throws FormatError when one does not fit. The keyed readers
 * fetch their value through required and then check its type; the optional ones test for absence
 * first and then fall back on the strict ones. Only readEach catches FormatError, so a failure
 * deep inside a list item ends at the innermost list read through it.
 */
#include "wire_read.h"

#include "data/service_errors.h"

#include <QJsonDocument>
#include <QLoggingCategory>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcRecords, "quillora.client.records", QtWarningMsg)

namespace wire {
namespace {

    // Words the message as in "level: expected a number". Being noreturn, it lets the callers go
    // straight on to the conversion after their type check.
    [[noreturn]] void fail(QLatin1StringView what, QLatin1StringView expected)
    {
        throw FormatError(QStringLiteral("%1: expected %2").arg(what, expected));
    }

    // A key that holds null counts as present here; the caller's type check then refuses the null.
    QJsonValue required(const QJsonObject& object, QLatin1StringView key)
    {
        const auto found = object.constFind(key);
        if (found == object.constEnd())
            throw FormatError(QStringLiteral("missing key %1").arg(key));
        return *found;
    }

    bool isAbsent(const QJsonObject& object, QLatin1StringView key)
    {
        const auto found = object.constFind(key);
        return found == object.constEnd() || found->isNull();
    }

    // " (id …)" for an item with a text or number id, JSON-escaped so that no id can forge a log line; else empty.
    QString idOf(const QJsonValue& item)
    {
        // An item that is not an object converts to an empty one, so its id is undefined and the
        // result is empty.
        const QJsonValue id = item.toObject().value("id"_L1);
        if (!id.isString() && !id.isDouble())
            return {};
        // A JSON document needs an array or object at its root, so the id is wrapped in an array
        // and the two brackets are cut off again: 7 becomes [7] and then 7, and a text keeps its
        // quotes and escapes.
        const QByteArray json = QJsonDocument(QJsonArray { id }).toJson(QJsonDocument::Compact);
        return u" (id %1)"_s.arg(QString::fromUtf8(json.sliced(1, json.size() - 2)));
    }

} // namespace

void readEach(const QJsonArray& array, QLatin1StringView what, const std::function<void(const QJsonValue&)>& read)
{
    for (qsizetype index = 0; index < array.size(); ++index) {
        const QJsonValue item = array.at(index);
        try {
            // An exception other than FormatError is not caught and ends the reading of the whole
            // list.
            read(item);
        } catch (const FormatError& error) {
            qCWarning(lcRecords).noquote().nospace()
                << "skipped item " << index << idOf(item) << " of the list " << what << ": " << error.detail;
        }
    }
}

QJsonObject objectOf(const QJsonValue& value, QLatin1StringView what)
{
    if (!value.isObject())
        fail(what, QLatin1StringView("an object"));
    return value.toObject();
}

QJsonArray arrayOf(const QJsonValue& value, QLatin1StringView what)
{
    if (!value.isArray())
        fail(what, QLatin1StringView("an array"));
    return value.toArray();
}

qint64 integerOf(const QJsonValue& value, QLatin1StringView what)
{
    if (!value.isDouble())
        fail(what, QLatin1StringView("a number"));
    // Integers are kept exactly as parsed; other numbers lose their fraction.
    const QVariant exact = value.toVariant();
    // Going through double would round integers beyond 2^53: 9007199254740993 would become
    // 9007199254740992.
    if (exact.typeId() == QMetaType::LongLong)
        return exact.toLongLong();
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    const double truncated = std::trunc(value.toDouble());
    // As a double this literal is 2^63, one more than the largest qint64, so the upper bound
    // itself is refused, while -2^63 fits and is accepted. Casting a value outside that range
    // would be undefined behaviour.
    constexpr double limit = 9223372036854775807.0;
    if (!std::isfinite(truncated) || truncated >= limit || truncated < -limit)
        fail(what, QLatin1StringView("a number within the integer range"));
    return static_cast<qint64>(truncated);
}

QString string(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = required(object, key);
    if (!value.isString())
        fail(key, QLatin1StringView("a string"));
    return value.toString();
}

bool boolean(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = required(object, key);
    if (!value.isBool())
        fail(key, QLatin1StringView("a boolean"));
    return value.toBool();
}

qint64 integer(const QJsonObject& object, QLatin1StringView key)
{
    return integerOf(required(object, key), key);
}

QJsonObject object(const QJsonObject& object, QLatin1StringView key)
{
    return objectOf(required(object, key), key);
}

QJsonArray array(const QJsonObject& object, QLatin1StringView key)
{
    return arrayOf(required(object, key), key);
}

QStringList stringsOf(const QJsonArray& array, QLatin1StringView what)
{
    QStringList texts;
    texts.reserve(array.size());
    for (const QJsonValue& item : array) {
        // One wrong item refuses the whole array, unlike in readEach; if the array belongs to a
        // record in a list, that record is what gets skipped.
        if (!item.isString())
            fail(what, QLatin1StringView("an array of strings"));
        texts.append(item.toString());
    }
    return texts;
}

QStringList strings(const QJsonObject& object, QLatin1StringView key)
{
    return stringsOf(array(object, key), key);
}

std::optional<QString> optionalString(const QJsonObject& object, QLatin1StringView key)
{
    // Null is let through here as nullopt, since string() would throw on it.
    if (isAbsent(object, key))
        return std::nullopt;
    return string(object, key);
}

std::optional<qint64> optionalInteger(const QJsonObject& object, QLatin1StringView key)
{
    if (isAbsent(object, key))
        return std::nullopt;
    return integer(object, key);
}

} // namespace wire
