#pragma once

#include <QJsonObject>
#include <QString>

// The answer to a code check; an empty authKey means the code was not accepted.
struct LogInVerificationResult {
    QString authKey;

    static LogInVerificationResult fromJson(const QJsonObject& json);
};
