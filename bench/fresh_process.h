#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace bench {

// Runs this program again once per value of an option, one after the other, each in a fresh process so that no run
// inherits another's caches; the output goes straight through. 1 when a run failed.
inline int runEachInFreshProcess(const QString& option, const QStringList& values, const QStringList& otherArguments)
{
    for (const QString& value : values) {
        const QStringList arguments = QStringList { QStringLiteral("--") + option, value } + otherArguments;
        if (QProcess::execute(QCoreApplication::applicationFilePath(), arguments) != 0)
            return 1;
    }
    return 0;
}

} // namespace bench
