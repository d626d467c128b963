#pragma once

#include "base/shared_outcome.h"
#include "platform/credential_store.h"

#include <QCoroTask>
#include <QSettings>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The values the client keeps on the machine: the auth token (credential store), the studied language's code and
// the reader's text size (key-value store).
// A credential store that cannot be used (no secrets service, no answer) counts as holding no token: from then on
// the token lives in memory for the rest of the run, never in a file.
class SettingsDataSource {
public:
    // settingsFile: the key-value store's file; credentialService: the credential store's service name.
    SettingsDataSource(QString settingsFile, QString credentialService);

    static QString defaultSettingsFile();

    QCoro::Task<QString> getAuthToken();
    QCoro::Task<> saveAuthToken(QString token);
    QCoro::Task<QString> getCurrentLandCode();
    QCoro::Task<> saveCurrentLandCode(QString code);
    // The colour scheme chosen on the user screen ("system", "light" or "dark"); empty when never chosen. Read
    // before the first frame, so not a coroutine.
    QString colorSchemeChoice();
    void saveColorSchemeChoice(const QString& choice);
    // The reader's text size in percent, 0 when none is kept. Read at once: a reader's first frame needs it.
    int readerTextSize();
    void saveReaderTextSize(int percent);

    // False once the credential store has failed: a log-in lasts for this run only.
    bool remembersAuthToken() const { return !m_memoryToken; }
    // Called once, when the credential store first fails.
    void setCredentialStoreLostHandler(std::function<void()> handler) { m_onCredentialStoreLost = std::move(handler); }

private:
    // One read of the credential store (with the move of an earlier installation's token).
    QCoro::Task<QString> readAuthToken();
    void endTokenRead(const std::shared_ptr<SharedOutcome<QString>>& read);
    void loseCredentialStore(const std::exception& error);

    QSettings& store();
    void checkStore(QSettings& settings) const;

    QString m_settingsFile;
    std::unique_ptr<QSettings> m_store;
    CredentialStore m_credentials;
    QString m_lastToken; // the token last read or written, which a store lost during the run keeps in memory
    std::optional<QString> m_memoryToken; // set once the credential store has failed
    std::shared_ptr<SharedOutcome<QString>> m_tokenRead; // the read that calls made now join
    std::function<void()> m_onCredentialStoreLost;
};
