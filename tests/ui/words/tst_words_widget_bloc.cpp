/*
 * Checks which word WordsWidgetBloc picks from a loaded list, the texts its state derives from
 * that word, and that a failed or abandoned load leaves no word. Each test starts from a session
 * in "es" opened by init(). Most go through loadOnce(), which scripts the answer for the words
 * path, runs one load on a new bloc and returns the state it ends in. The test of destruction
 * makes its own bloc, because that one has to go while its request is still open.
 */
#include "data/stories_repo.h"
#include "data/user_repo.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/test_runner.h"
#include "ui/words/words_widget_bloc.h"

#include <QLoggingCategory>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::await;
using testsupport::envelope;
using testsupport::SessionAnswer;

namespace {

// Scripted answers are registered under this path, so its "es" must match the session language set
// by init().
const QByteArray wordsPath = "/api/stories/es/words";

// A word as the service sends it; `infinitive` makes the headword differ from the word.
QString wordJson(const QString& word, bool isUsed, const QString& infinitive = {}, bool withExample = true)
{
    // The example is built from the word and not from the infinitive: "fue" gives "Ex fue." even
    // when the headword is "ir".
    const QString examples = withExample ? u"[{\"translation\":\"tr\",\"text\":\"Ex %1.\"}]"_s.arg(word) : u"[]"_s;
    return u"{\"word\":\"%1\",\"translations\":[\"t\"],\"examples\":%2,\"infinitive\":\"%3\",\"singleForm\":\"\","
           "\"isUsedInStory\":%4}"_s.arg(word, examples, infinitive, isUsed ? u"true"_s : u"false"_s);
}

// Expects JSON objects from wordJson(). An empty list becomes "[]" in an envelope: a successful
// answer with no words.
QByteArray wordsBody(const QStringList& words)
{
    return envelope(('[' + words.join(u',') + ']').toUtf8());
}

} // namespace

// The summary card's word: which one is chosen, what the card shows, and that a failure leaves it absent.
class WordsWidgetBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void choosesTheWordForTheCard_data();
    void choosesTheWordForTheCard();
    void cardShowsHeadwordButSpeaksTheWord();
    void aWordWithoutExampleHasNothingToHear();
    void failedLoadLeavesTheCardAbsent_data();
    void failedLoadLeavesTheCardAbsent();
    void destroyedMidRequestDropsTheResult();

private:
    // Loads once with this answer and returns the state that followed (the initial one when none did).
    WordsWidgetState loadOnce(const QByteArray& body, int status = 200);

    // Declared first so that it is destroyed last, since both repositories are built on its
    // remote.
    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
    std::unique_ptr<StoriesRepository> m_stories;
};

// Runs before each test and each data row. The forty rounds inside one row share these
// repositories.
void WordsWidgetBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
    m_stories = std::make_unique<StoriesRepository>(m_fixture->remote, QList<Story>());
    m_fixture->service.enqueue(SessionAnswer().lang(u"es"_s).coins(5).answer());
    await(m_user->startSession());
    // Removes the session request from the record, so the tests count only requests for words.
    m_fixture->service.clear();
}

void WordsWidgetBlocTest::cleanup()
{
    m_stories.reset();
    m_user.reset();
    m_fixture.reset();
}

WordsWidgetState WordsWidgetBlocTest::loadOnce(const QByteArray& body, int status)
{
    // Forgets the requests of the round before; otherwise waitForRequests(1) below would be
    // satisfied by an old one.
    m_fixture->service.clear();
    m_fixture->service.answer("GET", wordsPath, { .status = status, .body = body });
    WordsWidgetBloc bloc(*m_stories, *m_user);
    int emitted = 0;
    // Connected before load(), so that no emission is missed.
    connect(&bloc, &BlocBase::stateChanged, this, [&emitted] { ++emitted; });
    bloc.load();
    // Ends in qFatal because the QVERIFY macros return without a value, which this function can't
    // do.
    if (!m_fixture->service.waitForRequests(1))
        qFatal("the words were never asked for");
    // A load that succeeds emits once, maybe late on a busy machine; one that fails emits nothing and waits the bound.
    const bool emittedAny = QTest::qWaitFor([&emitted] { return emitted > 0; }, 2000);
    // After an emission, 30 ms more give a second, unwanted one time to show. Without one the full
    // bound has already passed, so there is no more waiting.
    QTest::qWait(emittedAny ? 30 : 0);
    if (emitted > 1)
        qFatal("one load emitted %d states", emitted);
    // The state is returned by value, so it stays valid after the local bloc is gone.
    return bloc.state();
}

// `words` holds JSON objects, `allowed` the plain words. Words not yet used in a story go first;
// used ones are allowed only when no unused word is left, as in the third row.
void WordsWidgetBlocTest::choosesTheWordForTheCard_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("allowed"); // the words the card may show

    QTest::newRow("no words: no card") << QStringList() << QStringList();
    QTest::newRow("one unused among used: always that one") << QStringList { wordJson(u"a"_s, true),
        wordJson(u"b"_s, false), wordJson(u"c"_s, true) } << QStringList { u"b"_s };
    QTest::newRow("all used: any of them") << QStringList { wordJson(u"a"_s, true), wordJson(u"b"_s, true),
        wordJson(u"c"_s, true) } << QStringList { u"a"_s, u"b"_s, u"c"_s };
    QTest::newRow("two unused: one of those") << QStringList { wordJson(u"a"_s, false), wordJson(u"b"_s, true),
        wordJson(u"c"_s, false) } << QStringList { u"a"_s, u"c"_s };
}

