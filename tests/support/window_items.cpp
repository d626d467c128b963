/*
 * Finds, clicks and hit-tests items in a Qt Quick window for UI tests. Name lookups walk the item
 * tree depth first, parent before children. A click waits in settledPoint until the item's
 * position stops changing, then goes to its middle. The topmost search instead starts with the
 * children, from the highest z down.
 */
#include "window_items.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

namespace testsupport {

QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name && item->isVisible())
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QList<QQuickItem*> findItems(QQuickItem* item, const QString& name)
{
    QList<QQuickItem*> found;
    if (item->objectName() == name && item->isVisible())
        found.append(item);
    for (QQuickItem* child : item->childItems())
        found.append(findItems(child, name));
    return found;
}

QPoint settledPoint(QQuickItem* item, QPointF local)
{
    QPointF last(-1, -1);
    // Two equal readings 60 ms apart count as settled. An item that keeps moving is given up after
    // 100 rounds, about 6 seconds, and its latest position is returned.
    for (int i = 0; i < 100; ++i) {
        const QPointF now = item->mapToScene(local);
        if (now == last)
            return now.toPoint();
        last = now;
        QTest::qWait(60);
    }
    return last.toPoint();
}

void clickItem(QQuickWindow* window, QQuickItem* item)
{
    QTest::mouseClick(window, Qt::LeftButton, {}, settledPoint(item, { item->width() / 2, item->height() / 2 }));
}

namespace {

QQuickItem* topmostUnder(QQuickItem* item, QPointF scenePoint)
{
    // Opacity multiplies down the tree, so a fully transparent item hides its whole subtree.
    if (!item->isVisible() || item->opacity() == 0)
        return nullptr;
    // Later siblings of equal z are drawn above earlier ones.
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (QQuickItem* found = topmostUnder(*child, scenePoint))
            return found;
    }
    // Plain containers draw nothing of their own; skipping them lets the search go on to what lies
    // beneath.
    const bool paints = item->flags().testFlag(QQuickItem::ItemHasContents);
    return paints && item->contains(item->mapFromScene(scenePoint)) ? item : nullptr;
}

} // namespace

QQuickItem* topmostItemAt(QQuickWindow* window, QPointF scenePoint)
{
    return topmostUnder(window->contentItem(), scenePoint);
}

} // namespace testsupport
