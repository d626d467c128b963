/*
 * Builds the settings records from the outside in: the response reads its two nested objects, and
 * these read their strings and lists. Nothing here catches the FormatError of the wire readers, so
 * a half-filled record is not returned.
 */
#include "settings_response.h"

#include "wire_read.h"

using namespace Qt::StringLiterals;

ModelInfo ModelInfo::fromJson(const QJsonObject& json)
{
    ModelInfo info;
    info.id = wire::string(json, "id"_L1);
    info.title = wire::string(json, "title"_L1);
    info.costContext = wire::string(json, "costContext"_L1);
    info.costCompletion = wire::string(json, "costCompletion"_L1);
    return info;
}

ModelSettings ModelSettings::fromJson(const QJsonObject& json)
{
    ModelSettings settings;
    settings.current = wire::string(json, "current"_L1);
    // A malformed model is skipped and logged, so the list can be shorter than the one sent;
    // current is not checked against what is left.
    settings.models = wire::list<ModelInfo>(json, "models"_L1);
    return settings;
}

FeaturesSettings FeaturesSettings::fromJson(const QJsonObject& json)
{
    FeaturesSettings settings;
    // Unlike in the models, one entry that is not a string refuses the whole record.
    settings.all = wire::strings(json, "all"_L1);
    settings.enabled = wire::strings(json, "enabled"_L1);
    return settings;
}

SettingsResponse SettingsResponse::fromJson(const QJsonObject& json)
{
    SettingsResponse response;
    response.model = ModelSettings::fromJson(wire::object(json, "model"_L1));
    response.features = FeaturesSettings::fromJson(wire::object(json, "features"_L1));
    return response;
}
