/*
 * Splits a count of seconds into padded minutes and seconds (125 gives "02:05") and measures the
 * time between two moments.
 */
#include "format_duration.h"

QString formatDuration(qint64 seconds)
{
    const qint64 remainder = ((seconds % 60) + 60) % 60;
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(remainder, 2, 10, QLatin1Char('0'));
}

qint64 secondsLeft(const QDateTime& moment, const QDateTime& now)
{
    return now.msecsTo(moment) / 1000;
}
