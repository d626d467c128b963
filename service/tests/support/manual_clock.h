#pragma once

#include "domain/clock.h"

#include <chrono>

// A clock that stands still until a test moves it.
class ManualClock : public Clock {
public:
    QDateTime now() const override { return m_now; }
    void advance(std::chrono::seconds seconds) { m_now = m_now.addSecs(seconds.count()); }

private:
    QDateTime m_now { QDate(2024, 5, 1), QTime(9, 30), Qt::UTC };
};
