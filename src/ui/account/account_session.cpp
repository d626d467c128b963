/*
 * Reads the repository again on each call and keeps no copy, so QML has to call again to see a
 * change.
 */
#include "account_session.h"

#include "base/service_registry.h"
#include "data/user_repo.h"

AccountSession::AccountSession(QObject* parent)
    : QObject(parent)
    , m_session(containerDI().get<UserRepository>())
{
}

bool AccountSession::isAuthValid() const
{
    return m_session.isAuthValid();
}

QString AccountSession::avatar() const
{
    return m_session.avatar();
}
