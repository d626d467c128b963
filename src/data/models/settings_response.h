/*
 * Holds the service's settings as plain values, filled by the fromJson readers and compared member
 * by member. Only ModelInfo is a gadget, so QML can read its properties but not the members of the
 * records around it.
 */
#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// A text-generation model on offer; QML reads its id and title.
struct ModelInfo {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    QString id;
    QString title;
    // Text as the service sent it, not parsed into a number.
    QString costContext;
    QString costCompletion;

    static ModelInfo fromJson(const QJsonObject& json);
    friend bool operator==(const ModelInfo&, const ModelInfo&) = default;
};

// Nothing ties current to models: it can be missing from the list, for instance when that model's
// record was refused.
struct ModelSettings {
    QString current;
    QList<ModelInfo> models;

    static ModelSettings fromJson(const QJsonObject& json);
    friend bool operator==(const ModelSettings&, const ModelSettings&) = default;
};

// Both lists keep the order received, and enabled is not checked to be a part of all.
struct FeaturesSettings {
    QStringList all;
    QStringList enabled;

    static FeaturesSettings fromJson(const QJsonObject& json);
    friend bool operator==(const FeaturesSettings&, const FeaturesSettings&) = default;
};

// The service's switches: the text-generation model and the features switched on.
struct SettingsResponse {
    ModelSettings model;
    FeaturesSettings features;

    static SettingsResponse fromJson(const QJsonObject& json);
    friend bool operator==(const SettingsResponse&, const SettingsResponse&) = default;
};
