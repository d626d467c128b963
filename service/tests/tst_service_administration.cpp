/*
 * Checks the administrator's endpoints over real HTTPS requests to a service with a fresh data
 * folder for each test, and for each row of a data-driven one. Before each run the administrator
 * is logged in, and that token serves both for the calls under test and for reading the service's
 * state. Tests of refused requests compare a snapshot taken before the call with one taken after
 * it, so a refusal that still changed something fails. The others read a value, change it through
 * one endpoint and look for the change through another.
 */
#include "support/service_harness.h"
#include "support/test_runner.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The JSON body that saving the settings expects. Features go out in the order given here, which
// matters to the test that the service puts them in its own order.
QJsonObject settingsBody(const QString& model, const QStringList& features)
{
    return { { u"model"_s, model }, { u"features"_s, QJsonArray::fromStringList(features) } };
}

QStringList textsOf(const QJsonArray& array)
{
    QStringList texts;
    // An element that is not a string becomes an empty text instead of being dropped, so the size
    // still equals the array's.
    for (const QJsonValue& text : array)
        texts.append(text.toString());
    return texts;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, and a slot
// ending in _data supplies the rows for the slot of the same name.
class ServiceAdministrationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_service.reset(); }

    void othersAreRefused_data();
    void othersAreRefused();
    void allUsersAreListedWithTheirCoins();
    void titlesAreDrawnAnew();
    void publicStoryUsesUpTheFirstTitle();
    void titlesAreRefilledWhenUsedUp();
    void settingsAreSavedAndKept();
    void badValuesAreRefusedAndChangeNothing_data();
    void badValuesAreRefusedAndChangeNothing();

private:
    // What an administration endpoint could change, as the administrator sees it.
    QByteArray snapshot();

    std::unique_ptr<ServiceHarness> m_service;
    // The token comes from the service made in the same init(), so the two are always replaced
    // together.
    QByteArray m_admin;
};

void ServiceAdministrationTest::init()
{
    m_service = std::make_unique<ServiceHarness>();
    m_admin = m_service->logIn(ServiceHarness::adminEmail);
}

QByteArray ServiceAdministrationTest::snapshot()
{
    QByteArray state;
    // The raw bodies are joined and compared as bytes, so a change of order or format in an answer
    // counts as well as a change of value. The requests must change nothing themselves, or two
    // snapshots in a row would differ.
    for (const QByteArray target : { "/api/analytics/all-users", "/api/settings/titles", "/api/settings",
             "/api/auth/coins/promo", "/api/stories/en", "/api/stories/es" })
        state += m_service->get(target, m_admin).body;
    return state;
}

void ServiceAdministrationTest::othersAreRefused_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");

    // The bodies hold values the service accepts from an administrator, such as level 1 or 500
    // coins, so a refusal comes from who is asking and not from what is asked.
    const QList<std::tuple<const char*, QByteArray, QByteArray, QByteArray>> endpoints {
        { "all users", "GET", "/api/analytics/all-users", {} },
        { "titles", "GET", "/api/settings/titles", {} },
        { "recreate titles", "POST", "/api/settings/titles/recreate", {} },
        { "public story", "POST", "/api/stories/createPublic", R"({"level":1,"langCode":"en"})" },
        { "story removal", "DELETE", "/api/stories/en/en-the-last-train", {} },
        { "promo codes", "GET", "/api/auth/coins/promo", {} },
        { "promo code", "POST", "/api/auth/coins/promo", R"({"numberOfCoins":500})" },
        { "settings", "GET", "/api/settings", {} },
        { "save settings", "POST", "/api/settings", R"({"model":"quill-pro","features":[]})" },
    };
    // Each endpoint gives two rows, so the nine make eighteen: a logged-in learner without the
    // rights, and a request without a token. Both expect the same 403.
    for (const auto& [name, method, target, body] : endpoints) {
        QTest::addRow("%s, learner", name) << true << method << target << body;
        QTest::addRow("%s, logged out", name) << false << method << target << body;
    }
}

void ServiceAdministrationTest::othersAreRefused()
{
    QFETCH(bool, loggedIn);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    // The log-in comes before the first snapshot because it adds the learner to the list of users,
    // which the snapshot contains.
    const QByteArray token = loggedIn ? m_service->logIn(u"anna@example.com"_s) : QByteArray();
    const QByteArray before = snapshot();

    // The refusal is the HTTP status itself, not a code inside the envelope of a 200 answer.
    QCOMPARE(m_service->call(method, target, token, body).status, 403);
    QCOMPARE(snapshot(), before);
}

