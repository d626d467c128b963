/*
 * Tests a StoriesScreenBloc together with the user and stories repositories, all talking to one
 * scripted service. Stories are written as short codes such as "Brp" and turned into JSON, so a
 * test reads as a list of letters going in and a list coming out. The bloc shows a sorted copy
 * while the repository's cache keeps its own order, and many tests compare both after a load, a
 * deletion or a creation. Answers are scripted by method and path; startSession() wipes them and
 * sets defaults, so it has to come before a test's own answers. The offer of a new personal story
 * is worked out along with the list.
 */
#include "data/stories_repo.h"
#include "data/user_repo.h"
#include "support/cached_stories.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/state_log.h"
#include "support/test_runner.h"
#include "ui/stories/stories_screen_bloc.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::await;
using testsupport::envelope;
using testsupport::ScriptedAnswer;
using testsupport::SessionAnswer;

// ScriptedAnswer is a column in several tables below.
Q_DECLARE_METATYPE(testsupport::ScriptedAnswer)

namespace {

// A story written as "<id>" (unread public), "<id>r" (read) or "<id>p" (unread personal).
QByteArray storyJson(const QString& spec)
{
    // The id is one character and the flags are looked for in the whole code, so ids must not be a
    // small "r" or "p". "Brp" gives story B, read and personal.
    const QString id = spec.left(1);
    const bool isRead = spec.contains(u'r');
    const bool isPrivate = spec.contains(u'p');
    // The id fills %1 twice, so story A is titled "Title A".
    return u"{\"id\":\"%1\",\"title\":\"Title %1\",\"paragraphs\":[],\"level\":1,\"image\":\"\",\"verbs\":[],"
           "\"adjectives\":[],\"isRead\":%2,\"isPrivate\":%3}"_s
               .arg(id, isRead ? u"true"_s : u"false"_s, isPrivate ? u"true"_s : u"false"_s)
               .toUtf8();
}

QList<Story> storiesOf(const QStringList& specs)
{
    // Goes through the same JSON as the service's answers, so the sorting functions and the bloc
    // are tested on equal stories.
    QList<Story> stories;
    for (const QString& spec : specs)
        stories.append(Story::fromJson(QJsonDocument::fromJson(storyJson(spec)).object()));
    return stories;
}

ScriptedAnswer storiesAnswer(const QStringList& specs)
{
    QByteArrayList stories;
    for (const QString& spec : specs)
        stories.append(storyJson(spec));
    return { .status = 200, .body = envelope('[' + stories.join(',') + ']') };
}

// Collected words: `unused` not yet used in a story, plus one that was.
ScriptedAnswer wordsAnswer(int unused)
{
    // The loop runs once more than `unused`, and the last word is the used one: 0 gives w0 alone,
    // already used; 6 gives w0 to w5 unused and w6 used. The extra word shows whether used words
    // are wrongly counted.
    QByteArrayList words;
    for (int i = 0; i <= unused; ++i) {
        words.append(u"{\"word\":\"w%1\",\"translations\":[],\"examples\":[],\"infinitive\":\"\",\"singleForm\":\"\","
                     "\"isUsedInStory\":%2}"_s.arg(i)
                         .arg(i == unused ? u"true"_s : u"false"_s)
                         .toUtf8());
    }
    return { .status = 200, .body = envelope('[' + words.join(',') + ']') };
}

QStringList idsOf(const QList<Story>& stories)
{
    // Ids alone make the order of a list easy to compare and to read in a failure message.
    QStringList ids;
    for (const Story& story : stories)
        ids.append(story.id);
    return ids;
}

// The "es" here and in the words path must match the language that init() saves and startSession()
// reports.
const QByteArray storiesPath = "/api/stories/es";
const QByteArray wordsPath = "/api/stories/es/words";
const QByteArray inProgressPath = "/api/stories/createPrivate/inProgress";
const QByteArray createPath = "/api/stories/createPrivate";
// The usual answer: no personal story is being written, so the offer hangs on the other
// conditions.
const ScriptedAnswer notInProgress { .status = 200, .body = envelope(R"({"inProgress":false})") };

} // namespace

class StoriesScreenBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void sortsAndPicksTheOpeningPosition_data();
    void sortsAndPicksTheOpeningPosition();
    void loadSortsItsOwnCopy();
    void personalStoryOffer_data();
    void personalStoryOffer();
    void failedLoadKeepsTheStoriesAndOffersARetry_data();
    void failedLoadKeepsTheStoriesAndOffersARetry();
    void theAreaTellsLoadingFromEmptyAndFailed();
    void deleteGivesEachItsOwnList();
    void deletingTheOnlyUnreadStoryOpensAtTheStart();
    void failedDeleteKeepsTheStory();
    void createPutsTheStoryFirstAmongTheUnreadOnce();
    void refusedCreationBringsTheIdleCardBack_data();
    void refusedCreationBringsTheIdleCardBack();
    void destroyedWhileLoadingDropsTheResult();

private:
    QList<Story> cached() { return cachedStories(*m_stories, m_fixture->service, u"es"_s); }
    // Can be called again in a test to replace the session from init(). It clears the service, so
    // answers scripted before the call are lost.
    void startSession(bool isAuthValid, bool isAdmin = false);
    // Loads the list; waits for the one state it emits.
    void load(StoriesScreenBloc& bloc, bool fromCache = false);
    // Counts requests recorded since the service was last cleared.
    int requestsTo(const QByteArray& method, const QByteArray& path) const;

    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
    std::unique_ptr<StoriesRepository> m_stories;
};

void StoriesScreenBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
    m_stories = std::make_unique<StoriesRepository>(m_fixture->remote, QList<Story>());
    // The language is stored before the session starts and awaited, so that it is in place when a
    // bloc is built.
    await(m_fixture->settings.saveCurrentLandCode(u"es"_s));
    startSession(true);
}

void StoriesScreenBlocTest::cleanup()
{
    // In reverse order of building, as both repositories were handed the fixture's remote.
    m_stories.reset();
    m_user.reset();
    m_fixture.reset();
}

void StoriesScreenBlocTest::startSession(bool isAuthValid, bool isAdmin)
{
    // Answers left from an earlier session must not be served to the session request.
    m_fixture->service.clear();
    m_fixture->service.enqueue(SessionAnswer()
                                   .userEmail(u"ann@b.cd"_s)
                                   .userName(u"Ann"_s)
                                   .lang(u"es"_s, u"Español"_s)
                                   .loggedIn(isAuthValid)
                                   .admin(isAdmin)
                                   .answer());
    await(m_user->startSession());
    // The session request is dropped from the record, so tests count their own requests from zero.
    m_fixture->service.clear();
    // By default nothing is in progress and there are no unused words, so no story is offered
    // until a test scripts more words.
    m_fixture->service.answer("GET", inProgressPath, notInProgress);
    m_fixture->service.answer("GET", wordsPath, wordsAnswer(0));
}

void StoriesScreenBlocTest::load(StoriesScreenBloc& bloc, bool fromCache)
{
    // The spy is set up before the call, and the state must come during wait(). Stories, progress
    // and words are gathered before that one state is emitted, so callers can check the list and
    // the offer at once. A retry after a failure emits two states and therefore calls
    // loadStories() directly.
    QSignalSpy emitted(&bloc, &BlocBase::stateChanged);
    bloc.loadStories(fromCache);
    QVERIFY(emitted.wait(5000));
    QCOMPARE(emitted.size(), 1);
}

int StoriesScreenBlocTest::requestsTo(const QByteArray& method, const QByteArray& path) const
{
    return int(std::count_if(m_fixture->service.requests().cbegin(), m_fixture->service.requests().cend(),
        [&](const testsupport::RecordedRequest& r) { return r.method == method && r.path == path; }));
}

