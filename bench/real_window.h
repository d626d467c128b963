#pragma once

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace bench {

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

} // namespace bench
