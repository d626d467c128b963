#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <optional>

namespace testsupport {

namespace detail {

    template <typename T>
    QCoro::Task<> settle(
        QCoro::Task<T>& task, std::optional<T>& result, std::exception_ptr& error, bool& done, QEventLoop& loop)
    {
        try {
            result.emplace(co_await task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    }

    inline QCoro::Task<> settle(
        QCoro::Task<>& task, std::optional<bool>& result, std::exception_ptr& error, bool& done, QEventLoop& loop)
    {
        try {
            co_await task;
            result = true;
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    }

} // namespace detail

// Runs the event loop until the task completes; returns its result or rethrows its failure.
// A task still pending after the time limit ends the test process, since it would outlive this frame.
template <typename T> T await(QCoro::Task<T> task, int timeoutMs = 15000)
{
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Stored> result;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    detail::settle(task, result, error, done, loop);
    if (!done) {
        QTimer::singleShot(timeoutMs, &loop, [&loop] { loop.quit(); });
        loop.exec();
    }
    if (!done)
        qFatal("await: the task did not complete within %d ms", timeoutMs);
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace testsupport
