#pragma once

#include "ui/theme/appearance.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// Makes the registry's appearance the QML singleton `Appearance`; the registry keeps owning it.
struct AppearanceSingleton {
    Q_GADGET
    QML_FOREIGN(Appearance)
    QML_NAMED_ELEMENT(Appearance)
    QML_SINGLETON

public:
    static Appearance* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
};
