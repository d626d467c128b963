#pragma once

#include "data/models/session_result.h"

#include <QObject>
#include <QVariantList>

// The session of the run as one observable object: a property and a change signal per field, so every badge,
// avatar and paid-feature button bound to it redraws when a field changes. Written only by UserRepository.
class UserSession : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAuthValid READ isAuthValid NOTIFY isAuthValidChanged)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY userEmailChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY userNameChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY avatarChanged)
    Q_PROPERTY(qint64 androidVersion READ androidVersion NOTIFY androidVersionChanged)
    Q_PROPERTY(QString androidApkUrl READ androidApkUrl NOTIFY androidApkUrlChanged)
    Q_PROPERTY(qint64 macOsVersion READ macOsVersion NOTIFY macOsVersionChanged)
    Q_PROPERTY(QString macOsDmgUrl READ macOsDmgUrl NOTIFY macOsDmgUrlChanged)
    // QML has no 64-bit integer type; a balance fits an int.
    Q_PROPERTY(int coins READ coinsForQml NOTIFY coinsChanged)
    Q_PROPERTY(QString currentLangCode READ currentLangCode NOTIFY currentLangCodeChanged)
    Q_PROPERTY(QStringList features READ features NOTIFY featuresChanged)
    // FeatureCost values, in the service's order.
    Q_PROPERTY(QVariantList featureCosts READ featureCostsForQml NOTIFY featureCostsChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY isAdminChanged)
    // False once the credential store has failed: a log-in lasts for this run only.
    Q_PROPERTY(bool remembersLogIn READ remembersLogIn NOTIFY remembersLogInChanged)

public:
    using QObject::QObject;

    bool isAuthValid() const { return m_fields.isAuthValid; }
    const QString& userEmail() const { return m_fields.userEmail; }
    const QString& userName() const { return m_fields.userName; }
    const QString& avatar() const { return m_fields.avatar; }
    qint64 androidVersion() const { return m_fields.androidVersion; }
    const QString& androidApkUrl() const { return m_fields.androidApkUrl; }
    qint64 macOsVersion() const { return m_fields.macOsVersion; }
    const QString& macOsDmgUrl() const { return m_fields.macOsDmgUrl; }
    qint64 coins() const { return m_fields.coins; }
    const QList<Lang>& langs() const { return m_fields.langs; }
    const QString& currentLangCode() const { return m_currentLangCode; }
    const QStringList& features() const { return m_fields.features; }
    const QList<FeatureCost>& featureCosts() const { return m_fields.featureCosts; }
    bool isAdmin() const { return m_fields.isAdmin; }
    bool remembersLogIn() const { return m_remembersLogIn; }

    // Every field at once (a session start); signals only the fields whose value changed.
    void start(const SessionResult& session, const QString& currentLangCode);
    void setCoins(qint64 coins);
    void setCurrentLangCode(const QString& code);
    void forgetLogInsAfterThisRun();

Q_SIGNALS:
    void isAuthValidChanged();
    void userEmailChanged();
    void userNameChanged();
    void avatarChanged();
    void androidVersionChanged();
    void androidApkUrlChanged();
    void macOsVersionChanged();
    void macOsDmgUrlChanged();
    void coinsChanged();
    void currentLangCodeChanged();
    void featuresChanged();
    void featureCostsChanged();
    void isAdminChanged();
    void remembersLogInChanged();

private:
    int coinsForQml() const { return int(m_fields.coins); }
    QVariantList featureCostsForQml() const { return FeatureCost::toVariantList(m_fields.featureCosts); }

    SessionResult m_fields;
    QString m_currentLangCode;
    bool m_remembersLogIn = true;
};
