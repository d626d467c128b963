/*
 * Drives WordsListScreenBloc through the repositories against the scripted service of
 * ServiceFixture, and checks the states it emits as well as the requests that arrive. Each test
 * starts from a session in "es" opened by init(), queues an answer before the call that sends the
 * request, and then waits for the log or the service to reach a count. Emitted states are read
 * from m_log, which screen() ties to the bloc it has just made; loadedScreen() renews that log, so
 * index 0 is then the first state after the load. The undo test calls a free function and the
 * review test builds its own bloc, so neither reads m_log.
 */
#include "data/review_deck.h"
#include "data/stories_repo.h"
#include "data/user_repo.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/state_log.h"
#include "support/test_runner.h"
#include "ui/components/example_value.h"
#include "ui/words/words_list_screen_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::await;
using testsupport::envelope;
using testsupport::ScriptedAnswer;
using testsupport::SessionAnswer;

// The data tables carry ScriptedAnswer as a column, and addColumn() and QFETCH work through Qt's
// meta types. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(testsupport::ScriptedAnswer)

namespace {

// The "es" in the path is the session language set by init(); a test that changes the language
// must spell out its own path.
const QByteArray wordsPath = "/api/stories/es/words";

// Both arguments go into the JSON unescaped: a word with a quote or a backslash would break it,
// and `examples` must itself be the text of a JSON array.
QString wordJson(const QString& word, const QString& examples = u"[]"_s)
{
    return u"{\"word\":\"%1\",\"translations\":[\"t-%1\"],\"examples\":%2,\"infinitive\":\"\",\"singleForm\":\"\","
           "\"isUsedInStory\":false}"_s.arg(word, examples);
}

// Takes JSON objects from wordJson(), not plain words. An empty list gives "[]", a successful
// answer without words.
ScriptedAnswer wordsAnswer(const QStringList& words)
{
    return { .status = 200, .body = envelope(('[' + words.join(u',') + ']').toUtf8()) };
}

// Keeps order and duplicates, so comparing the result also checks the position and the number of
// entries.
QStringList wordsOf(const WordsListScreenState& state)
{
    QStringList words;
    for (const LookedUpWord& word : state.words)
        words.append(word.word);
    return words;
}

} // namespace

// The words list: loading, the examples' order, removals shown at once and undone when refused, retries, and the
// count of today's review.
class WordsListScreenBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void loadShowsProgressThenTheWords();
    void examplesFromStoriesComeFirst();
    void failedLoadOffersRetry_data();
    void failedLoadOffersRetry();
    void removalIsShownAtOnceAndSendsTheWord();
    void removalTakesEveryEntryOfTheWord();
    void refusedRemovalPutsTheWordBack_data();
    void refusedRemovalPutsTheWordBack();
    void undoingARemoval_data();
    void undoingARemoval();
    void removalUsesTheSessionLanguageOfTheMoment();
    void destroyedMidRequestDropsTheResult_data();
    void destroyedMidRequestDropsTheResult();
    void reviewCountFollowsTheWordsAndTheAnswers();

private:
    // A list screen whose emitted states are recorded in m_log.
    std::unique_ptr<WordsListScreenBloc> screen();
    // A list screen showing these words, with the recorded states cleared.
    std::unique_ptr<WordsListScreenBloc> loadedScreen(const QStringList& words);

    // Declared before the repositories because they are built on its remote: members are destroyed
    // in reverse order, so the fixture goes last.
    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
    std::unique_ptr<StoriesRepository> m_stories;
    // Belongs to the test, not to the bloc, so it can still be read after the bloc is destroyed.
    std::unique_ptr<testsupport::StateLog<WordsListScreenBloc>> m_log;
};

// Qt Test runs this before each test function and each row of a data table, so nothing is carried
// over from one row to the next.
void WordsListScreenBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
    m_stories = std::make_unique<StoriesRepository>(m_fixture->remote, QList<Story>());
    m_fixture->service.enqueue(SessionAnswer().lang(u"es"_s).coins(5).answer());
    await(m_user->startSession());
    // Drops the session request, so that requests().first() and waitForRequests(1) in a test mean
    // the test's own request.
    m_fixture->service.clear();
}

