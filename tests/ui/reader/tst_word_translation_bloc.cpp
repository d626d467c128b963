/*
 * Runs WordTranslationBloc against a scripted service and checks the states it emits, the requests
 * it sends and when success is reported. init() starts a user session and then clears the service,
 * and sheet() creates the bloc and attaches a log to it. A test queues its answer before asking
 * for a translation, then expects a loading state followed by one with either a result or a
 * failure. The audio text test needs none of this and works on a bare state.
 */
#include "data/translation_repo.h"
#include "data/user_repo.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/state_log.h"
#include "support/test_runner.h"
#include "ui/reader/word_translation_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::await;
using testsupport::envelope;
using testsupport::ScriptedAnswer;
using testsupport::SessionAnswer;

// Lets the scripted answers be a column in the failure table.
Q_DECLARE_METATYPE(testsupport::ScriptedAnswer)

namespace {

// The good answer, shared by several tests. The key sentenceTranslaton must keep this exact
// spelling: the success test reads its value back through the result field of the same name.
const QByteArray translation
    = envelope(R"({"wordTranslations":["дома","здания"],"partOfSpeech":"noun","infinitive":"house",)"
               R"("infinitiveTranslations":["дом"],"singleForm":"house","sentenceTranslaton":"Дома большие.",)"
               R"("examples":[{"example":"A red house.","translation":"Красный дом."}]})");

const QByteArray translatePath = "/api/translate/word";

} // namespace

class WordTranslationBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void openingSendsNothing();
    void translationSendsOnePostAndShowsTheResult();
    void failuresEndInTheErrorState_data();
    void failuresEndInTheErrorState();
    void retryAfterAFailureSendsAgain();
    void audioTextPrefersTheInfinitive_data();
    void audioTextPrefersTheInfinitive();
    void destroyedMidRequestCallsNothing();

private:
    std::unique_ptr<WordTranslationBloc> sheet();

    // Declared in the order they are built: both repositories are constructed from parts of the
    // fixture. The log is a member, not a local of the test, so it can still be read after the
    // bloc is gone.
    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
    std::unique_ptr<TranslationRepository> m_translation;
    std::unique_ptr<testsupport::StateLog<WordTranslationBloc>> m_log;
};

// Runs before each test and each data row, so queued answers and recorded requests do not carry
// over.
void WordTranslationBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
    m_translation = std::make_unique<TranslationRepository>(m_fixture->remote);
    // The answer has to be queued first, because await() on the next line waits for the session to
    // start.
    m_fixture->service.enqueue(SessionAnswer().coins(5).answer());
    await(m_user->startSession());
    // Forgets the session request, so the request counts in the tests start from zero.
    m_fixture->service.clear();
}

// Takes things down in the reverse order of init(), so the repositories go before the fixture
// whose parts they were built from.
void WordTranslationBlocTest::cleanup()
{
    m_log.reset();
    m_translation.reset();
    m_user.reset();
    m_fixture.reset();
}

std::unique_ptr<WordTranslationBloc> WordTranslationBlocTest::sheet()
{
    // The quotes in the sentence and the space in the story id are deliberate test material: the
    // request body is later compared exactly, which shows that the quotes are escaped and the
    // space is kept.
    auto bloc = std::make_unique<WordTranslationBloc>(
        *m_translation, *m_user, u"houses"_s, u"The \"houses\" are big."_s, u"s 1"_s);
    // Attached once the bloc exists, so it records states emitted from here on and not the initial
    // one. A second call within a test would replace the first log.
    m_log = std::make_unique<testsupport::StateLog<WordTranslationBloc>>(*bloc);
    return bloc;
}

void WordTranslationBlocTest::openingSendsNothing()
{
    auto bloc = sheet();
    // Lets the event loop run, so that a request or state sent late would be seen by the checks
    // below.
    QTest::qWait(50);
    QVERIFY(m_fixture->service.requests().isEmpty());
    QVERIFY(m_log->states().isEmpty());
    const WordTranslationState& state = bloc->state();
    QCOMPARE(state.word, u"houses");
    QCOMPARE(state.sentence, u"The \"houses\" are big.");
    QVERIFY(!state.result);
    QCOMPARE(state.isLoading, false);
    QCOMPARE(state.isFailed, false);
    QCOMPARE(state.langCode, u"en");
    QCOMPARE(state.isAuthValid, true);
}

