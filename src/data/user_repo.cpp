#include "user_repo.h"

#include "remote_data_source.h"
#include "service_errors.h"
#include "settings_data_source.h"

UserRepository::UserRepository(RemoteDataSource& remote, SettingsDataSource& settings)
    : m_remote(remote)
    , m_settings(settings)
{
    m_settings.setCredentialStoreLostHandler([this] { m_session.forgetLogInsAfterThisRun(); });
}

UserRepository::~UserRepository()
{
    m_settings.setCredentialStoreLostHandler({});
}

QCoro::Task<bool> UserRepository::startSession()
{
    SessionResult session = co_await m_remote.startSession();
    QString langCode = co_await m_settings.getCurrentLandCode();
    if (langCode.isEmpty()) {
        // First run: the first language on offer becomes the studied one.
        if (session.langs.isEmpty())
            throw LanguageError();
        langCode = session.langs.constFirst().code;
        co_await m_settings.saveCurrentLandCode(langCode);
    }
    // Every field changes together, only once the whole start has succeeded.
    m_session.start(session, langCode);
    co_return session.isAuthValid;
}

QCoro::Task<Lang> UserRepository::getCurrentLang()
{
    const QString code = co_await m_settings.getCurrentLandCode();
    for (const Lang& lang : m_session.langs()) {
        if (lang.code == code)
            co_return lang;
    }
    throw LanguageError();
}

QCoro::Task<> UserRepository::changeLand(QString code)
{
    co_await m_settings.saveCurrentLandCode(code);
    m_session.setCurrentLangCode(code);
}

QCoro::Task<LogInResult> UserRepository::sendVerificationCode(QString email)
{
    co_return co_await m_remote.sendVerificationCode(email);
}

QCoro::Task<bool> UserRepository::verifyCode(QString code, QString sessionId)
{
    const LogInVerificationResult result = co_await m_remote.verifyCode(code, sessionId);
    co_return !result.authKey.isEmpty();
}

QCoro::Task<ReadingInfo> UserRepository::getReadingInfo(QString lang)
{
    co_return co_await m_remote.getReadingInfo(lang);
}

QCoro::Task<qint64> UserRepository::getCoins()
{
    const Coins balance = co_await m_remote.getCoins();
    m_session.setCoins(balance.coins);
    co_return balance.coins;
}

QCoro::Task<qint64> UserRepository::addCoins(QString code)
{
    const Coins balance = co_await m_remote.addCoins(code.toUpper());
    m_session.setCoins(balance.coins);
    co_return balance.coins;
}

QCoro::Task<QList<PromoCode>> UserRepository::getPromoCodes()
{
    co_return co_await m_remote.getPromoCodes();
}

QCoro::Task<QList<PromoCode>> UserRepository::generatePromoCode(qint64 numberOfCoins)
{
    co_return co_await m_remote.generatePromoCode(numberOfCoins);
}
