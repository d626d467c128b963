#pragma once

#include <QJsonValue>
#include <QList>
#include <QtQmlIntegration>

// How the users table reads the loosely typed user records: every key optional, every value shown as text.

// A JSON value as plain text: a string unchanged, a number as decoded (12, 12.5), true/false; missing or null empty.
QString jsonText(const QJsonValue& value);

// The instant of an ISO 8601 date or date-time (a time without zone is local), in milliseconds since the epoch;
// 0, the epoch itself, for a missing, null, empty or unreadable value.
qint64 parseUserDate(const QJsonValue& value);

// One coin acquisition of a user, its values as texts.
class CoinAcquisition {
    Q_GADGET
    QML_VALUE_TYPE(coinAcquisition)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString coins MEMBER coins CONSTANT)
    Q_PROPERTY(QString promoCode MEMBER promoCode CONSTANT)

public:
    QString date;
    QString coins;
    QString promoCode;

    friend bool operator==(const CoinAcquisition&, const CoinAcquisition&) = default;
};

// Lets QML take a QList<CoinAcquisition> as an array.
struct CoinAcquisitionList {
    Q_GADGET
    QML_FOREIGN(QList<CoinAcquisition>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(CoinAcquisition)
};

// The coin acquisitions of a user's `coinAqusitions`; anything but an array gives none, and elements that are not
// objects are skipped. A missing or null promo code reads "-".
QList<CoinAcquisition> coinAcquisitions(const QJsonValue& value);
