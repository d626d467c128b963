#pragma once

#include <QObject>
#include <QtQmlIntegration>

class UserRepository;

// The paid-feature checks for screens, always read from the live session.
class FeatureGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Feature { Audio, Correction, Dictionary, WordLookup, PrivateStories };
    Q_ENUM(Feature)

    explicit FeatureGate(QObject* parent = nullptr); // with the registry's UserRepository
    FeatureGate(const UserRepository& session, QObject* parent = nullptr);

    Q_INVOKABLE bool isEnabled(FeatureGate::Feature feature) const;
    Q_INVOKABLE qint64 cost(FeatureGate::Feature feature) const;
    // The balance covers the price (always, for a free feature); the client never deducts coins itself.
    Q_INVOKABLE bool canAfford(FeatureGate::Feature feature) const;

private:
    const UserRepository& m_session;
};
