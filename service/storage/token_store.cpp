/*
 * Keeps token hashes with their user and the times they were made and last used, in milliseconds
 * since the epoch. Looking up a token and pruning idle ones share the lastUse expression, so both
 * treat a missing last_used alike.
 */
#include "token_store.h"

#include "database.h"

using namespace Qt::StringLiterals;

TokenStore::TokenStore(Database& database)
    : m_database(database)
{
}

namespace {

// Tokens stored before uses were noted count as last used when made.
const QString lastUse = u"COALESCE(last_used, created)"_s;

} // namespace

void TokenStore::add(const QByteArray& tokenHash, qint64 userId, const QDateTime& now)
{
    m_database.run(u"INSERT INTO tokens (hash, user_id, created, last_used) VALUES (?, ?, ?, ?)"_s,
        { tokenHash, userId, now.toMSecsSinceEpoch(), now.toMSecsSinceEpoch() });
}

std::optional<TokenUse> TokenStore::find(const QByteArray& tokenHash) const
{
    QSqlQuery query = m_database.run(u"SELECT user_id, %1 FROM tokens WHERE hash = ?"_s.arg(lastUse), { tokenHash });
    if (!query.next())
        return std::nullopt;
    return TokenUse { query.value(0).toLongLong(),
        QDateTime::fromMSecsSinceEpoch(query.value(1).toLongLong(), Qt::UTC) };
}

void TokenStore::noteUse(const QByteArray& tokenHash, const QDateTime& now)
{
    m_database.run(u"UPDATE tokens SET last_used = ? WHERE hash = ?"_s, { now.toMSecsSinceEpoch(), tokenHash });
}

void TokenStore::prune(qint64 userId, const QDateTime& usedSince, int count)
{
    // Idle tokens go first, so that count applies to the remaining ones. A token last used exactly
    // at usedSince is removed too.
    m_database.run(
        u"DELETE FROM tokens WHERE user_id = ? AND %1 <= ?"_s.arg(lastUse), { userId, usedSince.toMSecsSinceEpoch() });
    // Newest goes by creation, not by use: with count 2 and tokens made at times 1, 2 and 3, the
    // first goes even if it was used last. The outer user_id test keeps other users' tokens, which
    // are not in the inner list either, from being deleted.
    m_database.run(u"DELETE FROM tokens WHERE user_id = ? AND rowid NOT IN "
                   u"(SELECT rowid FROM tokens WHERE user_id = ? ORDER BY created DESC, rowid DESC LIMIT ?)"_s,
        { userId, userId, count });
}
