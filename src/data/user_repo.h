#pragma once

#include "data/models/log_in_result.h"
#include "data/models/promo_code.h"
#include "data/models/reading_info.h"
#include "data/models/session_result.h"
#include "data/user_session.h"

#include <QCoroTask>

class RemoteDataSource;
class SettingsDataSource;

// The session of the run: who the user is and what the user may do, refreshed by every session start.
// Also the account operations (log-in, statistics, coins, promo codes).
class UserRepository {
public:
    UserRepository(RemoteDataSource& remote, SettingsDataSource& settings);
    ~UserRepository();
    UserRepository(const UserRepository&) = delete;
    UserRepository& operator=(const UserRepository&) = delete;

    // Completes with isAuthValid; a failed start leaves every field as it was.
    QCoro::Task<bool> startSession();
    // The language of langs whose code is the stored one; fails when none matches.
    QCoro::Task<Lang> getCurrentLang();
    QCoro::Task<> changeLand(QString code);

    QCoro::Task<LogInResult> sendVerificationCode(QString email);
    // True exactly when the service returned a non-empty token (which it stores).
    QCoro::Task<bool> verifyCode(QString code, QString sessionId);
    QCoro::Task<ReadingInfo> getReadingInfo(QString lang);
    // Both store the balance received in coins() and return it.
    QCoro::Task<qint64> getCoins();
    QCoro::Task<qint64> addCoins(QString code);
    QCoro::Task<QList<PromoCode>> getPromoCodes();
    QCoro::Task<QList<PromoCode>> generatePromoCode(qint64 numberOfCoins);

    // The live session, observable; every field below reads it.
    UserSession& session() { return m_session; }
    const UserSession& session() const { return m_session; }

    bool isAuthValid() const { return m_session.isAuthValid(); }
    const QString& userEmail() const { return m_session.userEmail(); }
    const QString& userName() const { return m_session.userName(); }
    const QString& avatar() const { return m_session.avatar(); }
    qint64 androidVersion() const { return m_session.androidVersion(); }
    const QString& androidApkUrl() const { return m_session.androidApkUrl(); }
    qint64 macOsVersion() const { return m_session.macOsVersion(); }
    const QString& macOsDmgUrl() const { return m_session.macOsDmgUrl(); }
    qint64 coins() const { return m_session.coins(); }
    const QList<Lang>& langs() const { return m_session.langs(); }
    const QString& currentLangCode() const { return m_session.currentLangCode(); }
    const QList<FeatureCost>& featureCosts() const { return m_session.featureCosts(); }
    const QStringList& features() const { return m_session.features(); }
    bool isAdmin() const { return m_session.isAdmin(); }

private:
    RemoteDataSource& m_remote;
    SettingsDataSource& m_settings;
    UserSession m_session;
};
