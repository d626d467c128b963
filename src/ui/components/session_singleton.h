#pragma once

#include "data/user_session.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// Makes the registry's live session the QML singleton `Session`; the registry keeps owning it.
struct SessionSingleton {
    Q_GADGET
    QML_FOREIGN(UserSession)
    QML_NAMED_ELEMENT(Session)
    QML_SINGLETON

public:
    static UserSession* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
};
