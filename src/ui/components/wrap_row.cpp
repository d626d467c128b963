#include "wrap_row.h"

#include <algorithm>

WrapRow::WrapRow(QQuickItem* parent)
    : QQuickItem(parent)
{
}

void WrapRow::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(m_spacing, spacing))
        return;
    m_spacing = spacing;
    polish();
    Q_EMIT spacingChanged();
}

void WrapRow::setLineSpacing(qreal spacing)
{
    if (qFuzzyCompare(m_lineSpacing, spacing))
        return;
    m_lineSpacing = spacing;
    polish();
    Q_EMIT lineSpacingChanged();
}

void WrapRow::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemChildAddedChange) {
        QQuickItem* child = data.item;
        connect(child, &QQuickItem::widthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::heightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void WrapRow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    if (newGeometry.width() != oldGeometry.width())
        polish();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}

void WrapRow::updatePolish()
{
    qreal x = 0;
    qreal y = 0;
    qreal lineHeight = 0;
    qreal widest = 0;
    bool lineStarted = false;
    for (QQuickItem* child : childItems()) {
        // Like Flow: what is hidden or has no size (a Repeater, say) takes no place.
        if (!child->isVisible() || child->width() <= 0 || child->height() <= 0)
            continue;
        if (lineStarted && widthValid() && x + child->width() > width()) {
            y += lineHeight + m_lineSpacing;
            x = 0;
            lineHeight = 0;
        }
        child->setPosition({ x, y });
        widest = std::max(widest, x + child->width());
        lineHeight = std::max(lineHeight, child->height());
        x += child->width() + m_spacing;
        lineStarted = true;
    }
    setImplicitSize(widest, lineStarted ? y + lineHeight : 0);
}
