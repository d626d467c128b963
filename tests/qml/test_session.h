#pragma once

#include "support/fake_service.h"
#include "ui/components/story_value.h"

#include <QObject>
#include <QTemporaryDir>
#include <QtQmlIntegration>

// Gives QML tests a started session with the balance and prices they need, from a scripted service.
class TestSession : public QObject {
    Q_OBJECT

public:
    explicit TestSession(QObject* parent = nullptr);

    // Starts a session with this balance and a "word-lookup" price (none when cost < 0);
    // later balance refreshes answer the same balance.
    Q_INVOKABLE void start(int coins, int wordLookupCost);
    // Whether the service accepts the promo codes redeemed from now on.
    Q_INVOKABLE void acceptCodes(bool accept, int newBalance);
    // Answers the session from now on as SessionAnswer does, changed by the fields given: loggedIn, email, name,
    // langs (codes, or { code, name }), coins, features, costs ({ feature: cost }), admin, macOsVersion, macOsDmgUrl.
    Q_INVOKABLE void answerSession(const QVariantMap& fields);
    // Answers every request of this method and path with this status and body from now on, after a delay.
    Q_INVOKABLE void answer(
        const QString& method, const QString& path, int status, const QString& body, int delayMs = 0);
    // Starts a session with whatever the service answers for it now; stores the language code first.
    Q_INVOKABLE void startSession(const QString& langCode);
    Q_INVOKABLE QString storedToken() const;
    Q_INVOKABLE QString storedLangCode() const;
    // How many requests of this method and path the service has received.
    Q_INVOKABLE int requestCount(const QString& method, const QString& path) const;
    // A story as the stories screen hands it to the reader, read from its wire JSON.
    Q_INVOKABLE StoryValue storyValue(const QVariantMap& json) const;
    // A story as the stories screen hands it to the reader: two paragraphs, one verb, one adjective.
    Q_INVOKABLE StoryValue readerStory(const QString& id, bool isRead) const;

private:
    QTemporaryDir m_directory;
    testsupport::FakeService m_service;
};
