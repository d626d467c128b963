/*
 * Serves coin balances and promo codes. Redeeming works on two stores, PromoCodeStore for the code
 * and CoinStore for the credit, joined in one transaction. Administrators who make a code get the
 * list of unredeemed ones back, so the new code comes in the same form as from the listing
 * endpoint.
 */
#include "coins_api.h"

#include "domain/accounts.h"
#include "domain/clock.h"
#include "domain/secrets.h"
#include "http/api_errors.h"
#include "storage/coin_store.h"
#include "storage/database.h"
#include "storage/promo_code_store.h"
#include "wire_format.h"

using namespace Qt::StringLiterals;

CoinsApi::CoinsApi(
    Database& database, Accounts& accounts, CoinStore& coins, PromoCodeStore& promoCodes, const Clock& clock)
    : m_database(database)
    , m_accounts(accounts)
    , m_coins(coins)
    , m_promoCodes(promoCodes)
    , m_clock(clock)
{
}

void CoinsApi::addRoutes(Router& router)
{
    router.add("GET", u"/api/auth/coins", [this](const ApiRequest& request) { return balance(request); });
    router.add("POST", u"/api/auth/coins", [this](const ApiRequest& request) { return redeem(request); });
    router.add("GET", u"/api/auth/coins/promo", [this](const ApiRequest& request) { return promoCodes(request); });
    router.add(
        "POST", u"/api/auth/coins/promo", [this](const ApiRequest& request) { return generatePromoCode(request); });
}

HttpReply CoinsApi::balance(const ApiRequest& request)
{
    const UserRecord user = m_accounts.requireCaller(request.authKey);
    return HttpReply::result(WireFormat::coins(m_coins.balance(user.id)));
}

HttpReply CoinsApi::redeem(const ApiRequest& request)
{
    // Typed codes are normalised before the search: " ab12cd34 " is looked up as "AB12CD34".
    const QString code = request.json().string("code"_L1).trimmed().toUpper();
    const UserRecord user = m_accounts.requireCaller(request.authKey);
    const std::optional<PromoCodeRecord> promoCode = m_promoCodes.find(code);
    if (!promoCode)
        throw Refusal(404, u"Такого промо-кода нет."_s);
    // Marking the code and crediting the coins belong in one transaction. redeem() decides who
    // gets the code, not find() above: of two requests that both found it, the one for which
    // redeem() returns false gets 409 and no credit.
    m_database.inTransaction([&] {
        const QDateTime now = m_clock.now();
        if (!m_promoCodes.redeem(code, user.id, now))
            throw Refusal(409, u"Этот промо-код уже использован."_s);
        m_coins.credit(user.id, promoCode->coins, now, code);
    });
    return HttpReply::result(WireFormat::coins(m_coins.balance(user.id)));
}

HttpReply CoinsApi::promoCodes(const ApiRequest& request)
{
    m_accounts.requireAdministrator(request.authKey);
    return unredeemedCodes();
}

HttpReply CoinsApi::generatePromoCode(const ApiRequest& request)
{
    const qint64 numberOfCoins = request.json().integer("numberOfCoins"_L1);
    m_accounts.requireAdministrator(request.authKey);
    // Both ends are allowed: 1 and 100000 pass, 0 and 100001 are refused, before a code is drawn.
    if (numberOfCoins < 1 || numberOfCoins > largestPromoCode)
        throw Refusal(400, u"Промо-код может стоить от 1 до %1 монет."_s.arg(largestPromoCode));
    while (!m_promoCodes.add(secrets::newCode(promoCodeLength), numberOfCoins, m_clock.now())) {
        // A code taken already: draw another.
    }
    return unredeemedCodes();
}

HttpReply CoinsApi::unredeemedCodes() const
{
    QJsonArray codes;
    for (const PromoCodeRecord& code : m_promoCodes.unredeemed())
        codes.append(WireFormat::promoCode(code));
    return HttpReply::result(codes);
}
