/*
 * Runs a StoryReaderBloc against a scripted service and checks three things: the states it emits,
 * the collected words shown at each of those states, and the requests that reach the service.
 * Before each test, init() builds a fresh fixture with a user and a stories repository and starts
 * a session. A test then scripts its answers, sends an event and waits until m_log holds the
 * expected number of states. m_shownWords grows in step with m_log, so the same index in both
 * means the same moment. The fixed waits after the last expected state leave time for a surplus
 * state or request to show up.
 */
#include "data/stories_repo.h"
#include "data/user_repo.h"
#include "support/cached_stories.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/state_log.h"
#include "support/test_runner.h"
#include "ui/components/example_value.h"
#include "ui/reader/story_reader_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::await;
using testsupport::envelope;
using testsupport::ScriptedAnswer;
using testsupport::SessionAnswer;

// The data tables below use these two types as columns, and QTest stores a column's cells by
// metatype.
Q_DECLARE_METATYPE(testsupport::ScriptedAnswer)
Q_DECLARE_METATYPE(StoryReaderEvent)

namespace {

// The word fills three places: wordJson("went", "go") gives the word "went", the translation
// "t-went", the example "ex went" and the infinitive "go". Nothing is escaped, so a quote or a
// backslash in an argument would break the JSON.
QByteArray wordJson(const QString& word, const QString& infinitive = {})
{
    return u"{\"word\":\"%1\",\"translations\":[\"t-%1\"],\"examples\":[{\"translation\":\"tr\",\"text\":\"ex %1\"}],"
           "\"infinitive\":\"%2\",\"singleForm\":\"\",\"isUsedInStory\":false}"_s.arg(word, infinitive)
               .toUtf8();
}

// An empty list gives the payload "[]", a successful answer without words, which is not the same
// as a failed one.
ScriptedAnswer wordsAnswer(const QByteArrayList& words)
{
    return { .status = 200, .body = envelope('[' + words.join(',') + ']') };
}

// Equal arguments build equal stories, so a test can compare the bloc's whole story with
// story("s1", true) and thereby check that nothing but the mark has changed.
Story story(const QString& id, bool isRead)
{
    Story story;
    story.id = id;
    story.title = u"Title "_s + id;
    story.paragraphs = { { { u"One line."_s, u"Two line."_s } } };
    story.verbs = { u"go"_s };
    story.adjectives = { u"big"_s };
    story.level = 2;
    story.isRead = isRead;
    return story;
}

// Copies the words out in row order. The model goes on changing after a state is emitted, so a
// test that looks back needs this copy.
QStringList wordsIn(const CollectedWordListModel& model)
{
    QStringList words;
    for (int row = 0; row < model.rowCount(); ++row)
        words.append(model.data(model.index(row), CollectedWordListModel::WordRole).toString());
    return words;
}

// The path without its query: answers are scripted for it as it stands, and tests that compare a
// whole target append "?storyId=s1".
const QByteArray wordsPath = "/api/stories/en/words";

} // namespace

class StoryReaderBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void openingAnUnreadStoryDoesNothing();
    void openingAReadStoryLoadsItsWordsOnce();
    void failedFirstLoad_data();
    void failedFirstLoad();
    void markingReadShowsTheReadStoryThenItsWords();
    void markingUnreadKeepsTheOldWords();
    void failedMarkEndsBusyAndIsReported_data();
    void failedMarkEndsBusyAndIsReported();
    void removalReloadsTheWords();
    void removalWhileLoggedOutSendsNothing();
    void failedRemovalKeepsTheWords_data();
    void failedRemovalKeepsTheWords();
    void storyFromQmlIsTakenOnlyBeforeInit();
    void destroyedMidRequestDropsTheResult_data();
    void destroyedMidRequestDropsTheResult();

