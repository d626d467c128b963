/*
 * Reads a promo code and its number of coins from a JSON object by member name.
 */
#include "promo_code.h"

#include "wire_read.h"

using namespace Qt::StringLiterals;

PromoCode PromoCode::fromJson(const QJsonObject& json)
{
    PromoCode code;
    code.promoCode = wire::string(json, "promoCode"_L1);
    code.numberOfCoins = wire::integer(json, "numberOfCoins"_L1);
    return code;
}
