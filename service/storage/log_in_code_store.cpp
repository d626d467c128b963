/*
 * Stores log-in attempts, one row per session id, and counts recent ones. It only records and
 * reports: whether a code has expired, was used or had too many wrong tries is for the caller to
 * judge from what find() returns.
 */
#include "log_in_code_store.h"

#include "database.h"

using namespace Qt::StringLiterals;

LogInCodeStore::LogInCodeStore(Database& database)
    : m_database(database)
{
}

// The session id is the primary key, so adding the same one twice throws DatabaseError. Times are
// stored as milliseconds since the epoch and read back as UTC.
void LogInCodeStore::add(const LogInCode& code)
{
    m_database.run(
        u"INSERT INTO log_in_codes (session_id, email, requester, code_hash, created, expires, wrong_tries, used) "
        u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
        { code.sessionId, code.email, code.requester, code.codeHash, code.created.toMSecsSinceEpoch(),
            code.expires.toMSecsSinceEpoch(), code.wrongTries, code.used });
}

std::optional<LogInCode> LogInCodeStore::find(const QString& sessionId) const
{
    QSqlQuery query
        = m_database.run(u"SELECT email, requester, code_hash, created, expires, wrong_tries, used FROM log_in_codes "
                         u"WHERE session_id = ?"_s,
            { sessionId });
    if (!query.next())
        return std::nullopt;
    return LogInCode {
        .sessionId = sessionId,
        .email = query.value(0).toString(),
        .requester = query.value(1).toString(),
        .codeHash = query.value(2).toByteArray(),
        .created = QDateTime::fromMSecsSinceEpoch(query.value(3).toLongLong(), Qt::UTC),
        .expires = QDateTime::fromMSecsSinceEpoch(query.value(4).toLongLong(), Qt::UTC),
        .wrongTries = query.value(5).toInt(),
        .used = query.value(6).toBool(),
    };
}

void LogInCodeStore::countWrongTry(const QString& sessionId)
{
    // The database does the adding, so no count read earlier can overwrite a newer one. An unknown
    // session id changes nothing.
    m_database.run(u"UPDATE log_in_codes SET wrong_tries = wrong_tries + 1 WHERE session_id = ?"_s, { sessionId });
}

// The row stays, so a used code still counts in countSince().
void LogInCodeStore::markUsed(const QString& sessionId)
{
    m_database.run(u"UPDATE log_in_codes SET used = 1 WHERE session_id = ?"_s, { sessionId });
}

RecentCodes LogInCodeStore::countSince(const QString& email, const QString& requester, const QDateTime& since) const
{
    // Each comparison yields 1 or 0 and TOTAL adds them up; with no matching row it gives 0, where
    // SUM would give NULL. For address a and requester X, the rows (a, X), (a, Y) and (b, X) give
    // 2, 2 and 1. The "?" are filled by position, so the values must repeat in just this order. A
    // code created exactly at the given time is not counted.
    QSqlQuery query
        = m_database.run(u"SELECT TOTAL(email = ?), TOTAL(requester = ?), TOTAL(email = ? AND requester = ?) "
                         u"FROM log_in_codes WHERE created > ? AND (email = ? OR requester = ?)"_s,
            { email, requester, email, requester, since.toMSecsSinceEpoch(), email, requester });
    if (!query.next())
        return {};
    return { query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt() };
}
