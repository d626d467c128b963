#include "token_store.h"

#include "database.h"

using namespace Qt::StringLiterals;

TokenStore::TokenStore(Database& database)
    : m_database(database)
{
}

void TokenStore::add(const QByteArray& tokenHash, qint64 userId, const QDateTime& now)
{
    m_database.run(u"INSERT INTO tokens (hash, user_id, created) VALUES (?, ?, ?)"_s,
        { tokenHash, userId, now.toMSecsSinceEpoch() });
}

std::optional<qint64> TokenStore::userOf(const QByteArray& tokenHash) const
{
    QSqlQuery query = m_database.run(u"SELECT user_id FROM tokens WHERE hash = ?"_s, { tokenHash });
    if (!query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}