void StoriesScreenBlocTest::sortsAndPicksTheOpeningPosition_data()
{
    QTest::addColumn<QStringList>("service");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("opening");

    // The first unread story is B at position 1. C is the first unread personal one and moves
    // there, pushing B along; A stays in front because it is read.
    QTest::newRow("personal moves to the first unread")
        << QStringList { "Ar", "B", "Cp", "D" } << QStringList { "A", "C", "B", "D" } << 1;
    // With nothing unread the screen opens at the start, and a read personal story such as B is
    // not moved.
    QTest::newRow("all read") << QStringList { "Ar", "Brp", "Cr" } << QStringList { "A", "B", "C" } << 0;
    QTest::newRow("no unread personal") << QStringList { "Ar", "Brp", "C", "D" } << QStringList { "A", "B", "C", "D" }
                                        << 2;
    // B already stands at the first unread position, so nothing moves; D, the second personal
    // story, stays last.
    QTest::newRow("personal already first unread")
        << QStringList { "Ar", "Bp", "C", "Dp" } << QStringList { "A", "B", "C", "D" } << 1;
    // A is unread, so the target is position 0. C goes there and D keeps its place, though it is
    // unread and personal too.
    QTest::newRow("only the first personal moves")
        << QStringList { "A", "Br", "Cp", "Dp" } << QStringList { "C", "A", "B", "D" } << 0;
    QTest::newRow("empty") << QStringList {} << QStringList {} << 0;
}

void StoriesScreenBlocTest::sortsAndPicksTheOpeningPosition()
{
    QFETCH(QStringList, service);
    QFETCH(QStringList, shown);
    QFETCH(int, opening);

    QList<Story> stories = storiesOf(service);
    // Asked before sorting, yet equal to the position the bloc reports after it: the story moved
    // to the first unread position is unread itself, so the position stays the same.
    QCOMPARE(firstUnreadIndex(stories), opening);
    sortStories(stories);
    QCOMPARE(idsOf(stories), shown);

    // The same case again through the whole path, from the service's answer to the state.
    m_fixture->service.answer("GET", storiesPath, storiesAnswer(service));
    StoriesScreenBloc bloc(*m_user, *m_stories);
    load(bloc);
    QCOMPARE(idsOf(bloc.state().stories), shown);
    QCOMPARE(bloc.state().initialStoryIndex, opening);
}

void StoriesScreenBlocTest::loadSortsItsOwnCopy()
{
    startSession(true, true);
    m_fixture->service.answer("GET", storiesPath, storiesAnswer({ "Ar", "B", "Cp" }));
    StoriesScreenBloc bloc(*m_user, *m_stories);
    // Known from the session already, before the first load.
    QCOMPARE(bloc.state().isAdmin, true);
    load(bloc);

    // The screen sorts its own copy; the cache keeps the service's order.
    QCOMPARE(idsOf(bloc.state().stories), (QStringList { "A", "C", "B" }));
    QCOMPARE(idsOf(cached()), (QStringList { "A", "B", "C" }));
    QCOMPARE(bloc.state().isAuthValid, true);
    QCOMPARE(bloc.state().isStoryCreation, false);

    // Marks made by the reader show at the next load from the cache, without a new fetch.
    m_fixture->service.answer("PUT", storiesPath + "/C/read", { .status = 200 });
    // C is now read in the cache, while the state on the screen has not been loaded again.
    await(m_stories->markAsRead(u"es"_s, u"C"_s));
    // Empties the record, so that the count of zero below speaks of the load from the cache alone;
    // the progress answer has to be scripted again.
    m_fixture->service.clear();
    m_fixture->service.answer("GET", inProgressPath, notInProgress);
    load(bloc, true);
    QCOMPARE(requestsTo("GET", storiesPath), 0);
    // C was moved ahead of B before; now that it is read it keeps the cache's order, and the
    // screen opens at B, position 1.
    QCOMPARE(idsOf(bloc.state().stories), (QStringList { "A", "B", "C" }));
    QCOMPARE(bloc.state().stories.at(2).isRead, true);
    QCOMPARE(bloc.state().initialStoryIndex, 1);
}

