#pragma once

#include <QQuickImageProvider>

// The application's SVG assets, drawn at the size asked for. Id "coin" draws the asset as it is;
// "coin/ffc107" replaces every colour of it by that one, keeping its shape.
class TintedSvgProvider : public QQuickImageProvider {
public:
    TintedSvgProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
