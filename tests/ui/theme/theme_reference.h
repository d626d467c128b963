#pragma once

#include <QColor>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

extern const char themeReferenceFile[]; // theme_reference.json, from the build

// The reference values of the theme tests (theme_reference.json); empty when the file cannot be read.
inline QJsonObject readThemeReference()
{
    QFile file(QString::fromUtf8(themeReferenceFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A colour as the reference writes it: "#rrggbb".
inline QString hex(QRgb rgb)
{
    return QColor(rgb).name();
}
