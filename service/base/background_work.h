#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QThread>
#include <QtConcurrentRun>

#include <functional>
#include <type_traits>

// Runs slow work on a thread of the global pool and hands it back, done, to this object's thread, where the
// database lives. The work must only use what it was given, copies or data safe to read from any thread. Work still
// running when this object goes is waited for and finished unheard: it may use what the application holds (the
// fonts that draw pictures), so it must not outlive the application.
// The work yields to the event loop: on Linux its thread runs 10 steps nicer than the process, so that work such as
// reading a huge upload takes the processor time the event loop leaves instead of half of it.
class BackgroundWork : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~BackgroundWork() override;

    // done gets the finished work: its result() throws what the work threw.
    template <typename Work> void run(Work work, std::function<void(const QFuture<std::invoke_result_t<Work>>&)> done)
    {
        using Result = std::invoke_result_t<Work>;
        auto* watcher = new QFutureWatcher<Result>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [watcher, done = std::move(done)] {
            watcher->deleteLater();
            done(watcher->future());
        });
        // Work not yet started when this object goes runs on this object's thread, which keeps its priority.
        watcher->setFuture(QtConcurrent::run([work = std::move(work), owner = thread()]() mutable {
            if (QThread::currentThread() != owner)
                yieldToEventLoop();
            return work();
        }));
    }

private:
    // Lowers the calling thread's priority, once per thread.
    static void yieldToEventLoop();
};
