#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

class Database;

// One log-in attempt: the code mailed for it (as a hash), who asked for it and when, until when it holds and how it
// has been tried.
struct LogInCode {
    QString sessionId;
    QString email;
    QString requester; // the client's address
    QByteArray codeHash;
    QDateTime created;
    QDateTime expires;
    int wrongTries = 0;
    bool used = false;
};

// Codes asked for since some time: for an address, by a requester, and by that requester for that address.
struct RecentCodes {
    int forAddress = 0;
    int byRequester = 0;
    int byRequesterForAddress = 0;
};

class LogInCodeStore {
public:
    explicit LogInCodeStore(Database& database);

    void add(const LogInCode& code);
    std::optional<LogInCode> find(const QString& sessionId) const;
    void countWrongTry(const QString& sessionId);
    void markUsed(const QString& sessionId);
    RecentCodes countSince(const QString& email, const QString& requester, const QDateTime& since) const;

private:
    Database& m_database;
};
