/*
 * Reads the counts of stories read and new words found from a JSON object by member name.
 */
#include "reading_info.h"

#include "wire_read.h"

using namespace Qt::StringLiterals;

ReadingInfo ReadingInfo::fromJson(const QJsonObject& json)
{
    ReadingInfo info;
    info.readStoriesCount = wire::integer(json, "readStoriesCount"_L1);
    info.newWordsFound = wire::integer(json, "newWordsFound"_L1);
    return info;
}
