/*
 * Drives a TitlesBloc through loading, recreating and generating against a scripted service, and
 * checks the sequence of states it goes through. init builds the service and the repositories, and
 * holder() then makes the bloc together with a log of its states. Answers are scripted before the
 * operation that asks for them starts. An operation logs two states, one as it starts and one as
 * it ends, so the tests wait for a count and then read the states by index. The service's list of
 * requests and the story cache show what was sent and what was kept.
 */
#include "data/settings_repo.h"
#include "data/stories_repo.h"
#include "data/user_repo.h"
#include "support/cached_stories.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/state_log.h"
#include "support/test_runner.h"
#include "ui/titles/titles_bloc.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::await;
using testsupport::envelope;
using testsupport::ScriptedAnswer;
using testsupport::SessionAnswer;

namespace {

const QByteArray titlesPath = "/api/settings/titles";
const QByteArray recreatePath = "/api/settings/titles/recreate";
const QByteArray createPublicPath = "/api/stories/createPublic";

// The text goes into the envelope as it stands, so a test can also pass a bare string where a list
// belongs and get an answer with status 200 whose content is wrong.
ScriptedAnswer titlesAnswer(const QByteArray& titles)
{
    return { .status = 200, .body = envelope(titles) };
}

// The tests generate at levels 0, 1, 3 and 5 and get this same story back; its own level is not
// compared with the one asked for.
const QByteArray storyJson = R"({"id":"p1","title":"Made","level":5,"image":"","paragraphs":[],"verbs":[],)"
                             R"("adjectives":[],"isPrivate":false,"isRead":false})";

} // namespace

// The titles: each operation with its own busy flag, the generation that reloads the titles, failures that keep the
// list, and a holder gone in mid-request.
class TitlesBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void loadAndRecreate_data();
    void loadAndRecreate();
    void generationSendsLevelAndLanguageThenReloads();
    void failedGeneration_data();
    void failedGeneration();
    void generationAndRecreationRunSideBySide();
    void destroyedMidRequestDropsTheResult_data();
    void destroyedMidRequestDropsTheResult();

private:
    // Looks under es, the language init puts into the session. It is given the service as well,
    // and the tests count requests before they call it.
    QList<Story> cached() { return cachedStories(*m_stories, m_fixture->service, u"es"_s); }
    // A new holder; m_log records its states.
    std::unique_ptr<TitlesBloc> holder();

    // Declared ahead of the repositories made from it: members are destroyed in reverse order, so
    // it goes last even without cleanup.
    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
    std::unique_ptr<StoriesRepository> m_stories;
    std::unique_ptr<SettingsRepository> m_settings;
    // Held by the test and not by the bloc, so the states can still be counted after the bloc is
    // gone.
    std::unique_ptr<testsupport::StateLog<TitlesBloc>> m_log;
};

void TitlesBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
    m_stories = std::make_unique<StoriesRepository>(m_fixture->remote, QList<Story>());
    m_settings = std::make_unique<SettingsRepository>(m_fixture->remote);
    // The language set here is the one the generation test expects in its request body.
    m_fixture->service.enqueue(SessionAnswer().lang(u"es"_s).coins(5).admin().answer());
    await(m_user->startSession());
    // Forgets the session request, so that a test's count starts at zero and requests()[0] is its
    // own.
    m_fixture->service.clear();
}

void TitlesBlocTest::cleanup()
{
    // The repositories go before the fixture whose remote they were built with.
    m_log.reset();
    m_settings.reset();
    m_stories.reset();
    m_user.reset();
    m_fixture.reset();
}

// The log is attached before the bloc is handed out, so index 0 is the first change a test causes.
// Another call replaces the log, and with it the states recorded so far.
std::unique_ptr<TitlesBloc> TitlesBlocTest::holder()
{
    auto bloc = std::make_unique<TitlesBloc>(*m_settings, *m_stories, *m_user);
    m_log = std::make_unique<testsupport::StateLog<TitlesBloc>>(*bloc);
    return bloc;
}

void TitlesBlocTest::loadAndRecreate_data()
{
    QTest::addColumn<bool>("recreate");

    QTest::newRow("load") << false;
    QTest::newRow("recreation") << true;
}

