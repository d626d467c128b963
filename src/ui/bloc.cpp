#include "bloc.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBloc, "quillora.ui.bloc", QtWarningMsg)

namespace {

QCoro::Task<> finish(QCoro::Task<> handler)
{
    try {
        co_await handler;
    } catch (const HolderGone&) {
        // The screen closed while the handler waited: its result is dropped.
    } catch (const std::exception& error) {
        qCWarning(lcBloc) << "a handler ended with an uncaught failure:" << error.what();
    }
}

} // namespace

void BlocBase::run(QCoro::Task<> handler)
{
    finish(std::move(handler));
}
