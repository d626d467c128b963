#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

// The operating system's credential store (Secret Service on Linux, Keychain on macOS), one service name per app.
class CredentialStore {
public:
    // A store that has not answered by then counts as unusable: on a desktop without a secrets service, D-Bus
    // would hold the call for its own timeout (25 s or more).
    static constexpr std::chrono::milliseconds answerBound = std::chrono::seconds(4);

    explicit CredentialStore(QString service);

    // nullopt when the store holds no entry under the key; StoreError when the store cannot be used.
    QCoro::Task<std::optional<QString>> read(QString key) const;
    QCoro::Task<> write(QString key, QString value) const;

private:
    QString m_service;
};
