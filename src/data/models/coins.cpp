/*
 * Reads a coin balance from the coins member of a JSON object.
 */
#include "coins.h"

#include "wire_read.h"

using namespace Qt::StringLiterals;

Coins Coins::fromJson(const QJsonObject& json)
{
    return { wire::integer(json, "coins"_L1) };
}
