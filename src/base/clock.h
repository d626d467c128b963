#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

// The local time the client goes by: the system's, or one that tests set.
class Clock {
public:
    QDateTime now() const { return m_fixed ? *m_fixed : QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
    void set(std::optional<QDateTime> fixed) { m_fixed = std::move(fixed); }

private:
    std::optional<QDateTime> m_fixed;
};
