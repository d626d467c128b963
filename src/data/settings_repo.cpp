#include "settings_repo.h"

#include "remote_data_source.h"

SettingsRepository::SettingsRepository(RemoteDataSource& remote)
    : m_remote(remote)
{
}

QCoro::Task<QStringList> SettingsRepository::getTitles()
{
    co_return co_await m_remote.getTitles();
}

QCoro::Task<QStringList> SettingsRepository::recreateTitles()
{
    co_return co_await m_remote.recreateTitles();
}

QCoro::Task<SettingsResponse> SettingsRepository::getSettings()
{
    co_return co_await m_remote.getSettings();
}

QCoro::Task<SettingsResponse> SettingsRepository::save(QString model, QStringList features)
{
    co_return co_await m_remote.saveSettings(model, features);
}