private:
    void startSession(bool isAuthValid);
    // A reader whose emitted states are recorded in m_log, and its shown words in m_shownWords.
    std::unique_ptr<StoryReaderBloc> reader(bool isRead);
    // Opens a read story and waits for its first words.
    std::unique_ptr<StoryReaderBloc> readerWithWords(const QByteArrayList& words);
    // Reads the mark held by the stories repository, which is separate from the mark in the bloc's
    // state.
    bool cachedMark(const QString& id) const;

    // The repositories are built on m_fixture->remote, so the fixture is declared first and
    // destroyed last.
    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
    std::unique_ptr<StoriesRepository> m_stories;
    std::unique_ptr<testsupport::StateLog<StoryReaderBloc>> m_log;
    QList<QStringList> m_shownWords; // the collected-words model at each state in m_log
};

void StoryReaderBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
    // The cache starts with "s1" unread whatever mark reader() is given. A test that needs both to
    // agree on a read story has to replace this repository before it makes the reader.
    m_stories = std::make_unique<StoriesRepository>(
        m_fixture->remote, QList<Story> { story(u"other"_s, false), story(u"s1"_s, false) });
    m_shownWords.clear();
    startSession(true);
}

// Takes things down in the reverse order of their dependence: the repositories go before the
// fixture whose remote they were given.
void StoryReaderBlocTest::cleanup()
{
    m_log.reset();
    m_stories.reset();
    m_user.reset();
    m_fixture.reset();
}

// Scripts the session's answer before asking for it, waits for the result, then clears the service
// so that the session request is not counted by the tests. It can be called again within a test to
// change the login.
void StoryReaderBlocTest::startSession(bool isAuthValid)
{
    m_fixture->service.enqueue(SessionAnswer().coins(5).loggedIn(isAuthValid).answer());
    await(m_user->startSession());
    m_fixture->service.clear();
}

// Does not call init(), so the log is in place before the first event and misses no state. The
// caller owns the bloc.
std::unique_ptr<StoryReaderBloc> StoryReaderBlocTest::reader(bool isRead)
{
    auto bloc = std::make_unique<StoryReaderBloc>(*m_stories, story(u"s1"_s, isRead), *m_user);
    m_log = std::make_unique<testsupport::StateLog<StoryReaderBloc>>(*bloc);
    // The raw pointer in the lambda is also the sender, so the connection ends with the bloc and
    // the lambda cannot run after it is gone.
    connect(bloc.get(), &BlocBase::stateChanged, this,
        [this, reader = bloc.get()] { m_shownWords.append(wordsIn(*reader->collectedWords())); });
    return bloc;
}

std::unique_ptr<StoryReaderBloc> StoryReaderBlocTest::readerWithWords(const QByteArrayList& words)
{
    auto bloc = reader(true);
    m_fixture->service.enqueue(wordsAnswer(words));
    bloc->init();
    // The two states are loading on and loading off. The QTRY macros leave a failed test by a
    // plain return, which does not fit a function that returns a value, so a timeout ends in
    // qFatal.
    if (!QTest::qWaitFor([this] { return m_log->size() == 2; }))
        qFatal("the first words never came");
    m_log = std::make_unique<testsupport::StateLog<StoryReaderBloc>>(*bloc); // the states from here on
    // The connection made in reader() stays, so emptying the list here keeps its indexes in line
    // with the new log.
    m_shownWords.clear();
    m_fixture->service.clear();
    return bloc;
}

bool StoryReaderBlocTest::cachedMark(const QString& id) const
{
    for (const Story& cached : cachedStories(*m_stories, m_fixture->service, u"en"_s)) {
        if (cached.id == id)
            return cached.isRead;
    }
    // qFatal does not return, so no value is needed after the loop.
    qFatal("story not cached");
}

void StoryReaderBlocTest::openingAnUnreadStoryDoesNothing()
{
    auto bloc = reader(false);
    bloc->init();
    // No state or request is expected that could be waited for, so a fixed time is given for a
    // stray one to arrive.
    QTest::qWait(100);
    QVERIFY(m_log->states().isEmpty());
    QVERIFY(m_fixture->service.requests().isEmpty());
    // The login and the language are in the state although no state was emitted.
    QCOMPARE(bloc->state().isAuthValid, true);
    QCOMPARE(bloc->state().langCode, u"en");
}