void StoriesScreenBlocTest::personalStoryOffer_data()
{
    // An offer needs a valid session, no unread personal story, none in progress and more than
    // five unused words. The last column shows the order of the checks: words are asked for only
    // if the other conditions leave an offer possible.
    QTest::addColumn<bool>("isAuthValid");
    QTest::addColumn<QStringList>("stories");
    QTest::addColumn<ScriptedAnswer>("inProgress");
    QTest::addColumn<int>("unusedWords");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<int>("wordRequests");

    const QStringList plain { "Ar", "B" };
    QTest::newRow("6 unused words") << true << plain << notInProgress << 6 << true << 1;
    // Here the service lists six words, one of them used; counting them all would wrongly make an
    // offer.
    QTest::newRow("5 unused words") << true << plain << notInProgress << 5 << false << 1;
    QTest::newRow("logged out") << false << plain << notInProgress << 6 << false << 0;
    // One unread personal story is enough to withhold the offer, so the words are not even
    // fetched. In the next row the same story is read and stands in nobody's way.
    QTest::newRow("unread personal story") << true << QStringList { "A", "Bp" } << notInProgress << 6 << false << 0;
    QTest::newRow("read personal story") << true << QStringList { "A", "Brp" } << notInProgress << 6 << true << 1;
    QTest::newRow("in progress") << true << plain
                                 << ScriptedAnswer { .status = 200, .body = envelope(R"({"inProgress":true})") } << 6
                                 << false << 0;
    // An answer that does not say a story is in progress counts as "not in progress", and so does
    // the null result in the next row, in spite of its error code.
    QTest::newRow("result without inProgress")
        << true << plain << ScriptedAnswer { .status = 200, .body = envelope("{}") } << 6 << true << 1;
    QTest::newRow("null result") << true << plain << ScriptedAnswer { .status = 200, .body = envelope("null", 500) }
                                 << 6 << true << 1;
    // Here, and with a body that is not an object, the progress stays unknown: no offer is made
    // and the words are not fetched.
    QTest::newRow("HTTP 502") << true << plain << ScriptedAnswer { .status = 502 } << 6 << false << 0;
    QTest::newRow("not an object") << true << plain << ScriptedAnswer { .status = 200, .body = "[1]" } << 6 << false
                                   << 0;
    // The value -1 is not a count; it makes the test script an HTTP 500 for the words.
    QTest::newRow("words answered with HTTP 500") << true << plain << notInProgress << -1 << false << 1;
}

void StoriesScreenBlocTest::personalStoryOffer()
{
    QFETCH(bool, isAuthValid);
    QFETCH(QStringList, stories);
    QFETCH(ScriptedAnswer, inProgress);
    QFETCH(int, unusedWords);
    QFETCH(bool, offered);
    QFETCH(int, wordRequests);

    // Comes first because it clears the service and sets its own answers for progress and words,
    // which the next lines replace.
    startSession(isAuthValid);
    m_fixture->service.answer("GET", inProgressPath, inProgress);
    m_fixture->service.answer(
        "GET", wordsPath, unusedWords < 0 ? ScriptedAnswer { .status = 500 } : wordsAnswer(unusedWords));
    m_fixture->service.answer("GET", storiesPath, storiesAnswer(stories));
    StoriesScreenBloc bloc(*m_user, *m_stories);
    load(bloc);

    QCOMPARE(bloc.state().canCreateStory, offered);
    // Progress is asked for once in each row, even when logged out.
    QCOMPARE(requestsTo("GET", inProgressPath), 1);
    QCOMPARE(requestsTo("GET", wordsPath), wordRequests);
    // The count checked above guarantees that the search finds a request, so the iterator may be
    // dereferenced.
    if (wordRequests > 0) {
        const auto words = std::find_if(m_fixture->service.requests().cbegin(), m_fixture->service.requests().cend(),
            [](const testsupport::RecordedRequest& r) { return r.path == wordsPath; });
        QCOMPARE(words->query, "storyId=");
    }
}

void StoriesScreenBlocTest::failedLoadKeepsTheStoriesAndOffersARetry_data()
{
    QTest::addColumn<QByteArray>("failingPath");
    QTest::addColumn<ScriptedAnswer>("failure");

    // The first three rows fail at the stories themselves, the last one only at the words, after
    // stories and progress have been answered.
    QTest::newRow("stories HTTP 500") << storiesPath << ScriptedAnswer { .status = 500 };
    QTest::newRow("stories envelope error")
        << storiesPath << ScriptedAnswer { .status = 200, .body = envelope("[]", 403) };
    QTest::newRow("a story instead of a list")
        << storiesPath << ScriptedAnswer { .status = 200, .body = envelope(storyJson(u"A"_s)) };
    QTest::newRow("words envelope error") << wordsPath << ScriptedAnswer { .status = 200, .body = envelope("[]", 404) };
}

