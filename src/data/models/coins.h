#pragma once

#include <QJsonObject>

// The user's coin balance after a call.
struct Coins {
    qint64 coins = 0;

    static Coins fromJson(const QJsonObject& json);
};