void WordsWidgetBlocTest::choosesTheWordForTheCard()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, allowed);

    // Enough rounds that a choice among the wrong words would show (one in three each round: 0.67^40 ≈ 1e-7).
    QSet<QString> seen;
    for (int round = 0; round < 40; ++round) {
        const WordsWidgetState state = loadOnce(wordsBody(words));
        QCOMPARE(state.hasWords(), !words.isEmpty());
        // The state keeps the whole list, not only the words that could be chosen.
        QCOMPARE(state.words.size(), words.size());
        if (allowed.isEmpty()) {
            QVERIFY(!state.randomWord);
            QCOMPARE(state.headword(), QString());
            // With no words there is no randomWord, and the checks below would dereference it.
            continue;
        }
        QVERIFY(state.randomWord);
        QVERIFY2(allowed.contains(state.randomWord->word), qPrintable(state.randomWord->word));
        // wordJson() leaves the infinitive empty in these rows, so the headword is the word
        // itself.
        QCOMPARE(state.headword(), state.randomWord->word);
        seen.insert(state.randomWord->word);
    }
    // A random choice, not always the first candidate.
    QCOMPARE(seen.size(), allowed.size());
    // loadOnce() clears the record at its start, not its end, so this is the request of the last
    // round.
    QCOMPARE(m_fixture->service.requests().first().query, "storyId=");
}

// The headword is the infinitive "ir", while the spoken text is the word as met, then a full stop
// and the example: "fue" and "Ex fue." give "fue. Ex fue."
void WordsWidgetBlocTest::cardShowsHeadwordButSpeaksTheWord()
{
    const WordsWidgetState state = loadOnce(wordsBody({ wordJson(u"fue"_s, false, u"ir"_s) }));
    QCOMPARE(state.headword(), u"ir");
    QVERIFY(state.hasExample());
    QCOMPARE(state.exampleText(), u"Ex fue.");
    QCOMPARE(state.pronunciationText(), u"fue. Ex fue.");
    QCOMPARE(state.langCode, u"es");
}

void WordsWidgetBlocTest::aWordWithoutExampleHasNothingToHear()
{
    const WordsWidgetState state = loadOnce(wordsBody({ wordJson(u"casa"_s, false, {}, false) }));
    QCOMPARE(state.headword(), u"casa");
    QVERIFY(!state.hasExample());
    QCOMPARE(state.exampleText(), QString());
    // Without an example the spoken text is empty; it doesn't fall back to the word alone.
    QCOMPARE(state.pronunciationText(), QString());
}

void WordsWidgetBlocTest::failedLoadLeavesTheCardAbsent_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("logged"); // the start of the one line logged

    const QString failed = u"fetching the collected words for the summary failed: "_s;
    // The repository turns the HTTP error into an empty list and logs it in its own words, so this
    // row expects a different line from the next two.
    QTest::newRow("HTTP 500: no words") << 500 << QByteArray() << u"fetching the words (answered as none) failed: "_s;
    QTest::newRow("envelope error") << 200 << envelope("null", 500) << failed;
    QTest::newRow("unreadable answer") << 200 << QByteArray("{\"result\":") << failed;
    // Only the unreadable item is skipped, not the whole answer. As it is the only one, the list
    // ends up empty.
    QTest::newRow("word without translations")
        << 200 << envelope(R"([{"word":"a"}])") << u"skipped item 0 of the list result: missing key translations"_s;
}

void WordsWidgetBlocTest::failedLoadLeavesTheCardAbsent()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, logged);

    // The texts contain brackets and full stops, which would act as pattern signs unless escaped.
    // The leading ^ ties the match to the start of the line and leaves the rest of it open.
    testsupport::expectLoggedOnce(QRegularExpression(u'^' + QRegularExpression::escape(logged)));
    const WordsWidgetState state = loadOnce(body, status);
    QVERIFY(!state.hasWords());
    QVERIFY(!state.randomWord);
}

void WordsWidgetBlocTest::destroyedMidRequestDropsTheResult()
{
    m_fixture->service.answer(
        "GET", wordsPath, { .status = 200, .body = wordsBody({ wordJson(u"a"_s, false) }), .delay = 100ms });
    // Declared outside the block because the lambda holds a reference to it and it is read after
    // the bloc is gone.
    int emitted = 0;
    {
        WordsWidgetBloc bloc(*m_stories, *m_user);
        connect(&bloc, &BlocBase::stateChanged, this, [&emitted] { ++emitted; });
        bloc.load();
        // The bloc may go only after the request has arrived; the 100 ms delay then leaves its
        // answer still to come.
        QVERIFY(m_fixture->service.waitForRequests(1));
    }
    QTest::qWait(300);
    // Counted from before load(), so this also shows that starting a load emits no progress state
    // here.
    QCOMPARE(emitted, 0);
}

QUILLORA_TEST_CLASS(WordsWidgetBlocTest, Core);
#include "tst_words_widget_bloc.moc"