// Takes things down in the reverse order of init(): the log first, the fixture that the
// repositories use last.
void WordsListScreenBlocTest::cleanup()
{
    m_log.reset();
    m_stories.reset();
    m_user.reset();
    m_fixture.reset();
}

std::unique_ptr<WordsListScreenBloc> WordsListScreenBlocTest::screen()
{
    auto bloc = std::make_unique<WordsListScreenBloc>(*m_stories, *m_user);
    // Attached before the caller can call load(), so the progress state is recorded too. A second
    // call to screen() replaces the log of the first.
    m_log = std::make_unique<testsupport::StateLog<WordsListScreenBloc>>(*bloc);
    return bloc;
}

// The words are JSON objects from wordJson(). The caller gets a bloc whose load is finished, an
// empty log and no recorded requests, so the next state and the next request both have index 0.
std::unique_ptr<WordsListScreenBloc> WordsListScreenBlocTest::loadedScreen(const QStringList& words)
{
    auto bloc = screen();
    m_fixture->service.enqueue(wordsAnswer(words));
    bloc->load();
    // A load emits two states, progress and result. The check ends in qFatal because the QVERIFY
    // and QTRY macros return without a value, which this function can't do.
    if (!QTest::qWaitFor([this] { return m_log->size() == 2; }))
        qFatal("the words never came");
    m_log = std::make_unique<testsupport::StateLog<WordsListScreenBloc>>(*bloc); // the states from here on
    m_fixture->service.clear();
    return bloc;
}

void WordsListScreenBlocTest::loadShowsProgressThenTheWords()
{
    auto bloc = screen();
    // A new bloc is already loading and has the session's language before load() is called.
    QCOMPARE(bloc->state().isLoading, true);
    QCOMPARE(bloc->state().langCode, u"es");
    m_fixture->service.enqueue(wordsAnswer({ wordJson(u"casa"_s), wordJson(u"perro"_s) }));
    bloc->load();
    // load() emits the progress state even though the bloc was loading already, hence two states
    // and not one.
    QTRY_COMPARE(m_log->size(), 2);

    QCOMPARE(m_log->states()[0].isLoading, true);
    QVERIFY(m_log->states()[0].words.isEmpty());
    QCOMPARE(m_log->states()[1].isLoading, false);
    QCOMPARE(m_log->states()[1].isFailed, false);
    QCOMPARE(wordsOf(m_log->states()[1]), (QStringList { u"casa"_s, u"perro"_s }));
    QCOMPARE(bloc->words()->rowCount(), 2);

    const auto& request = m_fixture->service.requests().first();
    QCOMPARE(request.method, "GET");
    QCOMPARE(request.path, wordsPath);
    // The parameter is sent with an empty value, not left out.
    QCOMPARE(request.query, "storyId=");
}

void WordsListScreenBlocTest::examplesFromStoriesComeFirst()
{
    // Plain examples and story examples alternate, so a list left in the order of the service
    // would start with "plain one" and fail.
    const QString examples
        = uR"([{"translation":"t1","text":"plain one"},{"storyId":"s1","translation":"t2","text":"from s1"},)"
          uR"({"translation":"t3","text":"plain two"},{"storyId":"s2","translation":"t4","text":"from s2"}])"_s;
    auto bloc = loadedScreen({ wordJson(u"casa"_s, examples) });

    QStringList order;
    for (const WordExample& example : bloc->state().words.first().examples)
        order.append(example.text);
    // Story examples must keep their order among themselves. The two plain ones are compared as a
    // set below, so either order of those passes.
    QCOMPARE(order.mid(0, 2), (QStringList { u"from s1"_s, u"from s2"_s }));
    QCOMPARE(QSet<QString>(order.begin() + 2, order.end()), (QSet<QString> { u"plain one"_s, u"plain two"_s }));
    // The screen's model shows that order.
    const auto shown = bloc->words()
                           ->data(bloc->words()->index(0), CollectedWordListModel::ExamplesRole)
                           .value<QList<ExampleValue>>();
    QCOMPARE(shown.first().text, u"from s1");
}

