/*
 * Declares the coin endpoints' handlers, which share stores held by reference; whoever makes a
 * CoinsApi must keep those alive as long as it is used.
 */
#pragma once

#include "http/router.h"

class Accounts;
class Clock;
class CoinStore;
class Database;
class PromoCodeStore;

// Coin balances, redeeming promo codes, and the making of promo codes by administrators.
class CoinsApi {
public:
    CoinsApi(Database& database, Accounts& accounts, CoinStore& coins, PromoCodeStore& promoCodes, const Clock& clock);

    void addRoutes(Router& router);

    static constexpr int promoCodeLength = 8;
    // In coins, for one code.
    static constexpr qint64 largestPromoCode = 100000;

private:
    HttpReply balance(const ApiRequest& request);
    HttpReply redeem(const ApiRequest& request);
    HttpReply promoCodes(const ApiRequest& request);
    HttpReply generatePromoCode(const ApiRequest& request);
    // Checks no rights itself: its callers call requireAdministrator first.
    HttpReply unredeemedCodes() const;

    Database& m_database;
    Accounts& m_accounts;
    CoinStore& m_coins;
    PromoCodeStore& m_promoCodes;
    const Clock& m_clock;
};
