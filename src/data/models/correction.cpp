/*
 * Builds a correction from a JSON object, reading two texts and a list of tips by member name.
 */
#include "correction.h"

#include "wire_read.h"

using namespace Qt::StringLiterals;

CorrectionResult CorrectionResult::fromJson(const QJsonObject& json)
{
    CorrectionResult result;
    result.text = wire::string(json, "text"_L1);
    result.tips = wire::strings(json, "tips"_L1);
    result.translation = wire::string(json, "translation"_L1);
    return result;
}
