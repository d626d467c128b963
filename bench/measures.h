#pragma once

// Small measuring helpers shared by the benchmarks.

#include <QFile>
#include <QGuiApplication>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

namespace bench {

// One frame of a 60 Hz display: the floor of a figure that must fit in a frame.
constexpr double frameMs = 1000.0 / 60;

// The offscreen platform draws nothing a user waits for, so its figures mislead: a benchmark runs in a real window
// (a desktop's or Xvfb's) unless QUILLORA_BENCH_OFFSCREEN=1 asks for it anyway.
inline void requireRealWindow()
{
    const QString platform = QGuiApplication::platformName();
    if ((platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        && qEnvironmentVariable("QUILLORA_BENCH_OFFSCREEN") != QLatin1String("1")) {
        std::fprintf(stderr, "The %s platform draws nothing: run in a real window, e.g. xvfb-run -a %s\n",
            qPrintable(platform), qPrintable(QCoreApplication::applicationFilePath()));
        std::exit(2);
    }
}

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
