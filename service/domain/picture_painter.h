#pragma once

#include <QByteArray>
#include <QString>

// Draws the pictures the service hands out, as PNG: story covers and user avatars. Shapes and colours come from a
// hash of a seed, so a picture looks the same every time.
class PicturePainter {
public:
    // Artwork without any text, 480×640: the client lays the story's title and level over it.
    static QByteArray cover(const QString& seed);
    static QByteArray avatar(const QString& name, const QString& colourSeed);
};
