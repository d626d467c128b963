#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

class Database;

struct PromoCodeRecord {
    QString code;
    qint64 coins = 0;
    bool redeemed = false;
};

// Promo codes made by administrators; each can be redeemed once.
class PromoCodeStore {
public:
    explicit PromoCodeStore(Database& database);

    // False when the code exists already.
    bool add(const QString& code, qint64 coins, const QDateTime& now);
    std::optional<PromoCodeRecord> find(const QString& code) const;
    // The codes not redeemed yet, newest first.
    QList<PromoCodeRecord> unredeemed() const;
    // Marks the code redeemed by the user; false when it was redeemed already.
    bool redeem(const QString& code, qint64 userId, const QDateTime& now);

private:
    Database& m_database;
};
