#include "keyboard_focus.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QQmlEngine>

namespace {

// Margin kept between a scrolled-to item and the view's edge, so that its focus ring shows too.
constexpr qreal ringMargin = 6;

// The content position that shows [start, start + length) in a view of that size, moving as little as possible. An
// item larger than the view (a story's text) already in view stays where the reader is.
qreal nearestPosition(qreal position, qreal viewSize, qreal start, qreal length)
{
    const bool largerThanView = length + 2 * ringMargin >= viewSize;
    if (largerThanView && start < position + viewSize && start + length > position)
        return position;
    if (largerThanView || start - ringMargin < position)
        return start - ringMargin;
    if (start + length + ringMargin > position + viewSize)
        return start + length + ringMargin - viewSize;
    return position;
}

// Keeps a content position within the view's bounds.
qreal bounded(qreal position, qreal origin, qreal contentSize, qreal viewSize)
{
    return std::max(origin, std::min(position, origin + contentSize - viewSize));
}

void scrollFlickable(QQuickItem& flickable, QQuickItem& item)
{
    auto* content = flickable.property("contentItem").value<QQuickItem*>();
    if (!content)
        return;
    // A view whose current item stays in a fixed range: the item's delegate becomes current.
    constexpr int strictlyEnforceRange = 2;
    if (flickable.inherits("QQuickItemView")
        && flickable.property("highlightRangeMode").toInt() == strictlyEnforceRange) {
        const QPointF centre = item.mapToItem(content, QPointF(item.width() / 2, item.height() / 2));
        int index = -1;
        QMetaObject::invokeMethod(
            &flickable, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, centre.x()), Q_ARG(qreal, centre.y()));
        if (index >= 0)
            flickable.setProperty("currentIndex", index);
        return;
    }
    const QRectF area = item.mapRectToItem(content, QRectF(0, 0, item.width(), item.height()));
    const qreal x = flickable.property("contentX").toReal();
    const qreal y = flickable.property("contentY").toReal();
    const qreal newX = bounded(nearestPosition(x, flickable.width(), area.x(), area.width()),
        flickable.property("originX").toReal(), flickable.property("contentWidth").toReal(), flickable.width());
    const qreal newY = bounded(nearestPosition(y, flickable.height(), area.y(), area.height()),
        flickable.property("originY").toReal(), flickable.property("contentHeight").toReal(), flickable.height());
    if (!qFuzzyCompare(newX, x) && flickable.property("contentWidth").toReal() > flickable.width())
        flickable.setProperty("contentX", newX);
    if (!qFuzzyCompare(newY, y) && flickable.property("contentHeight").toReal() > flickable.height())
        flickable.setProperty("contentY", newY);
}

} // namespace

void scrollIntoView(QQuickItem& item)
{
    // Innermost first: an outer view then shows the part the inner one scrolled to.
    for (QQuickItem* ancestor = item.parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (ancestor->inherits("QQuickFlickable"))
            scrollFlickable(*ancestor, item);
    }
}

KeyboardFocus::KeyboardFocus(QObject* parent)
    : QObject(parent)
{
}

KeyboardFocus& KeyboardFocus::install(QCoreApplication& application)
{
    if (auto* installed = application.findChild<KeyboardFocus*>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    auto* focus = new KeyboardFocus(&application);
    application.installEventFilter(focus);
    return *focus;
}

KeyboardFocus* KeyboardFocus::create(QQmlEngine*, QJSEngine*)
{
    KeyboardFocus* focus = &install(*QCoreApplication::instance());
    QJSEngine::setObjectOwnership(focus, QJSEngine::CppOwnership);
    return focus;
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn)
        return false;
    auto* item = qobject_cast<QQuickItem*>(watched);
    if (!item)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        m_keyboardMode = true;
        break;
    case Qt::MouseFocusReason:
        m_keyboardMode = false;
        break;
    default:
        // Focus the code moves (a replaced button, a view's current item) keeps the way the user moves.
        break;
    }
    // Not rung: a whole screen or sheet taking the focus it hands on (a scope that Tab does not stop at, a popup).
    const bool wholeScreen = reason == Qt::PopupFocusReason
        || (item->flags().testFlag(QQuickItem::ItemIsFocusScope) && !item->activeFocusOnTab());
    setItem(m_keyboardMode && !wholeScreen ? item : nullptr);
    if (m_keyboardMode)
        scrollIntoView(*item);
    return false;
}

void KeyboardFocus::setItem(QQuickItem* item)
{
    if (m_item == item)
        return;
    disconnect(m_itemDestroyed);
    m_item = item;
    if (item)
        m_itemDestroyed = connect(item, &QObject::destroyed, this, &KeyboardFocus::itemChanged);
    Q_EMIT itemChanged();
}
