#pragma once

#include "data/service_errors.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <optional>
#include <utility>

// Thrown into a handler that resumes after its owner (a state holder, a screen part) was destroyed; the handler
// ends quietly.
// Deliberately not a std::exception, so a handler's own catch clauses never swallow it.
struct HolderGone { };

// Lets a handler finish on its own: a HolderGone ends it quietly, any other failure is logged.
void runDetached(QCoro::Task<> handler);

// Awaits the task; on resumption throws HolderGone when the owner no longer exists, whether the task completed or
// failed.
template <typename T> QCoro::Task<T> whileAlive(QPointer<QObject> owner, QCoro::Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            if (!owner)
                throw HolderGone();
        } else {
            T result = co_await task;
            if (!owner)
                throw HolderGone();
            co_return result;
        }
    } catch (const HolderGone&) {
        throw;
    } catch (...) {
        if (!owner)
            throw HolderGone();
        throw;
    }
}

// The base of every state holder: events start their handlers at once, handlers run concurrently, and every
// emit replaces the state and signals, also when the new state equals the old one.
class BlocBase : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void stateChanged();

protected:
    // Starts a handler (already running up to its first suspension) and lets it finish on its own.
    static void run(QCoro::Task<> handler) { runDetached(std::move(handler)); }

    // Awaits the task; on resumption throws HolderGone when this holder no longer exists.
    template <typename T> QCoro::Task<T> alive(QCoro::Task<T> task)
    {
        return whileAlive(QPointer<QObject>(this), std::move(task));
    }
};

// A state holder of one immutable state value; concrete holders add Q_OBJECT, their `state` property and handlers.
template <typename State> class Bloc : public BlocBase {
public:
    const State& state() const { return m_state; }

protected:
    explicit Bloc(State initial, QObject* parent = nullptr)
        : BlocBase(parent)
        , m_state(std::move(initial))
    {
    }

    void emitState(State state)
    {
        m_state = std::move(state);
        Q_EMIT stateChanged();
    }

    // The usual handler of a state with `Changes`: the busy flag on, then the call's answer made into changes with
    // the flag off; a failure is logged once (`doing` says what was being done) and leaves the flag off, isFailed set.
    template <typename Changes, typename Call, typename ToChanges>
    QCoro::Task<> withBusyFlag(const char* doing, std::optional<bool> Changes::*busy, Call call, ToChanges toChanges)
    {
        emitState(state().copyWith(false, busyFlag(busy, true)));
        try {
            Changes done = toChanges(co_await alive(call()));
            done.*busy = false;
            emitState(state().copyWith(false, std::move(done)));
        } catch (const std::exception& error) {
            logFailure(doing, error);
            emitState(state().copyWith(true, busyFlag(busy, false)));
        }
    }

private:
    template <typename Changes> static Changes busyFlag(std::optional<bool> Changes::*busy, bool on)
    {
        Changes changes;
        changes.*busy = on;
        return changes;
    }

    State m_state;
};
