/*
 * Hands QML the registry's own Appearance, marked as C++-owned so the engine never deletes it.
 */
#include "appearance_singleton.h"

#include "base/service_registry.h"

#include <QJSEngine>

Appearance* AppearanceSingleton::create(QQmlEngine*, QJSEngine*)
{
    auto* appearance = &containerDI().get<Appearance>();
    QJSEngine::setObjectOwnership(appearance, QJSEngine::CppOwnership);
    return appearance;
}