void WordsListScreenBlocTest::failedLoadOffersRetry_data()
{
    QTest::addColumn<ScriptedAnswer>("failure");
    QTest::addColumn<bool>("isFailed");

    // An HTTP error is answered as no words: the empty view, as for a user without words.
    QTest::newRow("HTTP 500: empty") << ScriptedAnswer { .status = 500 } << false;
    // The HTTP status is 200 here; the error is only inside the envelope, and it must still count
    // as a failure.
    QTest::newRow("envelope error") << ScriptedAnswer { .status = 200, .body = envelope("null", 403) } << true;
    QTest::newRow("unreadable answer") << ScriptedAnswer { .status = 200, .body = "<html>" } << true;
    QTest::newRow("a record instead of a list")
        << ScriptedAnswer { .status = 200, .body = envelope(R"({"word":"a"})") } << true;
}

void WordsListScreenBlocTest::failedLoadOffersRetry()
{
    QFETCH(ScriptedAnswer, failure);
    QFETCH(bool, isFailed);

    auto bloc = screen();
    m_fixture->service.enqueue(failure);
    // Words answered as none are logged by the repository, which answers so.
    testsupport::expectFailureLoggedOnce(
        isFailed ? u"fetching the collected words"_s : u"fetching the words (answered as none)"_s);
    // The answer and the expected log line must both be in place before this call.
    bloc->load();
    QTRY_COMPARE(m_log->size(), 2);
    QCOMPARE(m_log->states()[1].isLoading, false);
    QCOMPARE(m_log->states()[1].isFailed, isFailed);
    // Each row shows one of the two views and not the other: HTTP 500 gives the empty view, the
    // other rows give the retry.
    QCOMPARE(m_log->states()[1].view().showsRetry(), isFailed);
    QCOMPARE(m_log->states()[1].view().showsEmpty(), !isFailed);
    QVERIFY(m_log->states()[1].words.isEmpty());

    // The retry loads again and clears the failure.
    m_fixture->service.enqueue(wordsAnswer({ wordJson(u"casa"_s) }));
    bloc->load();
    // The log goes on from the first load: states 0 and 1 belong to the failure, 2 and 3 to the
    // retry.
    QTRY_COMPARE(m_log->size(), 4);
    QCOMPARE(m_log->states()[2].isLoading, true);
    QCOMPARE(m_log->states()[2].isFailed, false);
    QCOMPARE(wordsOf(m_log->states()[3]), QStringList { u"casa"_s });
    QCOMPARE(m_fixture->service.requests().size(), 2);
}

void WordsListScreenBlocTest::removalIsShownAtOnceAndSendsTheWord()
{
    // The space and the slash must arrive escaped, as %20 and %2F; a bare slash would start
    // another path segment.
    auto bloc = loadedScreen({ wordJson(u"casa"_s), wordJson(u"la casa/1"_s), wordJson(u"perro"_s) });
    // The delay keeps the answer away while the checks below look at the list before it.
    m_fixture->service.enqueue({ .status = 200, .delay = 200ms });
    bloc->deleteWord(u"la casa/1"_s);

    // Before the service answers.
    QCOMPARE(m_log->size(), 1);
    QCOMPARE(wordsOf(m_log->states()[0]), (QStringList { u"casa"_s, u"perro"_s }));
    QCOMPARE(bloc->words()->rowCount(), 2);

    QVERIFY(m_fixture->service.waitForRequests(1));
    const auto& request = m_fixture->service.requests().first();
    QCOMPARE(request.method, "DELETE");
    QCOMPARE(request.path, "/api/stories/es/words/la%20casa%2F1");
    // Longer than the 200 ms delay, so the answer has arrived by the time the log is counted
    // again.
    QTest::qWait(300);
    QCOMPARE(m_log->size(), 1); // a success changes nothing more
}

void WordsListScreenBlocTest::removalTakesEveryEntryOfTheWord()
{
    // The two entries stand on either side of "perro", so removing just the first match would
    // leave one behind.
    auto bloc = loadedScreen({ wordJson(u"casa"_s), wordJson(u"perro"_s), wordJson(u"casa"_s) });
    m_fixture->service.enqueue({ .status = 200 });
    bloc->deleteWord(u"casa"_s);
    QCOMPARE(wordsOf(bloc->state()), QStringList { u"perro"_s });
    QVERIFY(m_fixture->service.waitForRequests(1));
    QTest::qWait(200); // the answer is taken before the service goes
    QCOMPARE(m_fixture->service.requests().size(), 1); // one request for the word
}

