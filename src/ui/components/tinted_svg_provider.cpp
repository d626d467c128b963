#include "tinted_svg_provider.h"

#include <QPainter>
#include <QSvgRenderer>

TintedSvgProvider::TintedSvgProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage TintedSvgProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QString name = id.section(u'/', 0, 0);
    const QString tint = id.section(u'/', 1, 1);
    QSvgRenderer renderer(QStringLiteral(":/qt/qml/Quillora/assets/images/%1.svg").arg(name));
    if (!renderer.isValid())
        return {};

    const QSize drawn = requestedSize.isValid() ? requestedSize : renderer.defaultSize();
    QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    if (!tint.isEmpty()) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), QColor(u'#' + tint));
    }
    painter.end();
    if (size)
        *size = drawn;
    return image;
}