void WordTranslationBlocTest::translationSendsOnePostAndShowsTheResult()
{
    auto bloc = sheet();
    m_fixture->service.enqueue({ .status = 200, .body = translation });
    int successes = 0;
    bool shownBeforeSuccess = false;
    bloc->add(TranslateWordEvent { [&] {
        ++successes;
        // Reads the bloc's state inside the callback. This pins the order: the result must already
        // be in the state when success is reported, so a caller can use it at once.
        shownBeforeSuccess = bloc->state().result.has_value();
    } });
    QTRY_COMPARE(m_log->size(), 2);
    // The line above returns as soon as two states are there; this wait would expose a surplus
    // third one.
    QTest::qWait(50);
    QCOMPARE(m_log->size(), 2);

    QCOMPARE(m_log->states()[0].isLoading, true);
    QVERIFY(!m_log->states()[0].result);
    QCOMPARE(m_log->states()[0].isFailed, false);
    QCOMPARE(m_log->states()[1].isLoading, false);
    QCOMPARE(m_log->states()[1].isFailed, false);
    QVERIFY(m_log->states()[1].result);
    const TranslationResult& result = *m_log->states()[1].result;
    QCOMPARE(result.wordTranslations, (QStringList { u"дома"_s, u"здания"_s }));
    QCOMPARE(result.infinitive, u"house");
    QCOMPARE(result.sentenceTranslaton, u"Дома большие.");
    QCOMPARE(result.examples.size(), 1);
    QCOMPARE(m_log->states()[1].word, u"houses");
    QCOMPARE(successes, 1);
    QVERIFY(shownBeforeSuccess);

    QCOMPARE(m_fixture->service.requests().size(), 1);
    const auto& request = m_fixture->service.requests().first();
    QCOMPARE(request.method, "POST");
    QCOMPARE(request.target, translatePath);
    // Compared as text, not as parsed JSON, so the order of the keys matters as well: word,
    // langCode, sentence, storyId.
    QCOMPARE(request.body, R"({"word":"houses","langCode":"en","sentence":"The \"houses\" are big.","storyId":"s 1"})");

    // What the sheet reads.
    const TranslationValue forQml = m_log->states()[1].resultForQml();
    QCOMPARE(forQml.infinitiveTranslations, QStringList { u"дом"_s });
    QCOMPARE(
        forQml.examples, (QList<ExampleValue> { { .text = u"A red house."_s, .translation = u"Красный дом."_s } }));
    QVERIFY(m_log->states()[1].showsInfinitive() && !m_log->states()[1].showsPrompt());
    // The loading state has no result, and the value for QML must then be empty rather than fail.
    QVERIFY(
        m_log->states()[0].resultForQml().examples.isEmpty() && m_log->states()[0].resultForQml().infinitive.isEmpty());
}

void WordTranslationBlocTest::failuresEndInTheErrorState_data()
{
    QTest::addColumn<QString>("langCode");
    QTest::addColumn<ScriptedAnswer>("answer");
    // How many requests the service should have seen by the end of the row.
    QTest::addColumn<int>("requests");

    QTest::newRow("HTTP 500") << u"en"_s << ScriptedAnswer { .status = 500 } << 1;
    // The HTTP status is 200 here, so the bloc has to recognise the failure from the body.
    QTest::newRow("service error") << u"en"_s
                                   << ScriptedAnswer { .status = 200, .body = R"({"error":"x","statusCode":402})" }
                                   << 1;
    // Leaves out partOfSpeech alone; the other keys of the good answer are present, though empty.
    // The next row does the same with singleForm.
    QTest::newRow("no partOfSpeech") << u"en"_s
                                     << ScriptedAnswer { .status = 200,
                                            .body = envelope(
                                                R"({"wordTranslations":[],"infinitive":"","infinitiveTranslations":[],)"
                                                R"("singleForm":"","sentenceTranslaton":"","examples":[]})") }
                                     << 1;
    QTest::newRow("no singleForm") << u"en"_s
                                   << ScriptedAnswer { .status = 200,
                                          .body = envelope(
                                              R"({"wordTranslations":[],"partOfSpeech":"","infinitive":"",)"
                                              R"("infinitiveTranslations":[],"sentenceTranslaton":"","examples":[]})") }
                                   << 1;
    // The queued answer is a good one on purpose. The failure must come before sending, with 0
    // requests; if the bloc did send, it would get a result and the row would fail.
    QTest::newRow("current language not offered")
        << u"de"_s << ScriptedAnswer { .status = 200, .body = translation } << 0;
}

