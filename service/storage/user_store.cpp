/*
 * Keeps the accounts and finds them by id, e-mail or avatar name. Reads join selectUsers with
 * their own clause and build records through userFrom; times are stored as milliseconds since the
 * epoch and come back in UTC. Constructing the store also writes: it fills in missing avatar names
 * and makes sure their unique index exists.
 */
#include "user_store.h"

#include "database.h"

using namespace Qt::StringLiterals;

namespace {

// userFrom reads these columns by position, so the order here and there must change together.
const QString selectUsers
    = u"SELECT id, email, name, coins, platform, signed_in, last_logged, avatar_name FROM users "_s;
// 128 random bits in hex, from SQLite's generator of random bytes.
const QString randomName = u"lower(hex(randomblob(16)))"_s;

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
        .avatarName = row.value(7).toString(),
    };
}

// Takes the query by value, so callers can pass the result of run directly and it is stepped here.
// Further rows are ignored.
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
    // Accounts made before avatars had names get theirs.
    m_database.run(u"UPDATE users SET avatar_name = %1 WHERE avatar_name IS NULL"_s.arg(randomName));
    // The index rejects a second account with the same avatar name, so byAvatarName can match one
    // account at most. On later starts both statements find nothing to do.
    m_database.run(u"CREATE UNIQUE INDEX IF NOT EXISTS users_by_avatar_name ON users (avatar_name)"_s);
}

std::optional<UserRecord> UserStore::byId(qint64 id) const
{
    return firstUser(m_database.run(selectUsers + u"WHERE id = ?"_s, { id }));
}

std::optional<UserRecord> UserStore::byEmail(const QString& email) const
{
    return firstUser(m_database.run(selectUsers + u"WHERE email = ?"_s, { email }));
}

std::optional<UserRecord> UserStore::byAvatarName(const QString& avatarName) const
{
    return firstUser(m_database.run(selectUsers + u"WHERE avatar_name = ?"_s, { avatarName }));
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
    // The name expression is put into the SQL text by arg, because a bound value would be stored
    // as that literal text and not evaluated. Both times start as now.
    const QSqlQuery query
        = m_database.run(u"INSERT INTO users (email, name, coins, platform, signed_in, last_logged, avatar_name) "
                         u"VALUES (?, ?, 0, ?, ?, ?, %1)"_s.arg(randomName),
            { email, name, platform, now.toMSecsSinceEpoch(), now.toMSecsSinceEpoch() });
    return query.lastInsertId().toLongLong();
}

void UserStore::touch(qint64 id, const QString& platform, const QDateTime& now)
{
    // signed_in is left alone and keeps the time set by create. An unknown id matches no row, and
    // nothing reports it.
    m_database.run(
        u"UPDATE users SET platform = ?, last_logged = ? WHERE id = ?"_s, { platform, now.toMSecsSinceEpoch(), id });
}
