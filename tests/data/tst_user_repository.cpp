#include "data/app_feature.h"
#include "data/service_errors.h"
#include "data/user_repo.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/test_runner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::await;
using testsupport::envelope;
using testsupport::SessionAnswer;

namespace {

// A session answer with every field set; each test changes what it is about.
SessionAnswer session()
{
    return SessionAnswer()
        .userEmail(u"ann@example.com"_s)
        .userName(u"ann"_s)
        .avatar(u"https://a/ann.png"_s)
        .android(3, u"https://apk"_s)
        .macOsVersion(42)
        .macOsDmgUrl(u"https://dmg"_s)
        .langs({ { u"en"_s, u"EN"_s }, { u"es"_s, u"ES"_s } })
        .coins(50)
        .features({ u"audio"_s, u"word_lookup"_s, u"private_stories"_s })
        .cost(u"audio"_s, 3, u"Аудио"_s)
        .cost(u"audio"_s, 9, u"Снова"_s)
        .admin();
}

QByteArray answer(const QJsonObject& result)
{
    return envelope(QJsonDocument(result).toJson(QJsonDocument::Compact));
}

} // namespace

class UserRepositoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstRunStoresTheFirstLanguage();
    void storedLanguageStaysCurrent();
    void firstRunWithoutLanguagesFails();
    void failedStartKeepsEveryField_data();
    void failedStartKeepsEveryField();
    void currentLangFollowsTheStore();
    void changeLandStoresThenSets();
    void featuresAreGatedAndPriced();
    void verifyCodeTellsWhetherATokenCame();
    void coinCallsStoreTheBalance();

private:
    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
};

void UserRepositoryTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
}

void UserRepositoryTest::cleanup()
{
    m_user.reset();
    m_fixture.reset();
}

void UserRepositoryTest::firstRunStoresTheFirstLanguage()
{
    QCOMPARE(m_user->currentLangCode(), QString());
    QCOMPARE(m_user->macOsVersion(), -1);
    m_fixture->service.enqueue(session().answer());

    QCOMPARE(await(m_user->startSession()), true);
    QCOMPARE(m_fixture->service.requests().constFirst().target, "/api/auth/session");
    QCOMPARE(m_user->currentLangCode(), u"en");
    QCOMPARE(await(m_fixture->settings.getCurrentLandCode()), u"en");
    QCOMPARE(m_user->userEmail(), u"ann@example.com");
    QCOMPARE(m_user->userName(), u"ann");
    QCOMPARE(m_user->avatar(), u"https://a/ann.png");
    QCOMPARE(m_user->androidVersion(), 3);
    QCOMPARE(m_user->androidApkUrl(), u"https://apk");
    QCOMPARE(m_user->macOsVersion(), 42);
    QCOMPARE(m_user->macOsDmgUrl(), u"https://dmg");
    QCOMPARE(m_user->coins(), 50);
    QCOMPARE(m_user->langs().size(), 2);
    QCOMPARE(m_user->isAdmin(), true);
    QCOMPARE(await(m_user->getCurrentLang()), (Lang { u"en"_s, u"EN"_s }));
}

void UserRepositoryTest::storedLanguageStaysCurrent()
{
    await(m_fixture->settings.saveCurrentLandCode(u"es"_s));
    m_fixture->service.enqueue(session().answer());
    await(m_user->startSession());
    QCOMPARE(m_user->currentLangCode(), u"es");

    // A stored code that is not on offer stays current, but no language can be got for it.
    await(m_fixture->settings.saveCurrentLandCode(u"de"_s));
    m_fixture->service.enqueue(session().answer());
    await(m_user->startSession());
    QCOMPARE(m_user->currentLangCode(), u"de");
    QVERIFY_THROWS_EXCEPTION(LanguageError, await(m_user->getCurrentLang()));
}

void UserRepositoryTest::firstRunWithoutLanguagesFails()
{
    m_fixture->service.enqueue(session().langs({}).answer());
    QVERIFY_THROWS_EXCEPTION(LanguageError, await(m_user->startSession()));
    QCOMPARE(await(m_fixture->settings.getCurrentLandCode()), QString());
    QCOMPARE(m_user->isAuthValid(), false);
}

void UserRepositoryTest::failedStartKeepsEveryField_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QJsonObject withoutAvatar = session().json();
    withoutAvatar.remove(u"avatar"_s);
    QJsonObject other = session().lang(u"es"_s).json();
    other.insert(u"coins"_s, u"many"_s);
    QTest::newRow("HTTP 500") << 500 << session().envelope();
    QTest::newRow("envelope 401") << 200 << envelope("null", 401);
    QTest::newRow("no avatar") << 200 << answer(withoutAvatar);
    QTest::newRow("coins of the wrong type") << 200 << answer(other);
}

