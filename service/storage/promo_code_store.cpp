/*
 * Keeps promo codes as rows of one table, where a null redeemed_by means the code is still open.
 * Adding and redeeming are each a single conditional statement, and the number of rows it changed
 * tells whether it took effect, so neither has to read the row first.
 */
#include "promo_code_store.h"

#include "database.h"

using namespace Qt::StringLiterals;

PromoCodeStore::PromoCodeStore(Database& database)
    : m_database(database)
{
}

bool PromoCodeStore::add(const QString& code, qint64 coins, const QDateTime& now)
{
    const QSqlQuery query
        = m_database.run(u"INSERT OR IGNORE INTO promo_codes (code, coins, created) VALUES (?, ?, ?)"_s,
            { code, coins, now.toMSecsSinceEpoch() });
    return query.numRowsAffected() == 1;
}

std::optional<PromoCodeRecord> PromoCodeStore::find(const QString& code) const
{
    QSqlQuery query
        = m_database.run(u"SELECT coins, redeemed_by IS NOT NULL FROM promo_codes WHERE code = ?"_s, { code });
    if (!query.next())
        return std::nullopt;
    return PromoCodeRecord { code, query.value(0).toLongLong(), query.value(1).toBool() };
}

QList<PromoCodeRecord> PromoCodeStore::unredeemed() const
{
    // Codes made in the same millisecond have equal created values; rowid then puts the later one
    // first.
    QSqlQuery query = m_database.run(
        u"SELECT code, coins FROM promo_codes WHERE redeemed_by IS NULL ORDER BY created DESC, rowid DESC"_s);
    QList<PromoCodeRecord> codes;
    while (query.next())
        codes.append({ query.value(0).toString(), query.value(1).toLongLong(), false });
    return codes;
}

bool PromoCodeStore::redeem(const QString& code, qint64 userId, const QDateTime& now)
{
    // The test for null lets the first redemption win: a second call matches no row, so the first
    // user and time stay. An unknown code gives false too.
    const QSqlQuery query = m_database.run(
        u"UPDATE promo_codes SET redeemed_by = ?, redeemed = ? WHERE code = ? AND redeemed_by IS NULL"_s,
        { userId, now.toMSecsSinceEpoch(), code });
    return query.numRowsAffected() == 1;
}