void StoriesScreenBlocTest::failedLoadKeepsTheStoriesAndOffersARetry()
{
    QFETCH(QByteArray, failingPath);
    QFETCH(ScriptedAnswer, failure);

    // Six unused words and no personal story among A and B make the load go on to the words, which
    // the row with the failing words path needs.
    m_fixture->service.answer("GET", wordsPath, wordsAnswer(6));
    m_fixture->service.answer("GET", storiesPath, storiesAnswer({ "A", "B" }));
    StoriesScreenBloc bloc(*m_user, *m_stories);
    load(bloc);
    // A copy, so that it still holds the first list after the bloc's state has changed.
    const QList<Story> shown = bloc.state().stories;

    m_fixture->service.answer("GET", failingPath, failure);
    QSignalSpy emitted(&bloc, &BlocBase::stateChanged);
    const qsizetype before = m_fixture->service.requests().size();
    testsupport::expectFailureLoggedOnce(u"loading the stories"_s);
    bloc.loadStories(false);
    // A failure at the stories ends the load after one request; a failure at the words comes with
    // the third, after stories and progress.
    QVERIFY(m_fixture->service.waitForRequests(before + (failingPath == wordsPath ? 3 : 1)));
    QTest::qWait(100);
    // The failure is the one state emitted: a load that does not follow a failure announces
    // nothing when it starts.
    QCOMPARE(emitted.size(), 1);
    QCOMPARE(bloc.state().isFailed, true);
    QCOMPARE(bloc.state().stories, shown);

    // The retry clears the failure at once and shows the stories it loads.
    m_fixture->service.answer("GET", failingPath, failingPath == wordsPath ? wordsAnswer(6) : storiesAnswer({ "C" }));
    bloc.loadStories(false);
    // Read before the event loop runs, so the failure must be cleared inside loadStories().
    QCOMPARE(bloc.state().isFailed, false);
    // One state for the failure, one for clearing it and one for the loaded stories.
    QTRY_COMPARE(emitted.size(), 3);
    QCOMPARE(bloc.state().isFailed, false);
    QVERIFY(!bloc.state().stories.isEmpty());
}

// What the stories area shows for a state: exactly one of its four parts.
static QString shownArea(const StoriesScreenState& state)
{
    const LoadView view = state.view();
    // The names of all parts shown are joined with "+", so two at once would read "retry+empty"
    // and none would give an empty text; comparing with a single name also proves that the others
    // are hidden.
    const QList<std::pair<bool, QString>> parts { { view.showsProgress(), u"progress"_s },
        { view.showsRetry(), u"retry"_s }, { view.showsEmpty(), u"empty"_s },
        { state.storyCount() > 0, u"carousel"_s } };
    QStringList shown;
    for (const auto& [isShown, name] : parts) {
        if (isShown)
            shown.append(name);
    }
    return shown.join(u'+');
}

void StoriesScreenBlocTest::theAreaTellsLoadingFromEmptyAndFailed()
{
    StoriesScreenBloc bloc(*m_user, *m_stories);
    // Before the first load an empty list means "not known yet", so the area shows progress and
    // not the empty view.
    QCOMPARE(shownArea(bloc.state()), u"progress"_s);

    m_fixture->service.answer("GET", storiesPath, storiesAnswer({}));
    load(bloc);
    QCOMPARE(shownArea(bloc.state()), u"empty"_s);

    m_fixture->service.answer("GET", storiesPath, { .status = 500 });
    // The list is still empty from the earlier answer, but the failure takes precedence over the
    // empty view.
    load(bloc);
    QCOMPARE(shownArea(bloc.state()), u"retry"_s);

    // The retry waits with the loading placeholder, not with the empty view of the earlier answer.
    m_fixture->service.answer("GET", storiesPath, storiesAnswer({ "A" }));
    // Called directly and not through load(), because the area has to be looked at before the
    // answer arrives.
    bloc.loadStories(false);
    QCOMPARE(shownArea(bloc.state()), u"progress"_s);
    QTRY_COMPARE(shownArea(bloc.state()), u"carousel"_s);

    // Deleting the last story leaves nothing to wait for.
    m_fixture->service.answer("DELETE", storiesPath + "/A", { .status = 200 });
    QSignalSpy emitted(&bloc, &BlocBase::stateChanged);
    // No load follows: the empty list left by the deletion must read as an answer, not as
    // something still awaited.
    bloc.deleteStory(u"A"_s);
    QVERIFY(emitted.wait(5000));
    QCOMPARE(shownArea(bloc.state()), u"empty"_s);
}

