#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

// A number of coins in words, with the noun's Russian plural form: "1 монета", "3 монеты", "5 монет", "11 монет".
QString coinCount(qint64 coins);

class CoinCount : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString text(qint64 coins) { return coinCount(coins); }
    // What a screen reader hears for a paid action: "Перевод, 2 монеты".
    Q_INVOKABLE static QString price(const QString& action, qint64 coins)
    {
        return action + QStringLiteral(", ") + coinCount(coins);
    }
};
