/*
 * Paints covers and avatars into in-memory images and encodes them as PNG. A cover draws its
 * numbers from one SeedBytes passed through the sky, sun, bubbles and hills in turn, so adding,
 * removing or reordering a draw changes everything painted after it. The same order puts the
 * nearer things on top. An avatar takes just its hue from a hash.
 */
#include "picture_painter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int coverWidth = 480;
constexpr int coverHeight = 640;

// The bytes of a seed's digest, taken one after another to choose colours and places.
class SeedBytes {
public:
    explicit SeedBytes(const QString& seed)
        : m_digest(QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Sha256))
    {
    }

    // The next byte scaled to low … high.
    int next(int low, int high)
    {
        // The unsigned cast keeps bytes above 127 from turning negative. The index wraps after the
        // digest's 32 bytes, which a cover with more than three bubbles uses up.
        const int byte = static_cast<unsigned char>(m_digest[m_index++ % m_digest.size()]);
        // Byte 0 gives low and 255 gives high; with 90 … 390, byte 128 gives 90 + 150 = 240.
        // Multiplying before dividing keeps the integer division from losing the range.
        return low + byte * (high - low) / 255;
    }

private:
    QByteArray m_digest;
    qsizetype m_index = 0;
};

QColor colourOf(const QString& seed)
{
    const QByteArray digest = QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Md5);
    // Two bytes make a number up to 65535, reduced to a degree on the colour wheel: 0x12 and 0x34
    // give 4660, hence hue 340.
    const int hue = (static_cast<unsigned char>(digest[0]) << 8 | static_cast<unsigned char>(digest[1])) % 360;
    return QColor::fromHsl(hue, 140, 110);
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QFont boldFont(int pixelSize)
{
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

void paintSky(QPainter& painter, SeedBytes& bytes, int hue, int otherHue)
{
    QLinearGradient sky(bytes.next(0, coverWidth), 0, bytes.next(0, coverWidth), coverHeight);
    sky.setColorAt(0, QColor::fromHsl(hue, 150, 180));
    sky.setColorAt(1, QColor::fromHsl(otherHue, 120, 90));
    painter.fillRect(0, 0, coverWidth, coverHeight, sky);
}

// A sun or moon in the upper half, in a glow of its own colour.
void paintSun(QPainter& painter, SeedBytes& bytes, int hue)
{
    const QPointF centre(bytes.next(90, coverWidth - 90), bytes.next(90, 260));
    const int radius = bytes.next(36, 80);
    // The opposite hue, to stand out from the sky: 250 becomes 70.
    const QColor light = QColor::fromHsl((hue + 180) % 360, 200, 225);
    QRadialGradient glow(centre, radius * 2.5);
    glow.setColorAt(0, QColor(light.red(), light.green(), light.blue(), 110));
    glow.setColorAt(1, Qt::transparent);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius * 2.5, radius * 2.5);
    painter.setBrush(light);
    painter.drawEllipse(centre, radius, radius);
}

// Pale bubbles scattered over the sky.
void paintBubbles(QPainter& painter, SeedBytes& bytes)
{
    const int count = bytes.next(3, 7);
    for (int index = 0; index < count; ++index) {
        const int radius = bytes.next(8, 60);
        painter.setBrush(QColor(255, 255, 255, bytes.next(20, 60)));
        painter.drawEllipse(QPointF(bytes.next(0, coverWidth), bytes.next(0, coverHeight / 2)), radius, radius);
    }
}

// Rolling hills, from the palest at the back to the darkest in front.
void paintHills(QPainter& painter, SeedBytes& bytes, int hue)
{
    constexpr int layers = 3;
    for (int layer = 0; layer < layers; ++layer) {
        // Baselines lie at 360, 450 and 540; y grows downwards, so each later layer sits lower and
        // covers the foot of the one before.
        const int baseline = 360 + layer * 90;
        QPainterPath hill(QPointF(0, baseline + bytes.next(-50, 50)));
        // The control points reach 140 up but only 60 down, which favours crests over hollows.
        hill.cubicTo(QPointF(coverWidth / 3.0, baseline + bytes.next(-140, 60)),
            QPointF(coverWidth * 2 / 3.0, baseline + bytes.next(-140, 60)),
            QPointF(coverWidth, baseline + bytes.next(-50, 50)));
        // Runs down to the bottom corners so that the fill reaches the picture's edge.
        hill.lineTo(coverWidth, coverHeight);
        hill.lineTo(0, coverHeight);
        hill.closeSubpath();
        painter.setBrush(QColor::fromHsl((hue + layer * 12) % 360, 80, 130 - layer * 35));
        painter.drawPath(hill);
    }
}

} // namespace

QByteArray PicturePainter::cover(const QString& seed)
{
    SeedBytes bytes(seed);
    const int hue = bytes.next(0, 359);
    // At least 30 and at most 120 degrees away from the first hue, wrapping round: 300 + 90
    // becomes 30.
    const int otherHue = (hue + bytes.next(30, 120)) % 360;
    // A new QImage holds undefined pixels; no fill is needed because the sky covers the whole area
    // first.
    QImage image(coverWidth, coverHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    paintSky(painter, bytes, hue, otherHue);
    paintSun(painter, bytes, hue);
    paintBubbles(painter, bytes);
    paintHills(painter, bytes, otherHue);
    // Painting must end before the image is encoded.
    painter.end();
    return png(image);
}

QByteArray PicturePainter::avatar(const QString& name, const QString& colourSeed)
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    // Clears the undefined pixels, leaving the corners outside the disc transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colourOf(colourSeed));
    painter.drawEllipse(image.rect());
    // Text is drawn with the pen, which was off so that the disc had no outline. An empty name
    // leaves a plain disc.
    painter.setPen(Qt::white);
    painter.setFont(boldFont(120));
    painter.drawText(image.rect(), Qt::AlignCenter, name.left(1).toUpper());
    painter.end();
    return png(image);
}