void WordTranslationBlocTest::failuresEndInTheErrorState()
{
    QFETCH(QString, langCode);
    QFETCH(ScriptedAnswer, answer);
    QFETCH(int, requests);
    // Done before sheet(), so the row's language is already in place when the bloc is created.
    await(m_user->changeLand(langCode));
    auto bloc = sheet();
    m_fixture->service.enqueue(answer);
    int successes = 0;
    // Set up before the event is added, so the expectation stands by the time the failure is
    // logged.
    testsupport::expectFailureLoggedOnce(u"translating a word"_s);
    bloc->add(TranslateWordEvent { [&successes] { ++successes; } });
    // Holds for the unsupported language too: although nothing is sent, the bloc still goes
    // through loading before it fails.
    QTRY_COMPARE(m_log->size(), 2);
    QTest::qWait(50);

    QCOMPARE(m_log->states()[0].isLoading, true);
    QCOMPARE(m_log->states()[1].isLoading, false);
    QCOMPARE(m_log->states()[1].isFailed, true);
    QVERIFY(!m_log->states()[1].result);
    QCOMPARE(m_log->states()[1].word, u"houses"); // the word and sentence stay usable
    QCOMPARE(successes, 0);
    QCOMPARE(m_fixture->service.requests().size(), requests);
}

void WordTranslationBlocTest::retryAfterAFailureSendsAgain()
{
    auto bloc = sheet();
    QSignalSpy translated(bloc.get(), &WordTranslationBloc::translated);
    m_fixture->service.enqueue({ .status = 500 });
    // Both answers are queued up front and used in order: the first translate() gets the 500, the
    // second the translation.
    m_fixture->service.enqueue({ .status = 200, .body = translation });
    bloc->translate();
    QTRY_VERIFY(bloc->state().isFailed);
    // The signal stands for success only, so a failure must not emit it; after the retry the count
    // is 1.
    QCOMPARE(translated.size(), 0);

    bloc->translate();
    QTRY_VERIFY(bloc->state().result.has_value());
    QCOMPARE(bloc->state().isFailed, false);
    QCOMPARE(translated.size(), 1);
    QCOMPARE(m_fixture->service.requests().size(), 2);
    // The retry must repeat the same word, sentence, language and story, so a failure may not
    // disturb what the bloc holds.
    QCOMPARE(m_fixture->service.requests()[1].body, m_fixture->service.requests()[0].body);
    QCOMPARE(m_log->size(), 4); // loading, error, loading, result
    QCOMPARE(m_log->states()[2].isLoading, true);
    // Starting again clears the earlier failure at once, not only when the new answer arrives.
    QCOMPARE(m_log->states()[2].isFailed, false);
}

void WordTranslationBlocTest::audioTextPrefersTheInfinitive_data()
{
    QTest::addColumn<bool>("translated");
    QTest::addColumn<QString>("infinitive");
    QTest::addColumn<QString>("audioText");

    // The audio text is a word, a full stop and the sentence, with no space between them. Without
    // a result the word is the tapped one, giving "went.We went home."
    QTest::newRow("before the translation") << false << QString() << u"went.We went home."_s;
    QTest::newRow("with an infinitive") << true << u"go"_s << u"go.We went home."_s;
    // A result alone is not enough: an empty infinitive falls back to the word, or the text would
    // begin with a bare full stop.
    QTest::newRow("with an empty infinitive") << true << QString() << u"went.We went home."_s;
}

void WordTranslationBlocTest::audioTextPrefersTheInfinitive()
{
    QFETCH(bool, translated);
    QFETCH(QString, infinitive);
    QFETCH(QString, audioText);
    WordTranslationState state;
    state.word = u"went"_s;
    state.sentence = u"We went home."_s;
    if (translated) {
        state.result = TranslationResult();
        state.result->infinitive = infinitive;
    }
    QCOMPARE(state.audioText(), audioText);
}

void WordTranslationBlocTest::destroyedMidRequestCallsNothing()
{
    // The delay keeps the answer back long enough for the bloc to be destroyed while its request
    // is still open.
    m_fixture->service.enqueue({ .status = 200, .body = translation, .delay = 100ms });
    int successes = 0;
    qsizetype before = 0;
    {
        auto bloc = sheet();
        bloc->add(TranslateWordEvent { [&successes] { ++successes; } });
        // Without this wait the bloc could be gone before it had sent anything, and the test would
        // prove nothing about a late answer.
        QVERIFY(m_fixture->service.waitForRequests(1));
        before = m_log->size();
    }
    // Well beyond the 100 ms delay, so the answer has had time to arrive. Neither the log nor the
    // success count may change after the bloc is destroyed.
    QTest::qWait(300);
    QCOMPARE(m_log->size(), before);
    QCOMPARE(successes, 0);
}

QUILLORA_TEST_CLASS(WordTranslationBlocTest, Core);
#include "tst_word_translation_bloc.moc"
