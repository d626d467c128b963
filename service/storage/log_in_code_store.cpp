#include "log_in_code_store.h"

#include "database.h"

using namespace Qt::StringLiterals;

LogInCodeStore::LogInCodeStore(Database& database)
    : m_database(database)
{
}

void LogInCodeStore::add(const LogInCode& code)
{
    m_database.run(
        u"INSERT INTO log_in_codes (session_id, email, code_hash, created, expires, wrong_tries, used, replaced) "
        u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
        { code.sessionId, code.email, code.codeHash, code.created.toMSecsSinceEpoch(), code.expires.toMSecsSinceEpoch(),
            code.wrongTries, code.used, code.replaced });
}

std::optional<LogInCode> LogInCodeStore::find(const QString& sessionId) const
{
    QSqlQuery query
        = m_database.run(u"SELECT email, code_hash, created, expires, wrong_tries, used, replaced FROM log_in_codes "
                         u"WHERE session_id = ?"_s,
            { sessionId });
    if (!query.next())
        return std::nullopt;
    return LogInCode {
        .sessionId = sessionId,
        .email = query.value(0).toString(),
        .codeHash = query.value(1).toByteArray(),
        .created = QDateTime::fromMSecsSinceEpoch(query.value(2).toLongLong(), Qt::UTC),
        .expires = QDateTime::fromMSecsSinceEpoch(query.value(3).toLongLong(), Qt::UTC),
        .wrongTries = query.value(4).toInt(),
        .used = query.value(5).toBool(),
        .replaced = query.value(6).toBool(),
    };
}

void LogInCodeStore::countWrongTry(const QString& sessionId)
{
    m_database.run(u"UPDATE log_in_codes SET wrong_tries = wrong_tries + 1 WHERE session_id = ?"_s, { sessionId });
}

void LogInCodeStore::markUsed(const QString& sessionId)
{
    m_database.run(u"UPDATE log_in_codes SET used = 1 WHERE session_id = ?"_s, { sessionId });
}

int LogInCodeStore::countSince(const QString& email, const QDateTime& since) const
{
    QSqlQuery query = m_database.run(
        u"SELECT COUNT(*) FROM log_in_codes WHERE email = ? AND created > ?"_s, { email, since.toMSecsSinceEpoch() });
    return query.next() ? query.value(0).toInt() : 0;
}

void LogInCodeStore::replaceAll(const QString& email)
{
    m_database.run(u"UPDATE log_in_codes SET replaced = 1 WHERE email = ?"_s, { email });
}
