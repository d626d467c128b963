#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QMutex>
#include <QQuickWindow>

#include <atomic>
#include <functional>
#include <optional>

namespace bench {

// Every frame a window swaps, noted on its render thread with its own time and the number of frames synchronised
// before it. A frame is timed when it is swapped, not when the window's thread next wakes, and a later frame never
// stands in for an earlier one: the window's thread may sleep through several swaps.
class FrameLog {
public:
    FrameLog(QQuickWindow& window, const QElapsedTimer& clock)
        : m_window(window)
    {
        QObject::connect(
            &window, &QQuickWindow::afterSynchronizing, &window,
            [this] {
                const int synced = ++m_synced;
                const QMutexLocker lock(&m_mutex);
                if (m_shows && m_shows()) {
                    m_showing = synced;
                    m_shows = nullptr;
                }
            },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [this, &clock] {
                const QMutexLocker lock(&m_mutex);
                m_swaps.append({ clock.nsecsElapsed(), m_synced.load() });
            },
            Qt::DirectConnection);
    }

    // Frames synchronised so far.
    int synced() const { return m_synced; }

    // The swap time (ns on the clock) of the first frame swapped at or after `since`.
    qint64 firstSwapAfter(qint64 since)
    {
        return waitFor([since](const Swap& swap) { return swap.at >= since; });
    }

    // The swap time of the first frame synchronised after `synced` frames were: the first that shows a change made
    // when synced() gave `synced`.
    qint64 firstShownAfter(int synced)
    {
        return waitFor([synced](const Swap& swap) { return swap.synced > synced; });
    }

    // The swap time of the first frame synchronised while `shows()` held. It is asked on the render thread after each
    // synchronisation, while the window's thread waits for it, so it may read the scene's objects.
    qint64 firstShownWhen(std::function<bool()> shows)
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_showing = 0;
            m_shows = std::move(shows);
        }
        return waitFor([this](const Swap& swap) { return m_showing > 0 && swap.synced >= m_showing; });
    }

private:
    struct Swap {
        qint64 at;
        int synced;
    };

    template <typename Matches> qint64 waitFor(Matches matches)
    {
        QEventLoop loop;
        const auto wake
            = QObject::connect(&m_window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        std::optional<qint64> found;
        while (!(found = find(matches)))
            loop.exec();
        QObject::disconnect(wake);
        return *found;
    }

    // `matches` runs under the log's lock.
    template <typename Matches> std::optional<qint64> find(Matches matches)
    {
        const QMutexLocker lock(&m_mutex);
        for (const Swap& swap : std::as_const(m_swaps)) {
            if (matches(swap))
                return swap.at;
        }
        return std::nullopt;
    }

    QQuickWindow& m_window;
    std::atomic<int> m_synced = 0;
    QMutex m_mutex;
    QList<Swap> m_swaps;
    std::function<bool()> m_shows; // asked at each synchronisation until it holds
    int m_showing = 0; // the frame synchronised when it first held
};

} // namespace bench
