#include "user_store.h"

#include "database.h"

using namespace Qt::StringLiterals;

namespace {

const QString selectUsers = u"SELECT id, email, name, coins, platform, signed_in, last_logged FROM users "_s;

UserRecord userFrom(const QSqlQuery& row)
{
    return {
        .id = row.value(0).toLongLong(),
        .email = row.value(1).toString(),
        .name = row.value(2).toString(),
        .coins = row.value(3).toLongLong(),
        .platform = row.value(4).toString(),
        .signedIn = QDateTime::fromMSecsSinceEpoch(row.value(5).toLongLong(), Qt::UTC),
        .lastLogged = QDateTime::fromMSecsSinceEpoch(row.value(6).toLongLong(), Qt::UTC),
    };
}

std::optional<UserRecord> firstUser(QSqlQuery query)
{
    if (!query.next())
        return std::nullopt;
    return userFrom(query);
}

} // namespace

UserStore::UserStore(Database& database)
    : m_database(database)
{
}

std::optional<UserRecord> UserStore::byId(qint64 id) const
{
    return firstUser(m_database.run(selectUsers + u"WHERE id = ?"_s, { id }));
}

std::optional<UserRecord> UserStore::byEmail(const QString& email) const
{
    return firstUser(m_database.run(selectUsers + u"WHERE email = ?"_s, { email }));
}

QList<UserRecord> UserStore::all() const
{
    QSqlQuery query = m_database.run(selectUsers + u"ORDER BY id"_s);
    QList<UserRecord> users;
    while (query.next())
        users.append(userFrom(query));
    return users;
}

qint64 UserStore::create(const QString& email, const QString& name, const QString& platform, const QDateTime& now)
{
    const QSqlQuery query = m_database.run(
        u"INSERT INTO users (email, name, coins, platform, signed_in, last_logged) VALUES (?, ?, 0, ?, ?, ?)"_s,
        { email, name, platform, now.toMSecsSinceEpoch(), now.toMSecsSinceEpoch() });
    return query.lastInsertId().toLongLong();
}

void UserStore::touch(qint64 id, const QString& platform, const QDateTime& now)
{
    m_database.run(
        u"UPDATE users SET platform = ?, last_logged = ? WHERE id = ?"_s, { platform, now.toMSecsSinceEpoch(), id });
}
