#pragma once

#include <QObject>
#include <QtQmlIntegration>

class UserSession;

// One paid feature as the live session sees it: switched on or off, its price, and whether the balance covers it.
// The properties follow the session, so a balance refresh anywhere updates every gate at once.
class FeatureGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Feature feature READ feature WRITE setFeature NOTIFY featureChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(int cost READ costForQml NOTIFY costChanged) // QML has no 64-bit integer type
    Q_PROPERTY(bool canAfford READ canAfford NOTIFY canAffordChanged)

public:
    // The order of AppFeature.
    enum Feature { Audio, Correction, Dictionary, WordLookup, PrivateStories };
    Q_ENUM(Feature)

    explicit FeatureGate(QObject* parent = nullptr); // with the registry's session
    explicit FeatureGate(const UserSession& session, QObject* parent = nullptr);

    Feature feature() const { return m_feature; }
    void setFeature(Feature feature);

    bool isEnabled() const;
    qint64 cost() const;
    // The balance covers the price (always, for a free feature); the client never deducts coins itself.
    bool canAfford() const;

Q_SIGNALS:
    void featureChanged();
    void isEnabledChanged();
    void costChanged();
    void canAffordChanged();

private:
    int costForQml() const { return int(cost()); }

    const UserSession& m_session;
    Feature m_feature = Audio;
};
