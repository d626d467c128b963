/*
 * Builds the user's session from a JSON object, with its languages and feature prices read as
 * nested records. The features and featureCosts lists are what appfeature later searches by wire
 * name.
 */
#include "session_result.h"

#include "wire_read.h"

using namespace Qt::StringLiterals;

Lang Lang::fromJson(const QJsonObject& json)
{
    Lang lang { wire::string(json, "code"_L1), wire::string(json, "name"_L1) };
    wire::boolean(json, "isActive"_L1); // must be a boolean; its value is not kept
    return lang;
}

FeatureCost FeatureCost::fromJson(const QJsonObject& json)
{
    // The values fill the members by position, so their order must match the declaration of
    // FeatureCost.
    return { wire::string(json, "caption"_L1), wire::string(json, "feature"_L1), wire::integer(json, "cost"_L1) };
}

SessionResult SessionResult::fromJson(const QJsonObject& json)
{
    SessionResult session;
    session.isAuthValid = wire::boolean(json, "isAuthValid"_L1);
    session.userEmail = wire::string(json, "userEmail"_L1);
    session.userName = wire::string(json, "userName"_L1);
    session.avatar = wire::string(json, "avatar"_L1);
    session.androidApkUrl = wire::string(json, "androidApkUrl"_L1);
    session.androidVersion = wire::integer(json, "androidVersion"_L1);
    // The macOS version and download address may be absent, unlike their Android counterparts,
    // which are read as plain values. A missing version becomes -1 and a missing address an empty
    // string, so users of the session need no optionals.
    session.macOsVersion = wire::optionalInteger(json, "macOsVersion"_L1).value_or(-1);
    session.macOsDmgUrl = wire::optionalString(json, "macOsDmgUrl"_L1).value_or(QString());
    session.langs = wire::list<Lang>(json, "langs"_L1);
    session.coins = wire::integer(json, "coins"_L1);
    session.features = wire::strings(json, "features"_L1);
    session.featureCosts = wire::list<FeatureCost>(json, "featureCosts"_L1);
    session.isAdmin = wire::boolean(json, "isAdmin"_L1);
    return session;
}