void StoriesScreenBlocTest::deleteGivesEachItsOwnList()
{
    m_fixture->service.answer("GET", storiesPath, storiesAnswer({ "Ar", "B", "Cp", "D" }));
    m_fixture->service.answer("DELETE", storiesPath + "/C", { .status = 200 });
    StoriesScreenBloc bloc(*m_user, *m_stories);
    load(bloc);
    QCOMPARE(bloc.state().initialStoryIndex, 1);
    // Scripted after the load, so the offer expected below can come only from words fetched anew
    // by the deletion.
    m_fixture->service.answer("GET", wordsPath, wordsAnswer(6));

    QSignalSpy emitted(&bloc, &BlocBase::stateChanged);
    bloc.deleteStory(u"C"_s);
    QVERIFY(emitted.wait(5000));
    // The screen showed A, C, B, D; without C, position 1 belongs to B, which is now the first
    // unread.
    QCOMPARE(idsOf(bloc.state().stories), (QStringList { "A", "B", "D" }));
    QCOMPARE(idsOf(cached()), (QStringList { "A", "B", "D" }));
    QCOMPARE(bloc.state().initialStoryIndex, 1);
    // With the unread personal story gone, a new one may be ordered.
    QCOMPARE(bloc.state().canCreateStory, true);
}

void StoriesScreenBlocTest::deletingTheOnlyUnreadStoryOpensAtTheStart()
{
    m_fixture->service.answer("GET", storiesPath, storiesAnswer({ "Ar", "Br", "C" }));
    m_fixture->service.answer("DELETE", storiesPath + "/C", { .status = 200 });
    StoriesScreenBloc bloc(*m_user, *m_stories);
    load(bloc);
    // C, at position 2, is the only unread story. Once it is deleted two stories are left, and
    // keeping position 2 would point past the end; with nothing unread the screen goes back to 0.
    QCOMPARE(bloc.state().initialStoryIndex, 2);

    QSignalSpy emitted(&bloc, &BlocBase::stateChanged);
    bloc.deleteStory(u"C"_s);
    QVERIFY(emitted.wait(5000));
    QCOMPARE(bloc.state().initialStoryIndex, 0);
    QCOMPARE(idsOf(bloc.state().stories), (QStringList { "A", "B" }));
}

void StoriesScreenBlocTest::failedDeleteKeepsTheStory()
{
    m_fixture->service.answer("GET", storiesPath, storiesAnswer({ "A", "B" }));
    m_fixture->service.answer("DELETE", storiesPath + "/A", { .status = 500 });
    StoriesScreenBloc bloc(*m_user, *m_stories);
    load(bloc);

    QSignalSpy emitted(&bloc, &BlocBase::stateChanged);
    // The load has already recorded requests, so the deletion is waited for as one more than
    // these.
    const qsizetype before = m_fixture->service.requests().size();
    testsupport::expectFailureLoggedOnce(u"deleting a story"_s);
    bloc.deleteStory(u"A"_s);
    QVERIFY(m_fixture->service.waitForRequests(before + 1));
    // Time for the failing answer to be handled; the count of zero states below would otherwise
    // prove nothing.
    QTest::qWait(100);
    QCOMPARE(emitted.size(), 0);
    QCOMPARE(idsOf(bloc.state().stories), (QStringList { "A", "B" }));
    // The cache must not lose the story either, or it would vanish at the next load from the
    // cache.
    QCOMPARE(idsOf(cached()), (QStringList { "A", "B" }));
}

