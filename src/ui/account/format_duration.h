#pragma once

#include <QDateTime>
#include <QString>

// The countdown text of a code's validity: whole minutes and seconds, each at least two digits ("05:00", "60:00").
QString formatDuration(qint64 seconds);

// Whole seconds from now until the moment, truncated toward zero (0.9 s left gives 0).
qint64 secondsLeft(const QDateTime& moment, const QDateTime& now);
