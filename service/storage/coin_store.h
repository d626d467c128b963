#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

class Database;

struct CoinAcquisition {
    QDateTime date;
    qint64 coins = 0;
    std::optional<QString> promoCode; // none for the coins an account starts with
};

// Coin balances and the history of coins received.
class CoinStore {
public:
    explicit CoinStore(Database& database);

    qint64 balance(qint64 userId) const;
    // Takes the amount when the balance covers it; false, and nothing taken, otherwise.
    bool spend(qint64 userId, qint64 amount);
    // Returns coins taken for work that failed; not a coin acquisition.
    void giveBack(qint64 userId, qint64 amount);
    void credit(qint64 userId, qint64 amount, const QDateTime& date, const std::optional<QString>& promoCode);
    QList<CoinAcquisition> acquisitions(qint64 userId) const;

private:
    Database& m_database;
};
