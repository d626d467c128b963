#pragma once

#include "data/models/wire_read.h"

#include <QJsonValue>
#include <QList>
#include <QStringList>

// Readers of an envelope's result: one record, a list of records, or a list of texts; FormatError otherwise.
namespace wire {

template <typename Record> Record recordResult(const QJsonValue& result)
{
    return Record::fromJson(objectOf(result, QLatin1StringView("result")));
}

template <typename Record> QList<Record> recordsResult(const QJsonValue& result)
{
    return listOf<Record>(arrayOf(result, QLatin1StringView("result")), &Record::fromJson);
}

inline QStringList textsResult(const QJsonValue& result)
{
    return stringsOf(arrayOf(result, QLatin1StringView("result")), QLatin1StringView("result"));
}

} // namespace wire