void StoryReaderBlocTest::openingAReadStoryLoadsItsWordsOnce()
{
    auto bloc = reader(true);
    m_fixture->service.enqueue(wordsAnswer({ wordJson(u"went"_s, u"go"_s), wordJson(u"cats"_s) }));
    bloc->init();
    QTRY_COMPARE(m_log->size(), 2);
    // QTRY_COMPARE stops as soon as the count is 2; the pause and the second comparison catch a
    // third state that comes late.
    QTest::qWait(50);
    QCOMPARE(m_log->size(), 2);

    QCOMPARE(m_log->states()[0].isWordsLoading, true);
    QVERIFY(m_shownWords[0].isEmpty());
    QCOMPARE(m_log->states()[1].isWordsLoading, false);
    // The extra parentheses keep the comma inside the braces from being read as a separator of
    // macro arguments.
    QCOMPARE(m_shownWords[1], (QStringList { u"went"_s, u"cats"_s }));
    QCOMPARE(m_log->states()[1].story, story(u"s1"_s, true));

    QCOMPARE(m_fixture->service.requests().size(), 1);
    const auto& request = m_fixture->service.requests().first();
    QCOMPARE(request.method, "GET");
    QCOMPARE(request.path, wordsPath);
    QCOMPARE(request.query, "storyId=s1");

    // What the screen reads: the headword, the translations and the examples.
    const CollectedWordListModel& shown = *bloc->collectedWords();
    const QModelIndex first = shown.index(0);
    QCOMPARE(shown.data(first, CollectedWordListModel::WordRole).toString(), u"went");
    // The shown word stays "went" while its headword is the infinitive "go" from the answer.
    QCOMPARE(shown.data(first, CollectedWordListModel::HeadwordRole).toString(), u"go");
    QCOMPARE(shown.data(first, CollectedWordListModel::TranslationsRole).toStringList(), QStringList { u"t-went"_s });
    const auto examples = shown.data(first, CollectedWordListModel::ExamplesRole).value<QList<ExampleValue>>();
    QCOMPARE(examples, (QList<ExampleValue> { { .text = u"ex went"_s, .translation = u"tr"_s } }));
}

void StoryReaderBlocTest::failedFirstLoad_data()
{
    QTest::addColumn<ScriptedAnswer>("answer");
    QTest::addColumn<bool>("reported");

    // A words request answered with another HTTP status counts as no words; the other failures end the
    // progress too (it never spins while the reader is open) and are reported.
    QTest::newRow("HTTP 500") << ScriptedAnswer { .status = 500 } << false;
    // The HTTP status is 200 here, so the failure can be seen only in the body's statusCode.
    QTest::newRow("service error") << ScriptedAnswer { .status = 200, .body = R"({"statusCode":404})" } << true;
    // The envelope is well formed, but its payload is an object where a list is expected.
    QTest::newRow("a word instead of a list") << ScriptedAnswer { .status = 200,
        .body = envelope(R"({"word":"a","translations":[],"examples":[],"infinitive":"","singleForm":"",)"
                         R"("isUsedInStory":false})") }
                                              << true;
}

void StoryReaderBlocTest::failedFirstLoad()
{
    QFETCH(ScriptedAnswer, answer);
    QFETCH(bool, reported);
    auto bloc = reader(true);
    QSignalSpy failures(bloc.get(), &StoryReaderBloc::failed);
    m_fixture->service.enqueue(answer);
    // A words request answered as none is logged by the repository, which answers so.
    testsupport::expectFailureLoggedOnce(
        reported ? u"fetching the story's words"_s : u"fetching the words (answered as none)"_s);
    bloc->init();
    QVERIFY(m_fixture->service.waitForRequests(1));
    // A request seen by the service does not mean that its answer has been handled, so the test
    // waits on before it looks at the states.
    QTest::qWait(100);
    // Success and failure give the same two states, loading on and loading off; only the failed
    // signal and the log tell the cases apart.
    QCOMPARE(m_log->size(), 2);
    QCOMPARE(bloc->state().isWordsLoading, false);
    QCOMPARE(bloc->collectedWords()->rowCount(), 0);
    QCOMPARE(failures.size(), reported ? 1 : 0);
}

