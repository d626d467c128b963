#include "feature_gate.h"

#include "base/service_registry.h"
#include "data/app_feature.h"
#include "data/user_repo.h"

static_assert(int(AppFeature::privateStories) == FeatureGate::PrivateStories, "the two lists keep one order");

FeatureGate::FeatureGate(QObject* parent)
    : FeatureGate(containerDI().get<UserRepository>(), parent)
{
}

FeatureGate::FeatureGate(const UserRepository& session, QObject* parent)
    : QObject(parent)
    , m_session(session)
{
}

bool FeatureGate::isEnabled(Feature feature) const
{
    return appfeature::isEnabled(AppFeature(feature), m_session);
}

qint64 FeatureGate::cost(Feature feature) const
{
    return appfeature::cost(AppFeature(feature), m_session);
}

bool FeatureGate::canAfford(Feature feature) const
{
    return m_session.coins() >= cost(feature);
}
