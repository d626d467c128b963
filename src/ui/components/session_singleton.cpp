#include "session_singleton.h"

#include "base/service_registry.h"
#include "data/user_repo.h"

#include <QJSEngine>

UserSession* SessionSingleton::create(QQmlEngine*, QJSEngine*)
{
    UserSession* session = &containerDI().get<UserRepository>().session();
    QJSEngine::setObjectOwnership(session, QJSEngine::CppOwnership);
    return session;
}
