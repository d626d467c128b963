#pragma once

#include <QObject>
#include <QtQmlIntegration>

// The system clipboard for screens, as plain text.
class Clipboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void setText(const QString& text);
    Q_INVOKABLE static QString text();
};
