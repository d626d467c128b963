#include "feature_gate.h"

#include "base/service_registry.h"
#include "data/app_feature.h"
#include "data/user_repo.h"

static_assert(int(AppFeature::privateStories) == FeatureGate::PrivateStories, "the two lists keep one order");

FeatureGate::FeatureGate(QObject* parent)
    : FeatureGate(containerDI().get<UserRepository>().session(), parent)
{
}

FeatureGate::FeatureGate(const UserSession& session, QObject* parent)
    : QObject(parent)
    , m_session(session)
{
    connect(&session, &UserSession::featuresChanged, this, &FeatureGate::isEnabledChanged);
    connect(&session, &UserSession::featureCostsChanged, this, &FeatureGate::costChanged);
    connect(&session, &UserSession::featureCostsChanged, this, &FeatureGate::canAffordChanged);
    connect(&session, &UserSession::coinsChanged, this, &FeatureGate::canAffordChanged);
}

void FeatureGate::setFeature(Feature feature)
{
    if (m_feature == feature)
        return;
    m_feature = feature;
    Q_EMIT featureChanged();
    Q_EMIT isEnabledChanged();
    Q_EMIT costChanged();
    Q_EMIT canAffordChanged();
}

bool FeatureGate::isEnabled() const
{
    return appfeature::isEnabled(AppFeature(m_feature), m_session);
}

qint64 FeatureGate::cost() const
{
    return appfeature::cost(AppFeature(m_feature), m_session);
}

bool FeatureGate::canAfford() const
{
    return m_session.coins() >= cost();
}
