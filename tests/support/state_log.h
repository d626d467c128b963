#pragma once

#include "ui/bloc.h"

#include <QList>
#include <QObject>
#include <QTest>

#include <chrono>
#include <functional>
#include <type_traits>

namespace testsupport {

// Every state a holder emits, in order, from the log's start.
template <typename Holder> class StateLog {
public:
    using State = std::decay_t<decltype(std::declval<const Holder&>().state())>;

    explicit StateLog(Holder& holder)
        : m_connection(QObject::connect(
            &holder, &BlocBase::stateChanged, &holder, [this, &holder] { m_states.append(holder.state()); }))
    {
    }
    ~StateLog() { QObject::disconnect(m_connection); }
    StateLog(const StateLog&) = delete;
    StateLog& operator=(const StateLog&) = delete;

    const QList<State>& states() const { return m_states; }
    const State& last() const { return m_states.last(); }
    qsizetype size() const { return m_states.size(); }
    // One thing of every state, in order, e.g. log.each(&State::kind).
    template <typename Pick> auto each(Pick pick) const
    {
        QList<std::decay_t<std::invoke_result_t<Pick, const State&>>> picked;
        for (const State& state : m_states)
            picked.append(std::invoke(pick, state));
        return picked;
    }

    // Waits until the log holds `count` states in all, counted from its start (not `count` more).
    bool waitFor(qsizetype count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const
    {
        return QTest::qWaitFor([this, count] { return m_states.size() >= count; }, int(timeout.count()));
    }

private:
    QList<State> m_states;
    QMetaObject::Connection m_connection;
};

} // namespace testsupport