void WordsListScreenBlocTest::refusedRemovalPutsTheWordBack_data()
{
    QTest::addColumn<ScriptedAnswer>("refusal");

    QTest::newRow("HTTP 500") << ScriptedAnswer { .status = 500 };
    QTest::newRow("HTTP 404") << ScriptedAnswer { .status = 404 };
}

void WordsListScreenBlocTest::refusedRemovalPutsTheWordBack()
{
    QFETCH(ScriptedAnswer, refusal);

    // The refused word is in the middle, so putting it back at the end would show as a wrong
    // order.
    auto bloc = loadedScreen({ wordJson(u"casa"_s), wordJson(u"perro"_s), wordJson(u"gato"_s) });
    QSignalSpy failed(bloc.get(), &WordsListScreenBloc::failed);
    m_fixture->service.enqueue(refusal);
    testsupport::expectFailureLoggedOnce(u"removing a collected word"_s);
    bloc->deleteWord(u"perro"_s);
    // The refusal can't have been handled yet, since no event loop has run since the call.
    QCOMPARE(wordsOf(bloc->state()), (QStringList { u"casa"_s, u"gato"_s }));

    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toString(), u"Не удалось удалить слово");
    // Checked without further waiting: once the signal has been seen, the list must already be
    // whole again.
    QCOMPARE(wordsOf(bloc->state()), (QStringList { u"casa"_s, u"perro"_s, u"gato"_s }));
    QCOMPARE(bloc->words()->rowCount(), 3);
}

// `before` is the list as it was ahead of the removal, `current` the list when the refusal comes,
// `restored` the expected result. The word put back is "b" in each row.
void WordsListScreenBlocTest::undoingARemoval_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<QStringList>("restored");

    QTest::newRow("middle") << QStringList { u"a"_s, u"b"_s, u"c"_s } << QStringList { u"a"_s, u"c"_s }
                            << QStringList { u"a"_s, u"b"_s, u"c"_s };
    QTest::newRow("first") << QStringList { u"b"_s, u"a"_s } << QStringList { u"a"_s }
                           << QStringList { u"b"_s, u"a"_s };
    QTest::newRow("duplicates go back to both places")
        << QStringList { u"b"_s, u"a"_s, u"b"_s } << QStringList { u"a"_s } << QStringList { u"b"_s, u"a"_s, u"b"_s };
    // With a, b, c before and only c left, "b" goes in front of "c", giving b, c. The undo doesn't
    // bring back "a", which was removed separately.
    QTest::newRow("its neighbour removed meanwhile")
        << QStringList { u"a"_s, u"b"_s, u"c"_s } << QStringList { u"c"_s } << QStringList { u"b"_s, u"c"_s };
    // The current list already has "b", so nothing is inserted and its newer order, b, a, stays.
    QTest::newRow("already back after a reload")
        << QStringList { u"a"_s, u"b"_s } << QStringList { u"b"_s, u"a"_s } << QStringList { u"b"_s, u"a"_s };
}

void WordsListScreenBlocTest::undoingARemoval()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, current);
    QFETCH(QStringList, restored);

    // Sets only the word of each entry, so the undo has to work from the words and their places
    // alone.
    const auto words = [](const QStringList& names) {
        QList<LookedUpWord> list;
        for (const QString& name : names) {
            LookedUpWord word;
            word.word = name;
            list.append(word);
        }
        return list;
    };
    QStringList result;
    for (const LookedUpWord& word : withRemovalUndone(words(before), words(current), u"b"_s))
        result.append(word.word);
    QCOMPARE(result, restored);
}

