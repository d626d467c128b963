/*
 * Runs the application's own repositories against a scripted fake service, so that QML tests
 * control what a session contains. The constructor wires the dependency container to the fake host
 * and to storage of its own. Some methods just replace scripted answers, while start() and
 * startSession() make the user repository begin a session from them. The stored values are read
 * back through the settings source registered in that container. Script an answer before the step
 * that requests it.
 */
#include "test_session.h"

#include "app/client_settings.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/settings_data_source.h"
#include "data/user_repo.h"
#include "support/await.h"
#include "support/session_answer.h"

#include <QUuid>

using testsupport::envelope;
using testsupport::SessionAnswer;

TestSession::TestSession(QObject* parent)
    : QObject(parent)
{
    // The directory and the service are members, constructed before this body runs, so the host,
    // the certificate file and the paths already exist here.
    ClientSettings settings;
    settings.serviceHost = m_service.host();
    settings.extraCaCertificates = QSslCertificate::fromPath(m_service.caFile());
    settings.settingsFile = m_directory.filePath(QStringLiteral("settings.ini"));
    settings.dataFolder = m_directory.filePath(QStringLiteral("data"));
    // A random UUID gives each instance its own credential name, so a token left by another run is
    // not picked up as this one's.
    settings.credentialService = QStringLiteral("QuilloraTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setupDi(settings);
}

void TestSession::start(int coins, int wordLookupCost)
{
    SessionAnswer session = SessionAnswer().coins(coins).features({ QStringLiteral("word-lookup") });
    // Zero is a price of its own and is sent; a negative cost leaves the feature enabled with no
    // price.
    if (wordLookupCost >= 0)
        session.cost(QStringLiteral("word-lookup"), wordLookupCost);
    m_service.answer("GET", "/api/auth/session", session.answer());
    // With coins = 20 the payload put into the envelope is {"coins":20}, the balance the session
    // states as well.
    m_service.answer("GET", "/api/auth/coins",
        { .status = 200, .body = envelope(R"({"coins":)" + QByteArray::number(coins) + '}') });
    testsupport::await(containerDI().get<UserRepository>().startSession());
}

void TestSession::answerSession(const QVariantMap& fields)
{
    SessionAnswer session;
    // The map iterates by sorted key, not in the order written in QML, so no branch may rely on
    // another field having been handled before it.
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        const QString& name = field.key();
        const QVariant& value = field.value();
        if (name == u"loggedIn") {
            session.loggedIn(value.toBool());
        } else if (name == u"email") {
            session.userEmail(value.toString());
        } else if (name == u"name") {
            session.userName(value.toString());
        } else if (name == u"langs") {
            QList<Lang> langs;
            for (const QVariant& lang : value.toList()) {
                const QVariantMap named = lang.toMap();
                // A plain "es" converts to an empty map, so the string itself is the code and the
                // name falls back to "ES". { code: "en", name: "English" } is taken as given.
                const QString code = named.isEmpty() ? lang.toString() : named.value(QStringLiteral("code")).toString();
                langs.append({ code, named.value(QStringLiteral("name"), code.toUpper()).toString() });
            }
            session.langs(langs);
        } else if (name == u"coins") {
            session.coins(value.toInt());
        } else if (name == u"features") {
            session.features(value.toStringList());
        } else if (name == u"costs") {
            const QVariantMap costs = value.toMap();
            for (auto cost = costs.cbegin(); cost != costs.cend(); ++cost)
                session.cost(cost.key(), cost.value().toInt());
        } else if (name == u"admin") {
            session.admin(value.toBool());
        } else if (name == u"macOsVersion") {
            session.macOsVersion(value.toLongLong());
        } else if (name == u"macOsDmgUrl") {
            session.macOsDmgUrl(value.toString());
        } else {
            qFatal("answerSession: no session field \"%s\"", qPrintable(name)); // a mistyped field fails at once
        }
    }
    // Replaces the scripted answer and no more: the application sees it at the next session
    // request, for example through startSession().
    m_service.answer("GET", "/api/auth/session", session.answer());
}

void TestSession::acceptCodes(bool accept, int newBalance)
{
    // Both outcomes come with HTTP status 200. A refusal is told by the body alone, through its
    // error text and statusCode 404, and newBalance is then ignored.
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
    // Method and path must match exactly, case included.
    return int(std::count_if(m_service.requests().cbegin(), m_service.requests().cend(),
        [&](const auto& request) { return request.method == method.toLatin1() && request.path == path.toLatin1(); }));
}

StoryValue TestSession::readerStory(const QString& id, bool isRead) const
{
    Story story;
    story.id = id;
    story.title = QStringLiteral("Title ") + id;
    // The outer list holds paragraphs, each with its list of lines: two lines in the first, one in
    // the second.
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