// Runs one operation three times on the same bloc: a failure, a success, and an answer that cannot
// be used. The log keeps growing, so the runs own the indexes 0 and 1, 2 and 3, 4 and 5.
void TitlesBlocTest::loadAndRecreate()
{
    QFETCH(bool, recreate);
    // Picks the flag of the operation under test, so that the same checks serve both rows.
    const auto busy = [recreate](const TitlesState& state) { return recreate ? state.isRecreating : state.isLoading; };
    const QByteArray path = recreate ? recreatePath : titlesPath;
    const auto start = [recreate](TitlesBloc& bloc) { recreate ? bloc.recreateTitles() : bloc.loadTitles(); };

    // A failure first: the flag is set, no titles.
    auto bloc = holder();
    m_fixture->service.answer(recreate ? "POST" : "GET", path, { .status = 500 });
    start(*bloc);
    QVERIFY(m_log->waitFor(2));
    QVERIFY(busy(m_log->states()[0]) && !m_log->states()[0].isFailed);
    QCOMPARE(m_log->states()[0].view().showsProgress(), !recreate); // a recreation keeps its form in view
    QVERIFY(!busy(m_log->states()[1]) && m_log->states()[1].isFailed);
    // With no titles yet, the failure takes over the view. The third run ends with the same flag
    // set but has a list to show, and so offers no retry.
    QVERIFY(m_log->states()[1].view().showsRetry());

    // The next operation clears the flag as it starts; its titles arrive in the service's order.
    m_fixture->service.answer(recreate ? "POST" : "GET", path, titlesAnswer(R"(["Beta","Alpha"])"));
    start(*bloc);
    QVERIFY(m_log->waitFor(4));
    QVERIFY(busy(m_log->states()[2]) && !m_log->states()[2].isFailed);
    QCOMPARE(m_log->states()[3].titles, (QStringList { u"Beta"_s, u"Alpha"_s }));
    QVERIFY(!busy(m_log->states()[3]) && !m_log->states()[3].isFailed);
    QVERIFY(m_log->states()[3].view().showsContent() && !m_log->states()[3].view().showsEmpty());
    // The model is checked apart from the state's list: two titles, two rows.
    QCOMPARE(bloc->titles()->rowCount(), 2);

    // A failure, such as one text instead of a list, keeps the list.
    m_fixture->service.answer(recreate ? "POST" : "GET", path, titlesAnswer(R"("Gamma")"));
    // The status is 200 this time, so the failure comes from reading the body and not from the
    // request.
    start(*bloc);
    QVERIFY(m_log->waitFor(6));
    QVERIFY(m_log->states()[5].isFailed);
    QVERIFY(m_log->states()[5].view().showsContent() && !m_log->states()[5].view().showsRetry());
    QCOMPARE(m_log->states()[5].titles, (QStringList { u"Beta"_s, u"Alpha"_s }));
}

// One call makes two requests in turn, the creation and then the reload. The titles arrive in the
// same state that drops isGenerating, so a view does not see the generation finished with the old
// list.
void TitlesBlocTest::generationSendsLevelAndLanguageThenReloads()
{
    auto bloc = holder();
    m_fixture->service.answer("POST", createPublicPath, { .status = 200, .body = envelope(storyJson) });
    m_fixture->service.answer("GET", titlesPath, titlesAnswer(R"(["Left"])"));
    bloc->generateStory(5);
    QVERIFY(m_log->waitFor(2));

    QVERIFY(m_log->states()[0].isGenerating && !m_log->states()[0].isLoading);
    QCOMPARE(m_log->states()[1].isGenerating, false);
    QCOMPARE(m_log->states()[1].titles, QStringList { u"Left"_s });
    const auto& requests = m_fixture->service.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].path, createPublicPath);
    // The level is the argument of the call, while the language comes from the session.
    QCOMPARE(requests[0].body, R"({"level":5,"langCode":"es"})");
    QCOMPARE(requests[1].path, titlesPath);
    QCOMPARE(cached().size(), 1);
}

void TitlesBlocTest::failedGeneration_data()
{
    QTest::addColumn<int>("createStatus");
    QTest::addColumn<int>("reloadStatus");
    QTest::addColumn<int>("cachedStories");
    QTest::addColumn<int>("requests");

    // The refusal ends the generation: the reload would have succeeded, but it is not asked for,
    // which leaves one request and no story in the cache.
    QTest::newRow("story refused") << 403 << 200 << 0 << 1;
    // The story is already made when the reload fails, so it stays in the cache and both requests
    // count, although the generation is reported as failed.
    QTest::newRow("titles not reloaded") << 200 << 500 << 1 << 2;
}

