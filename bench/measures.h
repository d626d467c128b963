#pragma once

// Small measuring helpers shared by the benchmarks.

#include <QFile>
#include <QList>

#include <algorithm>
#include <malloc.h>
#include <unistd.h>

namespace bench {

// One frame of a 60 Hz display: the floor of a figure that must fit in a frame.
constexpr double frameMs = 1000.0 / 60;

// The process's resident set, from /proc.
inline double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const auto fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The bytes malloc has handed out and not yet got back.
inline double heapInUseMb()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

inline double percentile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(qsizetype(fraction * double(values.size() - 1) + 0.5));
}

inline double median(const QList<double>& values)
{
    return percentile(values, 0.5);
}

inline double maximum(const QList<double>& values)
{
    return values.isEmpty() ? 0 : *std::max_element(values.cbegin(), values.cend());
}

} // namespace bench
