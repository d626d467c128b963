/*
 * Reads the audio address; a missing or non-string audioUrl throws FormatError.
 */
#include "tts.h"

#include "wire_read.h"

using namespace Qt::StringLiterals;

TtsResult TtsResult::fromJson(const QJsonObject& json)
{
    return { wire::string(json, "audioUrl"_L1) };
}
