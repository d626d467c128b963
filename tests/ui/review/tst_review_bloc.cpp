/*
 * Drives a ReviewBloc through whole reviews against a scripted service, with a ReviewStore on the
 * fixture's folder and a clock that the tests set by hand. A test queues the words the service
 * will answer with, loads, then turns and answers cards, reading the state after each step. Store,
 * deck and bloc are each handed the one before, so they are built in that order and taken down in
 * reverse. What a later run remembers is checked by building new ones over the same folder, and
 * what was scheduled is read straight from the store.
 */
#include "data/stories_repo.h"
#include "data/user_repo.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/test_runner.h"
#include "ui/review/review_bloc.h"
#include "data/review_deck.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::await;
using testsupport::envelope;
using testsupport::ScriptedAnswer;
using testsupport::SessionAnswer;

// Lets a whole ScriptedAnswer travel through a QTest data table: addColumn and QFETCH need the
// type known to the meta-type system, and the macro has to stand outside the namespace.
Q_DECLARE_METATYPE(testsupport::ScriptedAnswer)

namespace {

// A fixed day, so that due dates come out the same whenever the tests run: three days on is 17
// December.
const QDate monday(2026, 12, 14);

// "corriendo" (infinitive "correr") with an example from the dictionary before one from a story, then "casa".
ScriptedAnswer twoWords()
{
    // The words differ in what heads the card: "corriendo" is shown under its infinitive "correr",
    // while "casa" has none and is shown as itself. Schedules are kept under the word, so tests
    // look up "corriendo" and not the headword.
    return { .status = 200,
        .body = envelope(R"([{"word":"corriendo","translations":["бегая","бег"],"examples":[)"
                         R"({"text":"Corre.","translation":"Бежит."},)"
                         R"({"storyId":"s1","text":"Está corriendo.","translation":"Бежит сейчас."}],)"
                         R"("infinitive":"correr","singleForm":"","isUsedInStory":true},)"
                         R"({"word":"casa","translations":["дом"],"examples":[],"infinitive":"","singleForm":"",)"
                         R"("isUsedInStory":false}])") };
}

} // namespace

// The review screen's holder: cards turned and answered in order, the finished and empty views, the answers kept
// for the next run, failed loads, a lost schedules file told once, and a screen closed mid-request.
class ReviewBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cardsAreTurnedThenAnsweredInOrder();
    void answersAreKeptForTheNextRun();
    void noCollectedWords();
    void failedLoadOffersRetry_data();
    void failedLoadOffersRetry();
    void lostScheduleFileIsToldOnce();
    void destroyedMidRequestDropsTheResult();

private:
    // A loaded review of whatever the service answers, the store's folder being `folder`.
    std::unique_ptr<ReviewBloc> loadedReview(const ScriptedAnswer& words, const QString& folder);

    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
    std::unique_ptr<StoriesRepository> m_stories;
    Clock m_clock;
    std::unique_ptr<ReviewStore> m_store;
    std::unique_ptr<ReviewDeck> m_deck;
};

// Runs before each test function and each data row. The session gives the language "es" that the
// words path is built from; clearing the service afterwards makes the words request the first one
// recorded, which the check of request 0 counts on.
void ReviewBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
    m_stories = std::make_unique<StoriesRepository>(m_fixture->remote, QList<Story>());
    m_fixture->service.enqueue(SessionAnswer().lang(u"es"_s).coins(5).answer());
    await(m_user->startSession());
    m_fixture->service.clear();
    m_clock.set(QDateTime(monday, QTime(10, 0)));
}

void ReviewBlocTest::cleanup()
{
    m_deck.reset();
    m_store.reset();
    m_stories.reset();
    m_user.reset();
    m_fixture.reset();
}

std::unique_ptr<ReviewBloc> ReviewBlocTest::loadedReview(const ScriptedAnswer& words, const QString& folder)
{
    // The old deck was built on the old store, which the next assignment destroys, so the deck has
    // to go first.
    m_deck.reset();
    m_store = std::make_unique<ReviewStore>(folder);
    m_deck = std::make_unique<ReviewDeck>(*m_store, m_clock, ReviewSettings());
    auto bloc = std::make_unique<ReviewBloc>(*m_stories, *m_user, *m_deck);
    m_fixture->service.enqueue(words);
    bloc->load();
    // The wait relies on the state being Loading as soon as load() returns; otherwise it would end
    // before the answer came. A timeout aborts with qFatal because QVERIFY returns without a value
    // and cannot be used in a function that returns one.
    if (!QTest::qWaitFor([&bloc] { return bloc->state().kind != ReviewKind::Loading; }))
        qFatal("the words never came");
    return bloc;
}

