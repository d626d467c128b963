#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

// The operating system's credential store (Secret Service on Linux, Keychain on macOS), one service name per app.
class CredentialStore {
public:
    // A store that has not answered its first call by then counts as unusable: on a desktop without a secrets
    // service, D-Bus would hold the call for its own timeout (25 s or more). Once it has answered, a slow answer on a
    // busy machine is waited for longer.
    static constexpr std::chrono::milliseconds firstAnswerBound = std::chrono::seconds(4);
    static constexpr std::chrono::milliseconds answerBound = std::chrono::seconds(25);

    explicit CredentialStore(QString service);

    // nullopt when the store holds no entry under the key; StoreError when the store cannot be used.
    QCoro::Task<std::optional<QString>> read(QString key) const;
    QCoro::Task<> write(QString key, QString value) const;

private:
    std::chrono::milliseconds bound() const { return m_hasAnswered ? answerBound : firstAnswerBound; }

    QString m_service;
    mutable bool m_hasAnswered = false;
};
