#pragma once

#include "data/models/settings_response.h"

#include <QCoroTask>

class RemoteDataSource;

// The service's switches and the titles of the next public stories (administration).
class SettingsRepository {
public:
    explicit SettingsRepository(RemoteDataSource& remote);

    QCoro::Task<QStringList> getTitles();
    QCoro::Task<QStringList> recreateTitles();
    QCoro::Task<SettingsResponse> getSettings();
    QCoro::Task<SettingsResponse> save(QString model, QStringList features);

private:
    RemoteDataSource& m_remote;
};