void ReviewBlocTest::cardsAreTurnedThenAnsweredInOrder()
{
    auto bloc = loadedReview(twoWords(), m_fixture->directory.path());
    QCOMPARE(m_fixture->service.requests().value(0).path, "/api/stories/es/words");
    QCOMPARE(m_fixture->service.requests().value(0).query, "storyId=");

    const ReviewState& state = bloc->state();
    QCOMPARE(state.kind, ReviewKind::Reviewing);
    QCOMPARE(state.langCode, u"es"_s);
    QCOMPARE(state.headword, u"correr"_s);
    QCOMPARE(state.translations, QStringList({ u"бегая"_s, u"бег"_s }));
    QCOMPARE(state.example, u"Está corriendo."_s); // the story's example first
    QCOMPARE(state.exampleTranslation, u"Бежит сейчас."_s);
    QCOMPARE(state.remaining, 2);
    // One text for each answer from 1 to 4, in order, so answer(3) below stands for "3 дн.".
    QCOMPARE(state.intervals, QStringList({ u"1 дн."_s, u"2 дн."_s, u"3 дн."_s, u"8 дн."_s }));
    QVERIFY(!state.isAnswerShown);

    // An answer before the card is turned is not taken.
    bloc->answer(4);
    QCOMPARE(bloc->state().headword, u"correr"_s);
    QVERIFY(m_store->schedules(u"a@b.c"_s, u"es"_s).isEmpty());

    bloc->showAnswer();
    QVERIFY(bloc->state().isAnswerShown);
    bloc->answer(0); // not an answer
    bloc->answer(3);
    QCOMPARE(bloc->state().headword, u"casa"_s);
    QCOMPARE(bloc->state().example, QString());
    QCOMPARE(bloc->state().remaining, 1);
    QVERIFY(!bloc->state().isAnswerShown);
    // Answer 3 on Monday the 14th makes the word due on the 17th.
    QCOMPARE(m_store->schedules(u"a@b.c"_s, u"es"_s).value(u"corriendo"_s).due, monday.addDays(3));

    bloc->showAnswer();
    bloc->answer(4);
    QCOMPARE(bloc->state().kind, ReviewKind::Finished);
    QCOMPARE(bloc->state().remaining, 0);
    // The finished view names the earlier of the two dates: "corriendo" comes back in 3 days,
    // "casa", answered with 4, in 8.
    QCOMPARE(bloc->state().nextReview, u"через 3 дн."_s);
}

void ReviewBlocTest::answersAreKeptForTheNextRun()
{
    // The same folder serves three loads. As loadedReview makes a new store and deck for each, an
    // answer can reach the next run only through what was written there.
    const QString folder = m_fixture->directory.filePath(u"review"_s);
    {
        auto bloc = loadedReview(twoWords(), folder);
        bloc->showAnswer();
        bloc->answer(1); // "Снова": tomorrow
        QCOMPARE(bloc->state().headword, u"casa"_s);
        // Left here: "casa" stays new.
    }
    auto sameDay = loadedReview(twoWords(), folder);
    QCOMPARE(sameDay->state().headword, u"casa"_s);
    QCOMPARE(sameDay->state().remaining, 1);

    // Five past midnight is only 14 hours after the first answer, yet the card is due: the
    // calendar day counts, not 24 elapsed hours.
    m_clock.set(QDateTime(monday.addDays(1), QTime(0, 5)));
    auto nextDay = loadedReview(twoWords(), folder);
    QCOMPARE(nextDay->state().headword, u"correr"_s);
    QCOMPARE(nextDay->state().remaining, 2);
    // The last interval is 4 days now, against 8 while the word was still new: the offer depends
    // on the answer given the day before.
    QCOMPARE(nextDay->state().intervals, QStringList({ u"1 дн."_s, u"2 дн."_s, u"3 дн."_s, u"4 дн."_s }));
}

