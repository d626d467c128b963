#include "button_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

void ButtonKeys::install(QCoreApplication& application)
{
    if (application.findChild<ButtonKeys*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application.installEventFilter(new ButtonKeys(&application));
}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto* window = qobject_cast<QQuickWindow*>(watched);
    const QQuickItem* focused = window ? window->activeFocusItem() : nullptr;
    if (!focused || !focused->inherits("QQuickAbstractButton"))
        return false;
    // The same press and release as Space's, so the button shows it pressed and acts on the release.
    QKeyEvent space(key->type(), Qt::Key_Space, key->modifiers() & ~Qt::KeypadModifier, QStringLiteral(" "),
        key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(window, &space);
    // A key the button leaves goes on as it came.
    return space.isAccepted();
}
