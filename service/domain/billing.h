#pragma once

#include <QStringView>

class CoinStore;
class DomainRefusal;
class ServerSettings;
struct PaidFeature;

// Charges the paid features their prices.
class Billing {
public:
    Billing(CoinStore& coins, const ServerSettings& settings);

    // Throws DomainRefusal(FeatureSwitchedOff) when the feature is switched off.
    void requireEnabled(QStringView feature) const;
    // Throws DomainRefusal(NotEnoughCoins) when the user's balance is lower than the feature's price, for work
    // charged once done.
    void requireBalance(qint64 userId, QStringView feature) const;
    // Takes the feature's price from the user's balance. Throws DomainRefusal(FeatureSwitchedOff) when the feature
    // is switched off and DomainRefusal(NotEnoughCoins) when the balance is lower than the price; nothing is taken
    // then.
    void charge(qint64 userId, QStringView feature);
    // Gives back the price charged for work that failed.
    void refund(qint64 userId, QStringView feature);

private:
    DomainRefusal tooLowBalance(qint64 userId, const PaidFeature& paid) const;

    CoinStore& m_coins;
    const ServerSettings& m_settings;
};
