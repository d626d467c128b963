#pragma once

#include "data/models/wire_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QList>
#include <QStringList>

// Readers of an answer's result: one record, a list of records, or a list of texts; FormatError when the result
// itself has another shape. A list keeps its readable items: a malformed one is skipped and logged (readEach).
namespace wire {

template <typename Record> Record recordResult(const QJsonValue& result)
{
    return Record::fromJson(objectOf(result, QLatin1StringView("result")));
}

template <typename Record> QList<Record> recordsResult(const QJsonValue& result)
{
    return listOf<Record>(arrayOf(result, QLatin1StringView("result")), &Record::fromJson, QLatin1StringView("result"));
}

// An item that is not a text is skipped.
QStringList textsResult(const QJsonValue& result);

// The all-users answer: a bare array of loosely typed records, kept whole; an item that is not an object is skipped.
// FormatError when the answer is not an array.
QList<QJsonObject> allUsersAnswer(const QJsonDocument& answer);

// Whether a personal story is being written: the envelope's result holds {"result": {"inProgress": true}}; any other
// value of inProgress, or no result, counts as none. FormatError when the answer has neither result nor statusCode.
bool inProgressAnswer(const QJsonObject& answer);

} // namespace wire
