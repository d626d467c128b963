#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

// The operating system's credential store (Secret Service on Linux, Keychain on macOS), one service name per app.
class CredentialStore {
public:
    explicit CredentialStore(QString service);

    // nullopt when the store holds no entry under the key; StoreError when the store cannot be used.
    QCoro::Task<std::optional<QString>> read(QString key) const;
    QCoro::Task<> write(QString key, QString value) const;

private:
    QString m_service;
};
