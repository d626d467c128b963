#include "bloc.h"

#include "data/service_errors.h"

namespace {

QCoro::Task<> finish(QCoro::Task<> handler)
{
    try {
        co_await handler;
    } catch (const HolderGone&) {
        // The screen closed while the handler waited: its result is dropped.
    } catch (const std::exception& error) {
        logFailure("a handler (uncaught)", error);
    }
}

} // namespace

void runDetached(QCoro::Task<> handler)
{
    finish(std::move(handler));
}
