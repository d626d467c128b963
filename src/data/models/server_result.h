#pragma once

#include "wire_read.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The response envelope of most endpoints: "result", "error", "statusCode", read in that order.
template <typename Result> struct ServerResult {
    std::optional<Result> result;
    std::optional<QString> error;
    std::optional<qint64> statusCode;

    // readResult is called only for a present, non-null "result".
    template <typename Reader> static ServerResult fromJson(const QJsonObject& json, Reader readResult)
    {
        ServerResult envelope;
        const QJsonValue result = json.value(QLatin1StringView("result"));
        if (!result.isUndefined() && !result.isNull())
            envelope.result = readResult(result);
        envelope.error = wire::optionalString(json, QLatin1StringView("error"));
        envelope.statusCode = wire::optionalInteger(json, QLatin1StringView("statusCode"));
        return envelope;
    }
};
