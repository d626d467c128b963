/*
 * Answers whether a feature is switched on and what it costs by comparing its wire name with the
 * lists in a user session. The overloads without a session take it from the registered
 * UserRepository, and the process ends with a fatal error when none is registered.
 */
#include "app_feature.h"

#include "base/service_registry.h"
#include "user_repo.h"

using namespace Qt::StringLiterals;

namespace appfeature {

// Names are compared exactly, so the hyphen in word-lookup and the underscore in private_stories
// matter.
QString value(AppFeature feature)
{
    switch (feature) {
    case AppFeature::audio:
        return u"audio"_s;
    case AppFeature::correction:
        return u"correction"_s;
    case AppFeature::dictionary:
        return u"dictionary"_s;
    case AppFeature::wordLookup:
        return u"word-lookup"_s;
    case AppFeature::privateStories:
        return u"private_stories"_s;
    }
    Q_UNREACHABLE();
    return {};
}

qint64 cost(AppFeature feature, const UserSession& session)
{
    const QString name = value(feature);
    for (const FeatureCost& price : session.featureCosts()) {
        if (price.feature == name)
            return price.cost;
    }
    // Zero also results from a listed price of zero, so callers can't tell the two apart.
    return 0;
}

bool isEnabled(AppFeature feature, const UserSession& session)
{
    return session.features().contains(value(feature));
}

qint64 cost(AppFeature feature)
{
    return cost(feature, containerDI().get<UserRepository>().session());
}

bool isEnabled(AppFeature feature)
{
    return isEnabled(feature, containerDI().get<UserRepository>().session());
}

} // namespace appfeature
