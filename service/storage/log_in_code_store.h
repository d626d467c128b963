#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

class Database;

// One log-in attempt: the code mailed for it (as a hash), when it was asked for, until when it holds, how it has
// been tried and whether a newer code of the address replaced it.
struct LogInCode {
    QString sessionId;
    QString email;
    QByteArray codeHash;
    QDateTime created;
    QDateTime expires;
    int wrongTries = 0;
    bool used = false;
    bool replaced = false;
};

class LogInCodeStore {
public:
    explicit LogInCodeStore(Database& database);

    void add(const LogInCode& code);
    std::optional<LogInCode> find(const QString& sessionId) const;
    void countWrongTry(const QString& sessionId);
    void markUsed(const QString& sessionId);
    // How many codes were asked for the address since then.
    int countSince(const QString& email, const QDateTime& since) const;
    // Ends every code of the address so far.
    void replaceAll(const QString& email);

private:
    Database& m_database;
};
