#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>

class QQuickItem;
class QQuickWindow;

namespace testsupport {

// The first visible item of that name under the item (popups live in the window's overlay, also under it).
QQuickItem* findItem(QQuickItem* item, const QString& name);
QList<QQuickItem*> findItems(QQuickItem* item, const QString& name);
// The point of the item in the window once it has stopped moving (sheets and pages slide in).
QPoint settledPoint(QQuickItem* item, QPointF local);
void clickItem(QQuickWindow* window, QQuickItem* item);
// The item drawn on top at a point of the window: the deepest visible item there, in stacking order.
QQuickItem* topmostItemAt(QQuickWindow* window, QPointF scenePoint);

} // namespace testsupport
