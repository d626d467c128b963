/*
 * Loads the full user list and passes it to a table model that is a child of the bloc. load first
 * emits a loading state, then either the new list or a failure that keeps the old one.
 */
#include "analytics_bloc.h"

#include "base/service_registry.h"
#include "data/analytics_repo.h"
#include "data/service_errors.h"

AnalyticsState AnalyticsState::copyWith(bool failed, Changes changes) const
{
    return { .allUsers = changes.allUsers ? std::move(*changes.allUsers) : allUsers,
        .isLoading = changes.isLoading.value_or(isLoading),
        .isFailed = failed };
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
    // Runs on loading and failure changes too. Those states still share the list the model took,
    // so followUsers returns early and the table keeps its rows.
    connect(this, &BlocBase::stateChanged, m_users, [this] { m_users->followUsers(state().allUsers); });
}

void AnalyticsBloc::add(LoadAllUsersEvent)
{
    run(load());
}

QCoro::Task<> AnalyticsBloc::load()
{
    // A list already shown stays while it reloads.
    emitState(state().copyWith(false, { .isLoading = true }));
    try {
        QList<QJsonObject> users = co_await alive(m_analytics.getAllUsers());
        emitState(state().copyWith(false, { .allUsers = std::move(users), .isLoading = false }));
    } catch (const std::exception& error) {
        logFailure("fetching all users", error);
        emitState(state().copyWith(true, { .isLoading = false }));
    }
}
