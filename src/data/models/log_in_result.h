#pragma once

#include <QJsonObject>
#include <QString>

// The answer to a code request: the attempt's id and the rules of the mailed code.
struct LogInResult {
    QString sessionId;
    qint64 digitsCount = 0;
    qint64 codeExpirationSeconds = 0;

    static LogInResult fromJson(const QJsonObject& json);
    friend bool operator==(const LogInResult&, const LogInResult&) = default;
};