void StoryReaderBlocTest::markingReadShowsTheReadStoryThenItsWords()
{
    auto bloc = reader(false);
    // These answers are tied to a method and a path instead of being queued.
    m_fixture->service.answer("PUT", "/api/stories/en/s1/read", { .status = 200 });
    m_fixture->service.answer("GET", wordsPath, wordsAnswer({ wordJson(u"cats"_s) }));
    bloc->toogleRead();
    QTRY_COMPARE(m_log->size(), 4);
    QTest::qWait(50);
    QCOMPARE(m_log->size(), 4);

    // The four states in order: busy, the story marked read, words loading, words loaded. The new
    // mark is thus shown before the words request has been answered.
    QCOMPARE(m_log->states()[0].isBusy, true);
    QCOMPARE(m_log->states()[0].story.isRead, false);
    QCOMPARE(m_log->states()[1].isBusy, false);
    QCOMPARE(m_log->states()[1].story, story(u"s1"_s, true));
    QCOMPARE(m_log->states()[1].isWordsLoading, false);
    QCOMPARE(m_log->states()[1].isAuthValid, true);
    QCOMPARE(m_log->states()[1].langCode, u"en");
    QCOMPARE(m_log->states()[2].isWordsLoading, true);
    QCOMPARE(m_log->states()[2].story.isRead, true);
    QCOMPARE(m_log->states()[3].isWordsLoading, false);
    QCOMPARE(m_shownWords[3], QStringList { u"cats"_s });

    const auto& requests = m_fixture->service.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].method, "PUT");
    QVERIFY(requests[0].path.endsWith("/read"));
    QCOMPARE(requests[1].target, wordsPath + "?storyId=s1");
    QCOMPARE(cachedMark(u"s1"_s), true);
    // The mark must change for the toggled story alone.
    QCOMPARE(cachedMark(u"other"_s), false);
}

void StoryReaderBlocTest::markingUnreadKeepsTheOldWords()
{
    auto bloc = readerWithWords({ wordJson(u"cats"_s) });
    m_fixture->service.answer("PUT", "/api/stories/en/s1/unread", { .status = 200 });
    // The direction comes from the mark shown: a read story sends /unread, and no load of words
    // follows, so the log ends at two states instead of four.
    bloc->toogleRead();
    QTRY_COMPARE(m_log->size(), 2);
    QTest::qWait(100);
    QCOMPARE(m_log->size(), 2);

    QCOMPARE(m_log->states()[0].isBusy, true);
    QCOMPARE(m_log->states()[1].isBusy, false);
    QCOMPARE(m_log->states()[1].story.isRead, false);
    QCOMPARE(m_shownWords[1], QStringList { u"cats"_s });
    QCOMPARE(m_fixture->service.requests().size(), 1); // the mark only, no words request
    QCOMPARE(cachedMark(u"s1"_s), false);
}

// isRead is the mark before the toggle, so the path names the opposite: false goes with /read and
// true with /unread.
void StoryReaderBlocTest::failedMarkEndsBusyAndIsReported_data()
{
    QTest::addColumn<bool>("isRead");
    QTest::addColumn<QByteArray>("path");

    QTest::newRow("mark read") << false << QByteArray("/api/stories/en/s1/read");
    QTest::newRow("mark unread") << true << QByteArray("/api/stories/en/s1/unread");
}

