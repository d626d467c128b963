#include "background_work.h"

#include <QLoggingCategory>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

namespace {

Q_LOGGING_CATEGORY(backgroundLog, "quillora.service.background")

// How much nicer than the process a thread of background work runs.
constexpr int backgroundNiceness = 10;

} // namespace

BackgroundWork::~BackgroundWork()
{
    for (QFutureWatcherBase* watcher : findChildren<QFutureWatcherBase*>(Qt::FindDirectChildrenOnly))
        watcher->waitForFinished();
}

void BackgroundWork::yieldToEventLoop()
{
#ifdef Q_OS_LINUX
    // Linux keeps a nice value per thread: this one alone is lowered.
    thread_local const bool lowered = [] {
        const int process = ::getpriority(PRIO_PROCESS, 0);
        if (::setpriority(PRIO_PROCESS, 0, process + backgroundNiceness) == 0)
            return true;
        qCWarning(backgroundLog) << "cannot lower the priority of a worker thread:" << qt_error_string();
        return false;
    }();
    Q_UNUSED(lowered)
#endif
}
