#pragma once

#include "storage/user_store.h"

#include <QStringList>

#include <chrono>

class Clock;
class CoinStore;
class Database;
class TokenStore;

// Who is calling, by the token of the request, and the opening of accounts at log-in.
class Accounts {
public:
    struct TokenLimits {
        std::chrono::seconds idleTime; // a token unused that long no longer works
        int livePerUser; // a log-in beyond them ends the user's oldest token
    };

    Accounts(Database& database, UserStore& users, TokenStore& tokens, CoinStore& coins, const Clock& clock,
        QStringList adminEmails, qint64 startCoins, TokenLimits tokenLimits);

    // The user the token belongs to, noting its use; none for an empty, unknown or expired token (logged out).
    std::optional<UserRecord> caller(QByteArrayView authKey) const;
    // Throws DomainRefusal(NotSignedIn) when logged out.
    UserRecord requireCaller(QByteArrayView authKey) const;
    // Throws DomainRefusal(NotAdministrator) unless the caller is an administrator.
    UserRecord requireAdministrator(QByteArrayView authKey) const;
    bool isAdministrator(const UserRecord& user) const;
    // Notes that the user came back now, on that platform.
    void noteSeen(const UserRecord& user, const QString& platform);

    // Opens the account of the address (made with the starting coins at its first log-in) and returns a new token
    // for it; only the token's hash is kept.
    QByteArray signIn(const QString& email, const QString& platform);

    // "anna.petrova@example.com" gives "Anna Petrova".
    static QString nameFromAddress(const QString& email);

private:
    Database& m_database;
    UserStore& m_users;
    TokenStore& m_tokens;
    CoinStore& m_coins;
    const Clock& m_clock;
    QStringList m_adminEmails; // lower case
    qint64 m_startCoins;
    TokenLimits m_tokenLimits;
};
