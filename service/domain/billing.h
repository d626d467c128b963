#pragma once

#include <QStringView>

class CoinStore;
class Refusal;
class ServerSettings;
struct PaidFeature;

// Charges the paid features their prices.
class Billing {
public:
    Billing(CoinStore& coins, const ServerSettings& settings);

    // Throws Refusal(403) when the feature is switched off.
    void requireEnabled(QStringView feature) const;
    // Throws Refusal(402) when the user's balance is lower than the feature's price, for work charged once done.
    void requireBalance(qint64 userId, QStringView feature) const;
    // Takes the feature's price from the user's balance. Throws Refusal(403) when the feature is switched off and
    // Refusal(402) when the balance is lower than the price; nothing is taken then.
    void charge(qint64 userId, QStringView feature);

private:
    Refusal tooLowBalance(qint64 userId, const PaidFeature& paid) const;

    CoinStore& m_coins;
    const ServerSettings& m_settings;
};
