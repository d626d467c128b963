#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

class Database;

// One log-in attempt: the code mailed for it (as a hash), until when it holds and how it has been tried.
struct LogInCode {
    QString sessionId;
    QString email;
    QByteArray codeHash;
    QDateTime expires;
    int wrongTries = 0;
    bool used = false;
};

class LogInCodeStore {
public:
    explicit LogInCodeStore(Database& database);

    void add(const LogInCode& code);
    std::optional<LogInCode> find(const QString& sessionId) const;
    void countWrongTry(const QString& sessionId);
    void markUsed(const QString& sessionId);

private:
    Database& m_database;
};
