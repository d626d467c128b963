#pragma once

#include <QString>

class UserSession;

// The paid features the service can switch on and off.
enum class AppFeature { audio, correction, dictionary, wordLookup, privateStories };

namespace appfeature {

// The feature's wire name in the session's "features" and in FeatureCost.feature.
QString value(AppFeature feature);
// The price of the first matching FeatureCost; 0 when the session names none.
qint64 cost(AppFeature feature, const UserSession& session);
bool isEnabled(AppFeature feature, const UserSession& session);

// The same, with the session of the service registry.
qint64 cost(AppFeature feature);
bool isEnabled(AppFeature feature);

} // namespace appfeature