void UserRepositoryTest::failedStartKeepsEveryField()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    m_fixture->service.enqueue(session().answer());
    await(m_user->startSession());

    m_fixture->service.enqueue({ .status = status, .body = body });
    QVERIFY_THROWS_EXCEPTION(ServiceError, await(m_user->startSession()));
    QCOMPARE(m_user->isAuthValid(), true);
    QCOMPARE(m_user->avatar(), u"https://a/ann.png");
    QCOMPARE(m_user->coins(), 50);
    QCOMPARE(m_user->langs().size(), 2);
    QCOMPARE(m_user->currentLangCode(), u"en");
    QCOMPARE(m_user->features().size(), 3);
    QCOMPARE(m_user->isAdmin(), true);
}

void UserRepositoryTest::currentLangFollowsTheStore()
{
    m_fixture->service.enqueue(session().answer());
    await(m_user->startSession());
    // Read from the store, not from the field.
    await(m_fixture->settings.saveCurrentLandCode(u"es"_s));
    QCOMPARE(m_user->currentLangCode(), u"en");
    QCOMPARE(await(m_user->getCurrentLang()).code, u"es");
}

void UserRepositoryTest::changeLandStoresThenSets()
{
    await(m_user->changeLand(u"es"_s));
    QCOMPARE(m_user->currentLangCode(), u"es");
    QCOMPARE(await(m_fixture->settings.getCurrentLandCode()), u"es");
    QCOMPARE(
        await(SettingsDataSource(m_fixture->settingsFile(), m_fixture->credentialService).getCurrentLandCode()), u"es");
}

void UserRepositoryTest::featuresAreGatedAndPriced()
{
    m_fixture->service.enqueue(session().answer());
    await(m_user->startSession());

    struct Expectation {
        AppFeature feature;
        const char* wireName;
        bool enabled;
        qint64 cost;
    };
    const Expectation expectations[] {
        { AppFeature::audio, "audio", true, 3 }, // the first price entry counts
        { AppFeature::correction, "correction", false, 0 },
        { AppFeature::dictionary, "dictionary", false, 0 }, // no price entry costs nothing
        { AppFeature::wordLookup, "word-lookup", false, 0 }, // "word_lookup" is not its name
        { AppFeature::privateStories, "private_stories", true, 0 },
    };
    for (const Expectation& expected : expectations) {
        QCOMPARE(appfeature::value(expected.feature), QLatin1StringView(expected.wireName));
        QCOMPARE(appfeature::isEnabled(expected.feature, m_user->session()), expected.enabled);
        QCOMPARE(appfeature::cost(expected.feature, m_user->session()), expected.cost);
    }
}

void UserRepositoryTest::verifyCodeTellsWhetherATokenCame()
{
    m_fixture->service.enqueue({ .status = 200, .body = envelope(R"({"authKey":"new-token"})") });
    QCOMPARE(await(m_user->verifyCode(u"123456"_s, u"s"_s)), true);
    QCOMPARE(await(m_fixture->settings.getAuthToken()), u"new-token");

    m_fixture->service.enqueue({ .status = 200, .body = envelope(R"({"authKey":""})") });
    QCOMPARE(await(m_user->verifyCode(u"000000"_s, u"s"_s)), false);
    QCOMPARE(await(m_fixture->settings.getAuthToken()), QString());
}

void UserRepositoryTest::coinCallsStoreTheBalance()
{
    m_fixture->service.enqueue({ .status = 200, .body = envelope(R"({"coins":12})") });
    QCOMPARE(await(m_user->getCoins()), 12);
    QCOMPARE(m_user->coins(), 12);

    // Codes go out upper-cased, with full case mapping.
    m_fixture->service.enqueue({ .status = 200, .body = envelope(R"({"coins":112})") });
    QCOMPARE(await(m_user->addCoins(u"ab12straße"_s)), 112);
    QCOMPARE(m_fixture->service.requests().last().body, R"({"code":"AB12STRASSE"})");
    QCOMPARE(m_user->coins(), 112);

    // A refused code leaves the balance alone.
    m_fixture->service.enqueue({ .status = 200, .body = R"({"error":"Код не найден","statusCode":404})" });
    QVERIFY_THROWS_EXCEPTION(ServerExeption, await(m_user->addCoins(u"nope"_s)));
    QCOMPARE(m_user->coins(), 112);
}

QUILLORA_TEST_CLASS(UserRepositoryTest, Core);
#include "tst_user_repository.moc"
