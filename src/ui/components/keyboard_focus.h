#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>

class QQmlEngine;
class QJSEngine;

// Follows the keyboard focus of every Qt Quick window: the item that Tab, Backtab or a shortcut focused (and what
// the code focuses after it, until a mouse press; never a whole screen or sheet) is `item`, which the window's focus
// ring surrounds; each item focused from the keyboard is scrolled into view in every Flickable around it.
class KeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickItem* item READ item NOTIFY itemChanged)

public:
    // Filters the application's focus events from now on; installing again changes nothing.
    static KeyboardFocus& install(QCoreApplication& application);
    static KeyboardFocus* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    QQuickItem* item() const { return m_item; }

Q_SIGNALS:
    void itemChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Private, so that QML takes the application's one through create().
    explicit KeyboardFocus(QObject* parent);
    void setItem(QQuickItem* item);

    QPointer<QQuickItem> m_item;
    QMetaObject::Connection m_itemDestroyed;
    bool m_keyboardMode = false;
};

// Scrolls each Flickable around the item so that the item shows whole (as much of it as fits), nearest edge first;
// a view that keeps its current item in a fixed range (a carousel) is moved to the item's delegate instead.
void scrollIntoView(QQuickItem& item);
