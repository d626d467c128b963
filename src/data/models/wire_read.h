#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <functional>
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

// The one way every list is read: each item goes to `read`; an item it refuses with FormatError is skipped and
// logged once (category quillora.client.records: the list, the item's index, its id where it has one, and why),
// so one malformed record costs only itself. `what` names the list in that line.
void readEach(const QJsonArray& array, QLatin1StringView what, const std::function<void(const QJsonValue&)>& read);

// Reads the objects of an array with the record's reader; other items and refused records are skipped.
template <typename Record, typename Reader>
QList<Record> listOf(const QJsonArray& array, Reader read, QLatin1StringView what)
{
    QList<Record> records;
    records.reserve(array.size());
    readEach(
        array, what, [&](const QJsonValue& item) { records.append(read(objectOf(item, QLatin1StringView("item")))); });
    return records;
}

// A list of records under a key of a record: the key itself is required and must hold an array.
template <typename Record> QList<Record> list(const QJsonObject& object, QLatin1StringView key)
{
    return listOf<Record>(array(object, key), &Record::fromJson, key);
}

} // namespace wire
