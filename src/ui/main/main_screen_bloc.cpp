#include "main_screen_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/user_repo.h"

MainScreenBloc::MainScreenBloc(QObject* parent)
    : MainScreenBloc(containerDI().get<UserRepository>(), parent)
{
}

MainScreenBloc::MainScreenBloc(UserRepository& user, QObject* parent)
    : Bloc(MainScreenState { mainscreen::LoadingState() }, parent)
    , m_user(user)
{
}

void MainScreenBloc::add(MainScreenEvent event)
{
    if (std::holds_alternative<InitialEvent>(event) || std::holds_alternative<TryAgainEvent>(event))
        run(startSession());
    else if (std::holds_alternative<RestartEvent>(event))
        emitState({ mainscreen::LoadingState() }); // a new splash starts the session again
    else
        emitState({ mainscreen::LoadedState() }); // redraw only, no service call
}

QCoro::Task<> MainScreenBloc::startSession()
{
    // Nothing is emitted before the outcome: the splash or the error screen stays until then.
    try {
        co_await alive(m_user.startSession());
        emitState({ mainscreen::LoadedState() });
    } catch (const std::exception& error) {
        logFailure("starting the session", error);
        emitState({ mainscreen::ErrorState() });
    }
}