void ReviewBlocTest::noCollectedWords()
{
    auto bloc = loadedReview({ .status = 200, .body = envelope("[]") }, m_fixture->directory.path());
    QCOMPARE(bloc->state().kind, ReviewKind::NoWords);
    // With no card to turn or answer, both calls must leave the view as it is.
    bloc->showAnswer();
    bloc->answer(3);
    QCOMPARE(bloc->state().kind, ReviewKind::NoWords);
}

void ReviewBlocTest::failedLoadOffersRetry_data()
{
    // All three rows arrive with HTTP status 200, so the failure has to be found in the body.
    QTest::addColumn<ScriptedAnswer>("failure");

    QTest::newRow("envelope error") << ScriptedAnswer { .status = 200, .body = envelope("null", 403) };
    QTest::newRow("unreadable answer") << ScriptedAnswer { .status = 200, .body = "<html>" };
    QTest::newRow("a record instead of a list") << ScriptedAnswer { .status = 200, .body = envelope(R"({"word":"a"})") };
}

void ReviewBlocTest::failedLoadOffersRetry()
{
    QFETCH(ScriptedAnswer, failure);

    testsupport::expectFailureLoggedOnce(u"fetching the words to review"_s);
    auto bloc = loadedReview(failure, m_fixture->directory.path());
    QCOMPARE(bloc->state().kind, ReviewKind::LoadFailed);

    m_fixture->service.enqueue(twoWords());
    bloc->load();
    // Checked with no event loop in between: load() itself must swap the failed view for the
    // loading one before it returns.
    QCOMPARE(bloc->state().kind, ReviewKind::Loading);
    QTRY_COMPARE(bloc->state().kind, ReviewKind::Reviewing);
    QCOMPARE(bloc->state().headword, u"correr"_s);
}

void ReviewBlocTest::lostScheduleFileIsToldOnce()
{
    // A file stands where the folder should be.
    const QString blocked = m_fixture->directory.filePath(u"blocked"_s);
    // An empty file is enough: a folder cannot be made at a path that a file already holds.
    QFile blocker(blocked);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    testsupport::expectFailureLoggedOnce(u"making the review folder"_s);
    m_deck.reset();
    m_store = std::make_unique<ReviewStore>(blocked);
    m_deck = std::make_unique<ReviewDeck>(*m_store, m_clock, ReviewSettings());
    // Built by hand and not through loadedReview, because the spy must be listening before load()
    // starts or an early failure signal would be missed.
    ReviewBloc bloc(*m_stories, *m_user, *m_deck);
    QSignalSpy told(&bloc, &ReviewBloc::failed);
    m_fixture->service.enqueue(twoWords());
    bloc.load();
    QTRY_COMPARE(bloc.state().kind, ReviewKind::Reviewing);
    bloc.showAnswer();
    bloc.answer(3);
    bloc.showAnswer();
    bloc.answer(3);

    // The review went on in memory; the user heard of it once.
    QCOMPARE(bloc.state().kind, ReviewKind::Finished);
    QCOMPARE(told.size(), 1);
    QVERIFY(told[0][0].toString().contains(u"не сохранятся"_s));
    QCOMPARE(m_store->schedules(u"a@b.c"_s, u"es"_s).size(), 2);
}

void ReviewBlocTest::destroyedMidRequestDropsTheResult()
{
    // Both are members and outlive the block below, so only the bloc goes away while the request
    // is under way.
    m_store = std::make_unique<ReviewStore>(m_fixture->directory.path());
    m_deck = std::make_unique<ReviewDeck>(*m_store, m_clock, ReviewSettings());
    {
        ReviewBloc bloc(*m_stories, *m_user, *m_deck);
        ScriptedAnswer slow = twoWords();
        slow.delay = 100ms;
        m_fixture->service.enqueue(slow);
        bloc.load();
        // Makes sure the request has reached the service before the bloc is destroyed; without it
        // nothing might be in flight yet.
        QVERIFY(m_fixture->service.waitForRequests(1));
    }
    QTest::qWait(200); // the answer arrives for a holder that is gone
    QVERIFY(m_store->schedules(u"a@b.c"_s, u"es"_s).isEmpty());
}

QUILLORA_TEST_CLASS(ReviewBlocTest, Core);
#include "tst_review_bloc.moc"
