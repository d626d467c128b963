#include "user_session.h"

void UserSession::start(const SessionResult& session, const QString& currentLangCode)
{
    // All fields are written before any signal, so a binding woken by one change reads the whole new session.
    const SessionResult previous = std::exchange(m_fields, session);
    const QString previousLangCode = std::exchange(m_currentLangCode, currentLangCode);
    const auto signalIfChanged = [this](bool changed, void (UserSession::*signal)()) {
        if (changed)
            Q_EMIT(this->*signal)();
    };
    signalIfChanged(previous.isAuthValid != session.isAuthValid, &UserSession::isAuthValidChanged);
    signalIfChanged(previous.userEmail != session.userEmail, &UserSession::userEmailChanged);
    signalIfChanged(previous.userName != session.userName, &UserSession::userNameChanged);
    signalIfChanged(previous.avatar != session.avatar, &UserSession::avatarChanged);
    signalIfChanged(previous.androidVersion != session.androidVersion, &UserSession::androidVersionChanged);
    signalIfChanged(previous.androidApkUrl != session.androidApkUrl, &UserSession::androidApkUrlChanged);
    signalIfChanged(previous.macOsVersion != session.macOsVersion, &UserSession::macOsVersionChanged);
    signalIfChanged(previous.macOsDmgUrl != session.macOsDmgUrl, &UserSession::macOsDmgUrlChanged);
    signalIfChanged(previous.coins != session.coins, &UserSession::coinsChanged);
    signalIfChanged(previousLangCode != currentLangCode, &UserSession::currentLangCodeChanged);
    signalIfChanged(previous.features != session.features, &UserSession::featuresChanged);
    signalIfChanged(previous.featureCosts != session.featureCosts, &UserSession::featureCostsChanged);
    signalIfChanged(previous.isAdmin != session.isAdmin, &UserSession::isAdminChanged);
}

void UserSession::setCoins(qint64 coins)
{
    if (m_fields.coins == coins)
        return;
    m_fields.coins = coins;
    Q_EMIT coinsChanged();
}

void UserSession::setCurrentLangCode(const QString& code)
{
    if (m_currentLangCode == code)
        return;
    m_currentLangCode = code;
    Q_EMIT currentLangCodeChanged();
}

void UserSession::forgetLogInsAfterThisRun()
{
    if (!m_remembersLogIn)
        return;
    m_remembersLogIn = false;
    Q_EMIT remembersLogInChanged();
}
