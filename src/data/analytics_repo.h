#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QList>

class RemoteDataSource;

// Every user of the service, each record kept exactly as received (administration).
class AnalyticsRepository {
public:
    explicit AnalyticsRepository(RemoteDataSource& remote);

    QCoro::Task<QList<QJsonObject>> getAllUsers();

private:
    RemoteDataSource& m_remote;
};
