#pragma once

#include <coroutine>
#include <exception>
#include <utility>
#include <variant>
#include <vector>

// The outcome of one piece of work that several coroutines wait for. Waiters resume as soon as it is settled, on
// the settling thread, in the order they began to wait; a coroutine that awaits it later finds it ready. The
// owner must keep it alive while anyone waits.
template <typename T> class SharedOutcome {
public:
    bool isSettled() const { return !std::holds_alternative<std::monostate>(m_outcome); }

    void set(T value) { settle(std::move(value)); }
    void fail(std::exception_ptr error) { settle(std::move(error)); }

    auto operator co_await() noexcept
    {
        struct Awaiter {
            SharedOutcome& outcome;

            bool await_ready() const noexcept { return outcome.isSettled(); }
            void await_suspend(std::coroutine_handle<> waiter) { outcome.m_waiters.push_back(waiter); }
            T await_resume() const
            {
                if (const auto* error = std::get_if<std::exception_ptr>(&outcome.m_outcome))
                    std::rethrow_exception(*error);
                return std::get<T>(outcome.m_outcome);
            }
        };
        return Awaiter { *this };
    }

private:
    template <typename Outcome> void settle(Outcome outcome)
    {
        m_outcome = std::move(outcome);
        for (std::coroutine_handle<> waiter : std::exchange(m_waiters, {}))
            waiter.resume();
    }

    std::variant<std::monostate, T, std::exception_ptr> m_outcome;
    std::vector<std::coroutine_handle<>> m_waiters;
};
