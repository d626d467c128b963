#include "test_session.h"

#include "app/client_settings.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/settings_data_source.h"
#include "data/user_repo.h"
#include "support/await.h"

#include <QUuid>

using testsupport::envelope;

TestSession::TestSession(QObject* parent)
    : QObject(parent)
{
    ClientSettings settings;
    settings.serviceHost = m_service.host();
    settings.extraCaCertificates = QSslCertificate::fromPath(m_service.caFile());
    settings.settingsFile = m_directory.filePath(QStringLiteral("settings.ini"));
    settings.dataFolder = m_directory.filePath(QStringLiteral("data"));
    settings.credentialService = QStringLiteral("QuilloraTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setupDi(settings);
}

void TestSession::start(int coins, int wordLookupCost)
{
    const QByteArray costs = wordLookupCost < 0
        ? QByteArray()
        : R"({"caption":"Перевод слова","feature":"word-lookup","cost":)" + QByteArray::number(wordLookupCost) + '}';
    m_service.answer("GET", "/api/auth/session",
        { .status = 200,
            .body = envelope(R"({"isAuthValid":true,"userEmail":"a@b.c","userName":"a","avatar":"",)"
                             R"("androidApkUrl":"","androidVersion":0,"langs":[{"code":"en","name":"EN",)"
                             R"("isActive":true}],"coins":)"
                + QByteArray::number(coins) + R"(,"features":["word-lookup"],"featureCosts":[)" + costs
                + R"(],"isAdmin":false})") });
    m_service.answer("GET", "/api/auth/coins",
        { .status = 200, .body = envelope(R"({"coins":)" + QByteArray::number(coins) + '}') });
    testsupport::await(containerDI().get<UserRepository>().startSession());
}

void TestSession::acceptCodes(bool accept, int newBalance)
{
    m_service.answer("POST", "/api/auth/coins",
        { .status = 200,
            .body = accept ? envelope(R"({"coins":)" + QByteArray::number(newBalance) + '}')
                           : QByteArray(R"({"error":"Неизвестный код","statusCode":404})") });
}

void TestSession::answer(const QString& method, const QString& path, int status, const QString& body, int delayMs)
{
    m_service.answer(method.toLatin1(), path.toLatin1(),
        { .status = status, .body = body.toUtf8(), .delay = std::chrono::milliseconds(delayMs) });
}

void TestSession::startSession(const QString& langCode)
{
    testsupport::await(containerDI().get<SettingsDataSource>().saveCurrentLandCode(langCode));
    testsupport::await(containerDI().get<UserRepository>().startSession());
}

QString TestSession::storedToken() const
{
    return testsupport::await(containerDI().get<SettingsDataSource>().getAuthToken());
}

QString TestSession::storedLangCode() const
{
    return testsupport::await(containerDI().get<SettingsDataSource>().getCurrentLandCode());
}

int TestSession::requestCount(const QString& method, const QString& path) const
{
    return int(std::count_if(m_service.requests().cbegin(), m_service.requests().cend(),
        [&](const auto& request) { return request.method == method.toLatin1() && request.path == path.toLatin1(); }));
}

StoryValue TestSession::readerStory(const QString& id, bool isRead) const
{
    Story story;
    story.id = id;
    story.title = QStringLiteral("Title ") + id;
    story.paragraphs = { { { QStringLiteral("One."), QStringLiteral("Two.") } }, { { QStringLiteral("Three.") } } };
    story.verbs = { QStringLiteral("go") };
    story.adjectives = { QStringLiteral("big") };
    story.level = 1;
    story.isRead = isRead;
    return StoryValue(story);
}

StoryValue TestSession::storyValue(const QVariantMap& json) const
{
    return StoryValue(Story::fromJson(QJsonObject::fromVariantMap(json)));
}
