#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

// Strict readers of wire records: a missing key or a value of another JSON type throws FormatError.
namespace wire {

QJsonObject objectOf(const QJsonValue& value, QLatin1StringView what);
QJsonArray arrayOf(const QJsonValue& value, QLatin1StringView what);

QString string(const QJsonObject& object, QLatin1StringView key);
bool boolean(const QJsonObject& object, QLatin1StringView key);
// Any JSON number; its integer part (truncated toward zero).
qint64 integer(const QJsonObject& object, QLatin1StringView key);
QJsonObject object(const QJsonObject& object, QLatin1StringView key);
QJsonArray array(const QJsonObject& object, QLatin1StringView key);
QStringList strings(const QJsonObject& object, QLatin1StringView key);
QStringList stringsOf(const QJsonArray& array, QLatin1StringView what);

// Absent or null gives nullopt; any other type than the one asked for throws.
std::optional<QString> optionalString(const QJsonObject& object, QLatin1StringView key);
std::optional<qint64> optionalInteger(const QJsonObject& object, QLatin1StringView key);

qint64 integerOf(const QJsonValue& value, QLatin1StringView what);

// Reads every item of an array of objects with the record's reader.
template <typename Record, typename Reader> QList<Record> listOf(const QJsonArray& array, Reader read)
{
    QList<Record> records;
    records.reserve(array.size());
    for (const QJsonValue& item : array)
        records.append(read(objectOf(item, QLatin1StringView("list item"))));
    return records;
}

template <typename Record> QList<Record> list(const QJsonObject& object, QLatin1StringView key)
{
    return listOf<Record>(array(object, key), &Record::fromJson);
}

} // namespace wire
