#pragma once

#include <QDateTime>

// The service's time source; tests put a clock of their own in its place to move time forward.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const;
};