void WordsListScreenBlocTest::removalUsesTheSessionLanguageOfTheMoment()
{
    auto bloc = loadedScreen({ wordJson(u"casa"_s) });
    // The list was loaded for "es" and the session then moves to "en". The removal below goes to
    // the path of "en", because the language is read when deleteWord() is called.
    await(m_user->changeLand(u"en"_s));
    m_fixture->service.enqueue({ .status = 200 });
    bloc->deleteWord(u"casa"_s);
    QVERIFY(m_fixture->service.waitForRequests(1));
    QCOMPARE(m_fixture->service.requests().first().path, "/api/stories/en/words/casa");
    QCOMPARE(bloc->state().langCode, u"es"); // the state keeps its own
    QTest::qWait(200); // the answer is taken before the service goes
}

void WordsListScreenBlocTest::destroyedMidRequestDropsTheResult_data()
{
    QTest::addColumn<bool>("removal");

    QTest::newRow("load") << false;
    QTest::newRow("refused removal") << true;
}

void WordsListScreenBlocTest::destroyedMidRequestDropsTheResult()
{
    QFETCH(bool, removal);

    // Set inside the block and compared after it. It is 1 in both rows: the progress state of the
    // load, or the shortened list of the removal.
    qsizetype before = 0;
    {
        auto bloc = removal ? loadedScreen({ wordJson(u"casa"_s) }) : screen();
        // Either answer would cause another state if the bloc still lived: the 500 puts the word
        // back, the 200 ends the load.
        m_fixture->service.enqueue({ .status = removal ? 500 : 200, .body = envelope("[]"), .delay = 100ms });
        if (removal)
            bloc->deleteWord(u"casa"_s);
        else
            bloc->load();
        // The request must have reached the service before the block ends and destroys the bloc;
        // otherwise the test would not cover a request under way.
        QVERIFY(m_fixture->service.waitForRequests(1));
        before = m_log->size();
    }
    QTest::qWait(300);
    QCOMPARE(m_log->size(), before);
}

void WordsListScreenBlocTest::reviewCountFollowsTheWordsAndTheAnswers()
{
    // The 14th is a Monday, so addDays(4) below is Friday the 18th and "perro" is not yet due.
    const QDate monday(2026, 12, 14);
    const QString folder = m_fixture->directory.filePath(u"review"_s);
    {
        // This store is gone before the next one opens the same folder, so the deck learns of
        // "perro" from what was saved there.
        ReviewStore earlier(folder);
        earlier.save(
            u"a@b.c"_s, u"es"_s, u"perro"_s, { { 5, 5 }, monday.addDays(-3), monday.addDays(-3), monday.addDays(4) });
    }
    ReviewStore store(folder);
    Clock clock;
    // A fixed time makes the count independent of the day the test runs on.
    clock.set(QDateTime(monday, QTime(10, 0)));
    ReviewDeck deck(store, clock, ReviewSettings());
    // Built here and not by screen(), which passes no deck. The deck is declared first, so it
    // outlives the bloc that points to it.
    WordsListScreenBloc bloc(*m_stories, *m_user, nullptr, &deck);
    QSignalSpy changes(&bloc, &WordsListScreenBloc::reviewCountChanged);

    // The two new words; "perro", in the file, waits for Friday.
    m_fixture->service.enqueue(wordsAnswer({ wordJson(u"casa"_s), wordJson(u"perro"_s), wordJson(u"gato"_s) }));
    bloc.load();
    QTRY_COMPARE(bloc.reviewCount(), 2);

    // A removal counts at once, before the service answers.
    m_fixture->service.enqueue({ .status = 200, .delay = 200ms });
    bloc.deleteWord(u"casa"_s);
    QTRY_COMPARE(bloc.reviewCount(), 1);
    // Two requests, because the load's GET has not been cleared here.
    QVERIFY(m_fixture->service.waitForRequests(2));
    QTest::qWait(300); // the removal's answer is taken

    // After a review, as the screen asks when the review closes.
    deck.answer(u"a@b.c"_s, u"es"_s, u"gato"_s, ReviewGrade::Good);
    bloc.refreshReviewCount();
    QTRY_COMPARE(bloc.reviewCount(), 0);
    // One signal for each new count: 2 after the load, 1 after the removal, 0 after the review.
    // The service's answer to the removal adds none.
    QCOMPARE(changes.size(), 3);
}

QUILLORA_TEST_CLASS(WordsListScreenBlocTest, Core);
#include "tst_words_list_screen_bloc.moc"
