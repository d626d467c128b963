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

// Lets QML read the session's prices as an array of { caption, feature, cost }.
struct FeatureCostForeign {
    Q_GADGET
    QML_FOREIGN(FeatureCost)
    QML_VALUE_TYPE(featureCost)
};
struct FeatureCostList {
    Q_GADGET
    QML_FOREIGN(QList<FeatureCost>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(FeatureCost)
};