void ServiceAdministrationTest::allUsersAreListedWithTheirCoins()
{
    // The dates below follow from these steps: the clock stands at 09:30:00 after init(), the
    // learner signs up 60 s later at 09:31:00, and comes back 3600 s after that, at 10:31:00.
    m_service->clock().advance(60s);
    const QByteArray learner = m_service->logIn(u"anna@example.com"_s);
    m_service->clock().advance(3600s);
    m_service->get("/api/auth/session", learner); // a return counts as the last log-in

    const Answer answer = m_service->get("/api/analytics/all-users", m_admin);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, "application/json; charset=utf-8");
    // This endpoint answers with a plain array, so the envelope helpers do not apply. The
    // administrator, logged in first by init(), is entry 0 and the learner entry 1.
    const QJsonArray users = answer.bareArray();
    QCOMPARE(users.size(), 2);
    const QJsonObject anna = users[1].toObject();
    QCOMPARE(anna[u"email"_s].toString(), u"anna@example.com"_s);
    QCOMPARE(anna[u"signedIn"_s].toString(), u"2024-05-01T09:31:00.000Z"_s);
    QCOMPARE(anna[u"lastTimeLogged"_s].toString(), u"2024-05-01T10:31:00.000Z"_s);
    QCOMPARE(anna[u"coins"_s].toInt(), 50);
    QCOMPARE(anna[u"platform"_s].toString(), u"macos"_s);
    // The 50 coins of a new account are recorded as an acquisition without a promo code. The
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(anna[u"coinAqusitions"_s].toArray(),
        (QJsonArray { QJsonObject { { u"date"_s, u"2024-05-01T09:31:00.000Z"_s }, { u"coins"_s, 50 },
            { u"promoCode"_s, QJsonValue::Null } } }));
}

void ServiceAdministrationTest::titlesAreDrawnAnew()
{
    const QStringList first = textsOf(m_service->get("/api/settings/titles", m_admin).resultArray());
    QCOMPARE(first.size(), 8);
    // A set drops duplicates, so a size of 8 again means that no title was drawn twice.
    QCOMPARE(QSet<QString>(first.cbegin(), first.cend()).size(), 8);

    const Answer recreated = m_service->call("POST", "/api/settings/titles/recreate", m_admin);
    QCOMPARE(recreated.statusCode(), 200);
    const QStringList second = textsOf(recreated.resultArray());
    QCOMPARE(second.size(), 8);
    // Reading the list again shows that the new titles were stored and not just returned.
    QCOMPARE(textsOf(m_service->get("/api/settings/titles", m_admin).resultArray()), second);
}

void ServiceAdministrationTest::publicStoryUsesUpTheFirstTitle()
{
    const QStringList titles = textsOf(m_service->get("/api/settings/titles", m_admin).resultArray());
    const Answer created
        = m_service->post("/api/stories/createPublic", m_admin, { { u"level"_s, 2 }, { u"langCode"_s, u"en"_s } });
    QCOMPARE(created.statusCode(), 200);
    const QJsonObject story = created.resultObject();
    QCOMPARE(story[u"title"_s].toString(), titles.first());
    QCOMPARE(story[u"level"_s].toInt(), 2);
    QCOMPARE(story[u"isPrivate"_s], QJsonValue(false));
    QCOMPARE(story[u"isRead"_s], QJsonValue(false));
    QVERIFY(!story[u"paragraphs"_s].toArray().isEmpty());

    // One title is gone from the front and the rest keep their order: of eight titles, the second
    // to the eighth remain.
    QCOMPARE(textsOf(m_service->get("/api/settings/titles", m_admin).resultArray()), titles.sliced(1));
    // Everyone sees a public story, at the end of the list.
    const QJsonArray learnerStories
        = m_service->get("/api/stories/en", m_service->logIn(u"anna@example.com"_s)).resultArray();
    QCOMPARE(learnerStories.last()[u"id"_s].toString(), story[u"id"_s].toString());
}