void StoryReaderBlocTest::failedMarkEndsBusyAndIsReported()
{
    QFETCH(bool, isRead);
    QFETCH(QByteArray, path);
    // The cache starts with the mark the reader shows.
    m_stories = std::make_unique<StoriesRepository>(
        m_fixture->remote, QList<Story> { story(u"other"_s, false), story(u"s1"_s, isRead) });
    // reader() hands *m_stories to the bloc, so it has to come after the repository has been
    // replaced.
    auto bloc = reader(isRead);
    m_fixture->service.answer("PUT", path, { .status = 500 });
    QSignalSpy failures(bloc.get(), &StoryReaderBloc::failed);
    testsupport::expectFailureLoggedOnce(u"changing the read mark"_s);
    bloc->toogleRead();
    QVERIFY(m_fixture->service.waitForRequests(1));
    QTest::qWait(100);
    QCOMPARE(m_log->size(), 2);
    QCOMPARE(m_log->states()[0].isBusy, true);
    QCOMPARE(bloc->state().isBusy, false);
    // The mark shown goes by the service's answer: after a refusal it is still the one from before
    // the toggle, in the state and in the cache alike.
    QCOMPARE(bloc->state().story.isRead, isRead);
    QCOMPARE(failures.size(), 1);
    // The first argument of the first emission is the text meant for the user; the log entry
    // expected above is worded separately.
    QCOMPARE(failures[0][0].toString(), u"Не удалось сохранить отметку"_s);
    QCOMPARE(cachedMark(u"s1"_s), isRead);
    QCOMPARE(m_fixture->service.requests().size(), 1);
}

void StoryReaderBlocTest::removalReloadsTheWords()
{
    auto bloc = readerWithWords({ wordJson(u"cats"_s), wordJson(u"señor"_s) });
    // The word is percent-encoded as UTF-8 in the path: ñ is the bytes C3 B1, so "señor" becomes
    // "se%C3%B1or".
    m_fixture->service.answer("DELETE", "/api/stories/en/words/se%C3%B1or", { .status = 200 });
    m_fixture->service.answer("GET", wordsPath, wordsAnswer({ wordJson(u"cats"_s) }));
    bloc->deleteWordFromDictionary(u"señor"_s);
    QTRY_COMPARE(m_log->size(), 2);

    QCOMPARE(m_log->states()[0].isWordsLoading, true);
    // The removed word stays in the list until the reload has been answered. One loading phase
    // spans both requests, which is why two requests give only two states.
    QCOMPARE(m_shownWords[0], (QStringList { u"cats"_s, u"señor"_s }));
    QCOMPARE(m_log->states()[1].isWordsLoading, false);
    QCOMPARE(m_shownWords[1], QStringList { u"cats"_s });
    const auto& requests = m_fixture->service.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].method, "DELETE");
    QCOMPARE(requests[1].target, wordsPath + "?storyId=s1");
}

void StoryReaderBlocTest::removalWhileLoggedOutSendsNothing()
{
    // Replaces the valid session from init() before the reader is made, so that the reader starts
    // out with isAuthValid false.
    startSession(false);
    auto bloc = reader(true);
    QCOMPARE(bloc->state().isAuthValid, false);
    bloc->deleteWordFromDictionary(u"cats"_s);
    QTest::qWait(100);
    QVERIFY(m_log->states().isEmpty());
    QVERIFY(m_fixture->service.requests().isEmpty());
}

void StoryReaderBlocTest::failedRemovalKeepsTheWords_data()
{
    QTest::addColumn<int>("deleteStatus");
    QTest::addColumn<ScriptedAnswer>("wordsAnswer");
    QTest::addColumn<int>("requestCount");

    // The empty list must not be asked for: with one request expected, a reload after the refusal
    // would fail the count and also empty the shown words.
    QTest::newRow("removal refused") << 500 << wordsAnswer({}) << 1;
    QTest::newRow("reload failed") << 200 << ScriptedAnswer { .status = 200, .body = R"({"statusCode":500})" } << 2;
}

