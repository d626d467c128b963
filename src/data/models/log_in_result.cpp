/*
 * Reads a log-in attempt's id, the code's digit count and its lifetime in seconds from a JSON
 * object.
 */
#include "log_in_result.h"

#include "wire_read.h"

using namespace Qt::StringLiterals;

LogInResult LogInResult::fromJson(const QJsonObject& json)
{
    LogInResult result;
    result.sessionId = wire::string(json, "sessionId"_L1);
    result.digitsCount = wire::integer(json, "digitsCount"_L1);
    result.codeExpirationSeconds = wire::integer(json, "codeExpirationSeconds"_L1);
    return result;
}
