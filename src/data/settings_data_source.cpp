#include "settings_data_source.h"

#include "data/service_errors.h"
#include "platform/store_error.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
const QString authTokenKey = u"authToken"_s;
const QString currentLandCodeKey = u"currentLandCode"_s;
const QString colorSchemeKey = u"colorScheme"_s;
const QString readerTextSizeKey = u"readerTextSize"_s;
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
    // Calls made while a read runs share its outcome: the credential store answers one job at a time, each through
    // the window's thread, so the requests a screen sends together would otherwise wait for as many reads in a row.
    if (const std::shared_ptr<SharedOutcome<QString>> running = m_tokenRead)
        co_return co_await *running;
    const auto read = std::make_shared<SharedOutcome<QString>>();
    m_tokenRead = read;
    try {
        QString token = co_await readAuthToken();
        endTokenRead(read);
        read->set(token);
        co_return token;
    } catch (...) {
        endTokenRead(read);
        read->fail(std::current_exception());
        throw;
    }
}

void SettingsDataSource::endTokenRead(const std::shared_ptr<SharedOutcome<QString>>& read)
{
    if (m_tokenRead == read)
        m_tokenRead.reset();
}

QCoro::Task<QString> SettingsDataSource::readAuthToken()
{
    QSettings& settings = store();
    // Copies: QCoro moves from an lvalue given to co_return.
    if (m_memoryToken)
        co_return QString(*m_memoryToken);
    try {
        if (const std::optional<QString> token = co_await m_credentials.read(authTokenKey)) {
            m_lastToken = *token;
            co_return *token;
        }
        // A token left in the plain store by an earlier installation moves to the credential store once.
        const QVariant legacy = settings.value(authTokenKey);
        if (!legacy.isValid())
            co_return QString();
        m_lastToken = legacy.toString();
        co_await m_credentials.write(authTokenKey, m_lastToken);
    } catch (const StoreError& error) {
        loseCredentialStore(error);
        co_return QString(*m_memoryToken);
    }
    settings.remove(authTokenKey);
    checkStore(settings);
    co_return QString(m_lastToken);
}

QCoro::Task<> SettingsDataSource::saveAuthToken(QString token)
{
    // A later call reads what this writes, not the outcome of a read begun before it.
    m_tokenRead.reset();
    QSettings& settings = store();
    if (!m_memoryToken) {
        // Known before the write ends: a store lost meanwhile keeps this token, not the one it replaces.
        m_lastToken = token;
        try {
            co_await m_credentials.write(authTokenKey, token);
            co_return;
        } catch (const StoreError& error) {
            loseCredentialStore(error);
        }
    }
    m_memoryToken = token;
    // An earlier installation's token must not come back at the next start.
    if (settings.contains(authTokenKey)) {
        settings.remove(authTokenKey);
        checkStore(settings);
    }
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

QString SettingsDataSource::colorSchemeChoice()
{
    return store().value(colorSchemeKey).toString();
}

void SettingsDataSource::saveColorSchemeChoice(const QString& choice)
{
    QSettings& settings = store();
    settings.setValue(colorSchemeKey, choice);
    checkStore(settings);
}

int SettingsDataSource::readerTextSize()
{
    return store().value(readerTextSizeKey).toInt();
}

void SettingsDataSource::saveReaderTextSize(int percent)
{
    QSettings& settings = store();
    settings.setValue(readerTextSizeKey, percent);
    checkStore(settings);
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

void SettingsDataSource::loseCredentialStore(const std::exception& error)
{
    if (m_memoryToken)
        return;
    logFailure("using the credential store (the log-in is kept for this run only)", error);
    // The token known so far, or one that an earlier installation left in the plain store: it holds for this run,
    // where it already is.
    m_memoryToken = m_lastToken.isEmpty() ? store().value(authTokenKey).toString() : m_lastToken;
    if (m_onCredentialStoreLost)
        m_onCredentialStoreLost();
}