void StoryReaderBlocTest::failedRemovalKeepsTheWords()
{
    QFETCH(int, deleteStatus);
    // QFETCH names the variable after its column, so inside this test it hides the wordsAnswer()
    // helper.
    QFETCH(ScriptedAnswer, wordsAnswer);
    QFETCH(int, requestCount);
    auto bloc = readerWithWords({ wordJson(u"cats"_s) });
    m_fixture->service.answer("DELETE", "/api/stories/en/words/cats", { .status = deleteStatus });
    m_fixture->service.answer("GET", wordsPath, wordsAnswer);
    // Both rows expect the same log entry: a reload that fails after a successful removal is
    // reported as part of the removal.
    testsupport::expectFailureLoggedOnce(u"removing a collected word"_s);
    bloc->deleteWordFromDictionary(u"cats"_s);
    QTRY_COMPARE(m_log->size(), 2);
    QTest::qWait(50);
    QCOMPARE(m_log->size(), 2);
    QCOMPARE(m_log->states()[1].isWordsLoading, false);
    QCOMPARE(m_shownWords[1], QStringList { u"cats"_s });
    QCOMPARE(m_fixture->service.requests().size(), requestCount);
}

void StoryReaderBlocTest::storyFromQmlIsTakenOnlyBeforeInit()
{
    // Starts from an empty story, so the story must come through setStory(), and the request's
    // storyId shows which one was used.
    StoryReaderBloc bloc(*m_stories, Story(), *m_user);
    QSignalSpy storyChanges(&bloc, &StoryReaderBloc::storyChanged);
    bloc.setStory(StoryValue(story(u"s1"_s, true)));
    QCOMPARE(storyChanges.size(), 1);
    QCOMPARE(bloc.state().story.id, u"s1");

    m_fixture->service.enqueue(wordsAnswer({}));
    bloc.init();
    QVERIFY(m_fixture->service.waitForRequests(1));
    QCOMPARE(m_fixture->service.requests().first().query, "storyId=s1");

    // After init() the call changes nothing: storyChanged stays at one emission and the id stays
    // "s1", also once the words have arrived.
    bloc.setStory(StoryValue(story(u"s2"_s, false)));
    QCOMPARE(storyChanges.size(), 1);
    QCOMPARE(bloc.story().id(), u"s1");
    QTRY_COMPARE(bloc.state().isWordsLoading, false);
    QCOMPARE(bloc.state().story.id, u"s1");
}

void StoryReaderBlocTest::destroyedMidRequestDropsTheResult_data()
{
    QTest::addColumn<StoryReaderEvent>("event");
    QTest::addColumn<bool>("isRead");

    // The story must be read here: opening an unread one sends no request, and the test would wait
    // for one in vain.
    QTest::newRow("open") << StoryReaderEvent(InitStoryReader()) << true;
    QTest::newRow("mark read") << StoryReaderEvent(ToogleRead()) << false;
    QTest::newRow("remove") << StoryReaderEvent(DeleteWordFromDictionary { u"cats"_s }) << true;
}

void StoryReaderBlocTest::destroyedMidRequestDropsTheResult()
{
    QFETCH(StoryReaderEvent, event);
    QFETCH(bool, isRead);
    // The delays keep the answer outstanding while the reader is destroyed. Each row uses one of
    // these answers; a second request would mean that the dropped result had still been acted on.
    m_fixture->service.answer("GET", wordsPath, { .status = 200, .body = envelope("[]"), .delay = 100ms });
    m_fixture->service.answer("PUT", "/api/stories/en/s1/read", { .status = 200, .delay = 100ms });
    m_fixture->service.answer("DELETE", "/api/stories/en/words/cats", { .status = 200, .delay = 100ms });
    qsizetype before = 0;
    {
        auto bloc = reader(isRead);
        bloc->add(event);
        QVERIFY(m_fixture->service.waitForRequests(1));
        // Taken while the bloc is alive, so it counts the states emitted before the answer. The
        // log outlives the bloc and can be compared afterwards.
        before = m_log->size();
    }
    // Longer than the 100 ms delay, so the answer falls due within the wait.
    QTest::qWait(300);
    QCOMPARE(m_log->size(), before);
    QCOMPARE(m_fixture->service.requests().size(), 1); // nothing follows the dropped answer
}

// The .moc included after this holds the meta-object code of the class, which is needed because
// Q_OBJECT is used in a .cpp and not in a header.
QUILLORA_TEST_CLASS(StoryReaderBlocTest, Core);
#include "tst_story_reader_bloc.moc"
