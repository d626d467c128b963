/*
 * Pairs a code's text with a coin count that is zero until read.
 */
#pragma once

#include <QJsonObject>
#include <QString>

struct PromoCode {
    QString promoCode;
    qint64 numberOfCoins = 0;

    static PromoCode fromJson(const QJsonObject& json);
    friend bool operator==(const PromoCode&, const PromoCode&) = default;
};
