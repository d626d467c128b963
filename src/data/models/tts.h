#pragma once

#include <QJsonObject>
#include <QString>

// Where the synthesised speech can be fetched.
struct TtsResult {
    QString audioUrl;

    static TtsResult fromJson(const QJsonObject& json);
};
