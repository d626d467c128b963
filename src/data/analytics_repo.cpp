/*
 * Forwards the request to the remote source, which must outlive this repository.
 */
#include "analytics_repo.h"

#include "remote_data_source.h"

AnalyticsRepository::AnalyticsRepository(RemoteDataSource& remote)
    : m_remote(remote)
{
}

QCoro::Task<QList<QJsonObject>> AnalyticsRepository::getAllUsers()
{
    co_return co_await m_remote.getAllUsers();
}
