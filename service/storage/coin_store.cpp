/*
 * Keeps each user's current balance in the users table and a separate log of coins received.
 * Spending and giving back touch the balance alone, so the log is no full account of it.
 */
#include "coin_store.h"

#include "database.h"

using namespace Qt::StringLiterals;

CoinStore::CoinStore(Database& database)
    : m_database(database)
{
}

// An unknown user has a balance of 0, the same as one with no coins.
qint64 CoinStore::balance(qint64 userId) const
{
    QSqlQuery query = m_database.run(u"SELECT coins FROM users WHERE id = ?"_s, { userId });
    return query.next() ? query.value(0).toLongLong() : 0;
}

bool CoinStore::spend(qint64 userId, qint64 amount)
{
    // Test and subtraction are one statement, so nothing can change the balance between them. With
    // 30 coins, spending 50 matches no row and returns false; spending 30 leaves 0.
    const QSqlQuery query = m_database.run(
        u"UPDATE users SET coins = coins - ? WHERE id = ? AND coins >= ?"_s, { amount, userId, amount });
    return query.numRowsAffected() == 1;
}

void CoinStore::giveBack(qint64 userId, qint64 amount)
{
    m_database.run(u"UPDATE users SET coins = coins + ? WHERE id = ?"_s, { amount, userId });
}

void CoinStore::credit(qint64 userId, qint64 amount, const QDateTime& date, const std::optional<QString>& promoCode)
{
    m_database.run(u"UPDATE users SET coins = coins + ? WHERE id = ?"_s, { amount, userId });
    // No promo code must be an invalid QVariant to be stored as NULL, which acquisitions() turns
    // back into nullopt.
    m_database.run(u"INSERT INTO coin_acquisitions (user_id, date, coins, promo_code) VALUES (?, ?, ?, ?)"_s,
        { userId, date.toMSecsSinceEpoch(), amount, promoCode ? QVariant(*promoCode) : QVariant() });
}

QList<CoinAcquisition> CoinStore::acquisitions(qint64 userId) const
{
    QSqlQuery query = m_database.run(
        u"SELECT date, coins, promo_code FROM coin_acquisitions WHERE user_id = ? ORDER BY id"_s, { userId });
    QList<CoinAcquisition> history;
    while (query.next()) {
        history.append({
            .date = QDateTime::fromMSecsSinceEpoch(query.value(0).toLongLong(), Qt::UTC),
            .coins = query.value(1).toLongLong(),
            .promoCode = query.value(2).isNull() ? std::nullopt : std::optional(query.value(2).toString()),
        });
    }
    return history;
}
