#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QStringList>

// Writes a JSON object whose members keep the order in which they were added (QJsonObject sorts its keys).
class JsonObjectWriter {
public:
    JsonObjectWriter& add(QStringView key, const QString& value);
    JsonObjectWriter& add(QStringView key, qint64 value);
    JsonObjectWriter& add(QStringView key, const QStringList& values);
    JsonObjectWriter& add(QStringView key, const QList<JsonObjectWriter>& objects);

    // Compact UTF-8 JSON text of the object.
    QByteArray toJson() const;

private:
    JsonObjectWriter& addMember(QStringView key, const QByteArray& valueJson);

    QByteArray m_members;
};
