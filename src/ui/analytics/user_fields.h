#pragma once

#include <QJsonValue>
#include <QVariantList>

// How the users table reads the loosely typed user records: every key optional, every value shown as text.

// A JSON value as plain text: a string unchanged, a number as decoded (12, 12.5), true/false; missing or null empty.
QString jsonText(const QJsonValue& value);

// The instant of an ISO 8601 date or date-time (a time without zone is local), in milliseconds since the epoch;
// 0, the epoch itself, for a missing, null, empty or unreadable value.
qint64 parseUserDate(const QJsonValue& value);

// The coin acquisitions of a user's `coinAqusitions`, as { date, coins, promoCode } texts; anything but an array
// gives none, and elements that are not objects are skipped. A missing or null promo code reads "-".
QVariantList coinAcquisitions(const QJsonValue& value);
