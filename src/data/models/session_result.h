#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>

// A language on offer.
struct Lang {
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    QString code;
    QString name;

    static Lang fromJson(const QJsonObject& json);
    friend bool operator==(const Lang&, const Lang&) = default;
};

// The price of one paid feature.
struct FeatureCost {
    Q_GADGET
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(QString feature MEMBER feature CONSTANT)
    Q_PROPERTY(qint64 cost MEMBER cost CONSTANT)

public:
    QString caption;
    QString feature;
    qint64 cost = 0;

    static FeatureCost fromJson(const QJsonObject& json);
    // The prices as QML takes a list of them.
    static QVariantList toVariantList(const QList<FeatureCost>& costs);
    friend bool operator==(const FeatureCost&, const FeatureCost&) = default;
};

// Who the user is and what the user may do, as the session start answers it.
struct SessionResult {
    bool isAuthValid = false;
    QString userEmail;
    QString userName;
    QString avatar;
    qint64 androidVersion = -1;
    QString androidApkUrl;
    qint64 macOsVersion = -1;
    QString macOsDmgUrl;
    QList<Lang> langs;
    qint64 coins = 0;
    QStringList features;
    QList<FeatureCost> featureCosts;
    bool isAdmin = false;

    static SessionResult fromJson(const QJsonObject& json);
};
