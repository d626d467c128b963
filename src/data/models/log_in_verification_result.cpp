/*
 * Reads the authKey member, whose emptiness callers must check for themselves.
 */
#include "log_in_verification_result.h"

#include "wire_read.h"

using namespace Qt::StringLiterals;

LogInVerificationResult LogInVerificationResult::fromJson(const QJsonObject& json)
{
    return { wire::string(json, "authKey"_L1) };
}
