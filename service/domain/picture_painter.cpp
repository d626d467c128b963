#include "picture_painter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

QColor colourOf(const QString& seed)
{
    const QByteArray digest = QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Md5);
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

} // namespace

QByteArray PicturePainter::cover(const QString& title, const QString& levelName)
{
    QImage image(480, 640, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = colourOf(title);
    QLinearGradient background(0, 0, 0, image.height());
    background.setColorAt(0, base.lighter(130));
    background.setColorAt(1, base.darker(160));
    painter.fillRect(image.rect(), background);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawEllipse(QPoint(380, 120), 170, 170);
    painter.drawEllipse(QPoint(60, 560), 120, 120);

    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(32, 32, 96, 52), 26, 26);
    painter.setPen(base.darker(160));
    painter.setFont(boldFont(28));
    painter.drawText(QRect(32, 32, 96, 52), Qt::AlignCenter, levelName);

    painter.setPen(Qt::white);
    painter.setFont(boldFont(44));
    painter.drawText(QRect(40, 260, 400, 340), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, title);
    painter.end();
    return png(image);
}

QByteArray PicturePainter::avatar(const QString& name, const QString& colourSeed)
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colourOf(colourSeed));
    painter.drawEllipse(image.rect());
    painter.setPen(Qt::white);
    painter.setFont(boldFont(120));
    painter.drawText(image.rect(), Qt::AlignCenter, name.left(1).toUpper());
    painter.end();
    return png(image);
}
