/*
 * Reads the system time in UTC; subclasses may override it.
 */
#include "clock.h"

QDateTime Clock::now() const
{
    return QDateTime::currentDateTimeUtc();
}
