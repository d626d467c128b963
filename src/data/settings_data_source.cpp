#include "settings_data_source.h"

#include "platform/store_error.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
const QString authTokenKey = u"authToken"_s;
const QString currentLandCodeKey = u"currentLandCode"_s;
} // namespace

SettingsDataSource::SettingsDataSource(QString settingsFile, QString credentialService)
    : m_settingsFile(std::move(settingsFile))
    , m_credentials(std::move(credentialService))
{
}

QString SettingsDataSource::defaultSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/settings.ini"_s;
}

QCoro::Task<QString> SettingsDataSource::getAuthToken()
{
    QSettings& settings = store();
    if (const std::optional<QString> token = co_await m_credentials.read(authTokenKey))
        co_return *token;

    // A token left in the plain store by an earlier installation moves to the credential store once.
    const QVariant legacy = settings.value(authTokenKey);
    if (!legacy.isValid())
        co_return QString();
    const QString token = legacy.toString();
    co_await m_credentials.write(authTokenKey, token);
    settings.remove(authTokenKey);
    checkStore(settings);
    co_return token;
}

QCoro::Task<> SettingsDataSource::saveAuthToken(QString token)
{
    store();
    co_await m_credentials.write(authTokenKey, token);
}

QCoro::Task<QString> SettingsDataSource::getCurrentLandCode()
{
    co_return store().value(currentLandCodeKey).toString();
}

QCoro::Task<> SettingsDataSource::saveCurrentLandCode(QString code)
{
    QSettings& settings = store();
    settings.setValue(currentLandCodeKey, code);
    checkStore(settings);
    co_return;
}

QSettings& SettingsDataSource::store()
{
    if (!m_store) {
        auto settings = std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat);
        checkStore(*settings);
        m_store = std::move(settings);
    }
    return *m_store;
}

void SettingsDataSource::checkStore(QSettings& settings) const
{
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw StoreError(u"settings store %1 cannot be used"_s.arg(m_settingsFile));
}
