#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

class Database;

struct UserRecord {
    qint64 id = 0;
    QString email;
    QString name;
    qint64 coins = 0;
    QString platform;
    QDateTime signedIn;
    QDateTime lastLogged;
    QString avatarName; // random, so that the avatar's address tells nothing of the user
};

// The accounts: one per e-mail address.
class UserStore {
public:
    explicit UserStore(Database& database);

    std::optional<UserRecord> byId(qint64 id) const;
    std::optional<UserRecord> byEmail(const QString& email) const;
    std::optional<UserRecord> byAvatarName(const QString& avatarName) const;
    QList<UserRecord> all() const;

    // A new account with no coins and a random avatar name; returns its id.
    qint64 create(const QString& email, const QString& name, const QString& platform, const QDateTime& now);
    // Notes that the user was seen now, on that platform.
    void touch(qint64 id, const QString& platform, const QDateTime& now);

private:
    Database& m_database;
};
