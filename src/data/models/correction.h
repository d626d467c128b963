#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The service's check of a text: the corrected text, its remarks and a translation.
struct CorrectionResult {
    QString text;
    QStringList tips;
    QString translation;

    static CorrectionResult fromJson(const QJsonObject& json);
    friend bool operator==(const CorrectionResult&, const CorrectionResult&) = default;
};