void StoriesScreenBlocTest::createPutsTheStoryFirstAmongTheUnreadOnce()
{
    m_fixture->service.answer("GET", wordsPath, wordsAnswer(6));
    m_fixture->service.answer("GET", storiesPath, storiesAnswer({ "Ar", "B", "C" }));
    m_fixture->service.answer("POST", createPath, { .status = 200, .body = envelope(storyJson(u"Np"_s)) });
    StoriesScreenBloc bloc(*m_user, *m_stories);
    load(bloc);
    QCOMPARE(bloc.state().canCreateStory, true);

    // Starts after the load, so index 0 is the state while ordering and index 1 the one after the
    // answer.
    testsupport::StateLog log(bloc);
    bloc.createStory(0);
    QTRY_COMPARE(log.size(), 2);

    QCOMPARE(log.states()[0].isStoryCreation, true);
    QCOMPARE(log.states()[0].canCreateStory, true);
    QCOMPARE(log.states()[1].isStoryCreation, false);
    // N is itself an unread personal story, so no further one is offered, although six unused
    // words remain.
    QCOMPARE(log.states()[1].canCreateStory, false);
    // On the screen N goes to the first unread position, behind A, which is read.
    QCOMPARE(idsOf(log.states()[1].stories), (QStringList { "A", "N", "B", "C" }));
    QCOMPARE(log.states()[1].initialStoryIndex, 1);
    // The cache appends N at its end and keeps the rest in the service's order. N appears once in
    // each list, so neither side adds it for the other.
    QCOMPARE(idsOf(cached()), (QStringList { "A", "B", "C", "N" }));

    const auto order = std::find_if(m_fixture->service.requests().cbegin(), m_fixture->service.requests().cend(),
        [](const testsupport::RecordedRequest& r) { return r.path == createPath; });
    QCOMPARE(order->method, "POST");
    // The level goes out just as it was passed to createStory(), next to the language of the
    // session.
    QCOMPARE(order->body, R"({"level":0,"langCode":"es"})");
}

void StoriesScreenBlocTest::refusedCreationBringsTheIdleCardBack_data()
{
    QTest::addColumn<ScriptedAnswer>("answer");

    // Three ways to get no story: an error inside an envelope, a bad HTTP status, and a story that
    // lacks most of its fields.
    QTest::newRow("envelope error") << ScriptedAnswer { .status = 200, .body = envelope("null", 402) };
    QTest::newRow("HTTP 500") << ScriptedAnswer { .status = 500 };
    QTest::newRow("unreadable story") << ScriptedAnswer { .status = 200, .body = envelope(R"({"id":"N"})") };
}

void StoriesScreenBlocTest::refusedCreationBringsTheIdleCardBack()
{
    QFETCH(ScriptedAnswer, answer);

    m_fixture->service.answer("GET", wordsPath, wordsAnswer(6));
    m_fixture->service.answer("GET", storiesPath, storiesAnswer({ "A" }));
    m_fixture->service.answer("POST", createPath, answer);
    StoriesScreenBloc bloc(*m_user, *m_stories);
    load(bloc);

    testsupport::StateLog log(bloc);
    testsupport::expectFailureLoggedOnce(u"ordering a personal story"_s);
    bloc.createStory(3);
    QTRY_COMPARE(log.size(), 2);
    QCOMPARE(log.states()[1].isStoryCreation, false);
    // The order failed and the words are still unused, so the offer has to stand again.
    QCOMPARE(log.states()[1].canCreateStory, true);
    QCOMPARE(idsOf(log.states()[1].stories), QStringList { "A" });
    // No half-read story may slip into the cache.
    QCOMPARE(cached().size(), 1);
}

void StoriesScreenBlocTest::destroyedWhileLoadingDropsTheResult()
{
    // The body is taken from the usual answer, and the delay keeps the load under way while the
    // bloc is destroyed.
    m_fixture->service.answer("GET", storiesPath,
        { .status = 200, .body = storiesAnswer({ "A" }).body, .delay = std::chrono::milliseconds(200) });
    // Held by pointer so that the test can destroy it at a chosen moment, while the repositories
    // live on.
    auto bloc = std::make_unique<StoriesScreenBloc>(*m_user, *m_stories);
    bloc->loadStories(false);
    // Sent without waiting for the load, so that two different requests are pending at once.
    bloc->deleteStory(u"A"_s);
    // Both must have reached the service before the bloc goes, or one of the two cases would go
    // untested.
    QVERIFY(m_fixture->service.waitForRequests(2));
    bloc.reset();
    QTest::qWait(400); // the answers arrive after the holder is gone; ASan reports any use of it
    QCOMPARE(cached().size(), 1);
}

QUILLORA_TEST_CLASS(StoriesScreenBlocTest, Core);
#include "tst_stories_screen_bloc.moc"
