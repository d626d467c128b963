/*
 * Assembles JSON text piece by piece: each add() turns its value into JSON and hands it to
 * addMember(), which appends it to the text that toJson() wraps in braces. Keys aren't checked for
 * repeats, so adding one twice writes it twice.
 */
#include "json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Qt's own escaping for one value: write it as the only item of an array and drop the brackets.
QByteArray valueJson(const QJsonValue& value)
{
    // The string a becomes ["a"], and cutting the first and last byte leaves "a" with its quotes.
    const QByteArray wrapped = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

JsonObjectWriter& JsonObjectWriter::add(QStringView key, const QString& value)
{
    return addMember(key, valueJson(value));
}

JsonObjectWriter& JsonObjectWriter::add(QStringView key, qint64 value)
{
    return addMember(key, valueJson(value));
}

JsonObjectWriter& JsonObjectWriter::add(QStringView key, const QStringList& values)
{
    return addMember(key, QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact));
}

JsonObjectWriter& JsonObjectWriter::add(QStringView key, const QList<JsonObjectWriter>& objects)
{
    QByteArray items;
    for (const JsonObjectWriter& object : objects) {
        // Even an object without members adds {}, so empty text here means the first item. An
        // empty list is written as [].
        if (!items.isEmpty())
            items += ',';
        items += object.toJson();
    }
    return addMember(key, '[' + items + ']');
}

QByteArray JsonObjectWriter::toJson() const
{
    return '{' + m_members + '}';
}

JsonObjectWriter& JsonObjectWriter::addMember(QStringView key, const QByteArray& json)
{
    if (!m_members.isEmpty())
        m_members += ',';
    m_members += valueJson(key.toString()) + ':' + json;
    return *this;
}
