#pragma once

#include <QByteArray>
#include <QString>

// Draws the pictures the service hands out, as PNG: story covers and user avatars. The colours come from a hash
// of the text, so a picture looks the same every time.
class PicturePainter {
public:
    static QByteArray cover(const QString& title, const QString& levelName);
    static QByteArray avatar(const QString& name, const QString& colourSeed);
};