void TitlesBlocTest::failedGeneration()
{
    QFETCH(int, createStatus);
    QFETCH(int, reloadStatus);
    QFETCH(int, cachedStories);
    QFETCH(int, requests);

    auto bloc = holder();
    // Gives the bloc a list to keep. This load takes the first two states, so the generation ends
    // with the fourth.
    m_fixture->service.answer("GET", titlesPath, titlesAnswer(R"(["Kept"])"));
    bloc->loadTitles();
    QVERIFY(m_log->waitFor(2));
    // Takes the load out of the record; the request counts in the data rows are for the generation
    // alone.
    m_fixture->service.clear();

    // Both answers carry usable bodies whatever their status, so a cached story or the title New
    // would show that a failing status had been overlooked.
    m_fixture->service.answer("POST", createPublicPath, { .status = createStatus, .body = envelope(storyJson) });
    m_fixture->service.answer("GET", titlesPath, { .status = reloadStatus, .body = envelope(R"(["New"])") });
    // Announced before the call that fails. Both rows expect the same text, whichever of the two
    // requests went wrong.
    testsupport::expectFailureLoggedOnce(u"generating a public story"_s);
    bloc->generateStory(0);
    QVERIFY(m_log->waitFor(4));
    QVERIFY(m_log->last().isFailed);
    QCOMPARE(m_log->last().isGenerating, false);
    QCOMPARE(m_log->last().titles, QStringList { u"Kept"_s });
    QCOMPARE(m_fixture->service.requests().size(), requests);
    QCOMPARE(cached().size(), cachedStories);
}

void TitlesBlocTest::generationAndRecreationRunSideBySide()
{
    auto bloc = holder();
    // The delay holds the creation open long enough for the recreation, started second, to end
    // first. The states then come as generating, both, generating, neither.
    m_fixture->service.answer(
        "POST", createPublicPath, { .status = 200, .body = envelope(storyJson), .delay = 200ms });
    m_fixture->service.answer("GET", titlesPath, titlesAnswer(R"(["After story"])"));
    m_fixture->service.answer("POST", recreatePath, titlesAnswer(R"(["Fresh"])"));
    bloc->generateStory(3);
    bloc->recreateTitles();
    QVERIFY(m_log->waitFor(4));

    QVERIFY(m_log->states()[1].isGenerating && m_log->states()[1].isRecreating);
    QVERIFY(m_log->states()[2].isGenerating && !m_log->states()[2].isRecreating); // the recreation is done first
    QCOMPARE(m_log->states()[2].titles, QStringList { u"Fresh"_s });
    QVERIFY(!m_log->states()[3].isGenerating);
    // The generation's reload comes last and replaces Fresh: the list follows the latest answer,
    // not the latest call.
    QCOMPARE(m_log->states()[3].titles, QStringList { u"After story"_s });
}

void TitlesBlocTest::destroyedMidRequestDropsTheResult_data()
{
    QTest::addColumn<int>("operation"); // 0 load, 1 recreation, 2 generation

    QTest::newRow("load") << 0;
    QTest::newRow("recreation") << 1;
    QTest::newRow("generation") << 2;
}

// Lets the bloc go out of scope with its request still open, then checks that the late answer
// changes nothing in the log.
void TitlesBlocTest::destroyedMidRequestDropsTheResult()
{
    QFETCH(int, operation);

    qsizetype before = 0;
    {
        auto bloc = holder();
        // The delay leaves time to destroy the bloc before the answer. The titles are scripted for
        // a generation too, so a reload sent after its end would be answered and counted.
        m_fixture->service.answer("GET", titlesPath, { .status = 200, .body = envelope("[]"), .delay = 100ms });
        m_fixture->service.answer("POST", recreatePath, { .status = 200, .body = envelope("[]"), .delay = 100ms });
        m_fixture->service.answer(
            "POST", createPublicPath, { .status = 200, .body = envelope(storyJson), .delay = 100ms });
        if (operation == 0)
            bloc->loadTitles();
        else if (operation == 1)
            bloc->recreateTitles();
        else
            bloc->generateStory(1);
        // Without this wait the bloc could be gone before its request had reached the service, and
        // the test would no longer be about an open request.
        QVERIFY(m_fixture->service.waitForRequests(1));
        before = m_log->size();
    }
    // Well past the delay of 100 ms, so a late result has had time to show itself.
    QTest::qWait(300);
    QCOMPARE(m_log->size(), before);
    // A generation made on the service still reaches the story cache; nothing more is asked.
    QCOMPARE(m_fixture->service.requests().size(), 1);
    QCOMPARE(cached().size(), operation == 2 ? 1 : 0);
}

QUILLORA_TEST_CLASS(TitlesBlocTest, Core);
#include "tst_titles_bloc.moc"
