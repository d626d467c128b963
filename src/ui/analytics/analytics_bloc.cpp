#include "analytics_bloc.h"

#include "base/service_registry.h"
#include "data/analytics_repo.h"
#include "data/service_errors.h"

AnalyticsState AnalyticsState::copyWith(
    bool loading, std::optional<QString> failure, std::optional<QList<QJsonObject>> users) const
{
    return { users ? std::move(*users) : allUsers, loading, std::move(failure) };
}

AnalyticsBloc::AnalyticsBloc(QObject* parent)
    : AnalyticsBloc(containerDI().get<AnalyticsRepository>(), parent)
{
}

AnalyticsBloc::AnalyticsBloc(AnalyticsRepository& analytics, QObject* parent)
    : Bloc(AnalyticsState(), parent)
    , m_analytics(analytics)
    , m_users(new UserTableModel(this))
{
    connect(this, &BlocBase::stateChanged, m_users, [this] { m_users->followUsers(state().allUsers); });
}

void AnalyticsBloc::add(LoadAllUsersEvent)
{
    run(load());
}

QCoro::Task<> AnalyticsBloc::load()
{
    // A list already shown stays while it reloads.
    emitState(state().copyWith(true));
    try {
        QList<QJsonObject> users = co_await alive(m_analytics.getAllUsers());
        emitState(state().copyWith(false, std::nullopt, std::move(users)));
    } catch (const std::exception& error) {
        logFailure("fetching all users", error);
        emitState(state().copyWith(false, failureText(error)));
    }
}