void ServiceAdministrationTest::titlesAreRefilledWhenUsedUp()
{
    // Eight stories use up the eight titles, and the ninth needs a refilled list. Taking one of
    // the eight new titles leaves the 7 expected below.
    for (int story = 0; story < 9; ++story) {
        const Answer created
            = m_service->post("/api/stories/createPublic", m_admin, { { u"level"_s, 0 }, { u"langCode"_s, u"es"_s } });
        QCOMPARE(created.statusCode(), 200);
        QVERIFY(!created.resultObject()[u"title"_s].toString().isEmpty());
    }
    QCOMPARE(m_service->get("/api/settings/titles", m_admin).resultArray().size(), 7);
}

void ServiceAdministrationTest::settingsAreSavedAndKept()
{
    const QJsonObject initial = m_service->get("/api/settings", m_admin).resultObject();
    QCOMPARE(initial[u"model"_s][u"current"_s].toString(), u"quill-lite"_s);
    QCOMPARE(initial[u"model"_s][u"models"_s].toArray().size(), 2);
    // A new service starts with its whole catalogue of features enabled.
    QCOMPARE(initial[u"features"_s][u"all"_s].toArray(), initial[u"features"_s][u"enabled"_s].toArray());

    const Answer saved
        = m_service->post("/api/settings", m_admin, settingsBody(u"quill-pro"_s, { u"correction"_s, u"audio"_s }));
    QCOMPARE(saved.statusCode(), 200);
    QCOMPARE(saved.resultObject()[u"model"_s][u"current"_s].toString(), u"quill-pro"_s);
    // Enabled features are reported in the catalogue's order.
    QCOMPARE(saved.resultObject()[u"features"_s][u"enabled"_s].toArray(), (QJsonArray { u"audio"_s, u"correction"_s }));

    // The restart keeps the data folder, so equal settings afterwards must have come from disk.
    // The administrator's token still works too, as the next request uses it.
    m_service->restart();
    QCOMPARE(m_service->get("/api/settings", m_admin).resultObject(), saved.resultObject());
    // The session endpoint answers without a token and reports the enabled features, so clients
    // that are not logged in see the change as well.
    QCOMPARE(m_service->get("/api/auth/session").resultObject()[u"features"_s].toArray(),
        (QJsonArray { u"audio"_s, u"correction"_s }));

    // An empty list is a valid choice that turns every feature off, not a missing value.
    QCOMPARE(m_service->post("/api/settings", m_admin, settingsBody(u"quill-lite"_s, {})).statusCode(), 200);
    QCOMPARE(m_service->get("/api/auth/session").resultObject()[u"features"_s].toArray(), QJsonArray());
}

void ServiceAdministrationTest::badValuesAreRefusedAndChangeNothing_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QJsonObject>("body");
    const QByteArray story = "/api/stories/createPublic";
    // Valid levels run from 0 to 5, for A1 to C2, so -1 and 6 are the nearest values outside on
    // either side.
    QTest::newRow("story, level below A1") << story << QJsonObject { { u"level"_s, -1 }, { u"langCode"_s, u"en"_s } };
    QTest::newRow("story, level above C2") << story << QJsonObject { { u"level"_s, 6 }, { u"langCode"_s, u"en"_s } };
    QTest::newRow("story, unknown language")
        << story << QJsonObject { { u"level"_s, 1 }, { u"langCode"_s, u"fr"_s } };
    const QByteArray settings = "/api/settings";
    QTest::newRow("settings, unknown model") << settings << settingsBody(u"gpt-99"_s, { u"audio"_s });
    // The model and the first feature are valid here. One unknown feature must refuse the whole
    // body, with neither the model nor the valid feature saved.
    QTest::newRow("settings, unknown feature")
        << settings << settingsBody(u"quill-pro"_s, { u"audio"_s, u"word_lookup"_s });
}

void ServiceAdministrationTest::badValuesAreRefusedAndChangeNothing()
{
    QFETCH(QByteArray, target);
    QFETCH(QJsonObject, body);
    const QByteArray before = snapshot();
    const Answer answer = m_service->post(target, m_admin, body);
    // Bad values are reported in the envelope with a message, unlike missing rights, which show in
    // the HTTP status.
    QCOMPARE(answer.statusCode(), 400);
    QVERIFY(!answer.error().isEmpty());
    // The snapshot covers the titles, so a refused story must not have used one up.
    QCOMPARE(snapshot(), before);
}

QUILLORA_TEST_CLASS(ServiceAdministrationTest, Gui);
#include "tst_service_administration.moc"
