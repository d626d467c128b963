#pragma once

#include "platform/credential_store.h"

#include <QCoroTask>
#include <QSettings>
#include <QString>

#include <memory>

// The two values the client keeps on the machine: the auth token (credential store) and the studied
// language's code (key-value store).
class SettingsDataSource {
public:
    // settingsFile: the key-value store's file; credentialService: the credential store's service name.
    SettingsDataSource(QString settingsFile, QString credentialService);

    static QString defaultSettingsFile();

    QCoro::Task<QString> getAuthToken();
    QCoro::Task<> saveAuthToken(QString token);
    QCoro::Task<QString> getCurrentLandCode();
    QCoro::Task<> saveCurrentLandCode(QString code);

private:
    QSettings& store();
    void checkStore(QSettings& settings) const;

    QString m_settingsFile;
    std::unique_ptr<QSettings> m_store;
    CredentialStore m_credentials;
};
