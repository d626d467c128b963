#include "data/stories_repo.h"
#include "data/translation_repo.h"
#include "data/user_repo.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/state_log.h"
#include "support/test_runner.h"
#include "ui/grammar/dictionary/dictionary_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::await;
using testsupport::envelope;
using testsupport::ScriptedAnswer;
using testsupport::SessionAnswer;

namespace {

// Three entries of "light", as the service writes them: the second has two examples and non-ASCII text.
const QByteArray noun
    = R"({"word":"light","meaning":"what makes things visible","partOfSpeech":"noun",)"
      R"("translation":"свет","examples":[{"text":"Turn on the light.","translation":"Включи свет."}]})";
const QByteArray adjective
    = R"({"word":"light","meaning":"not «heavy»","partOfSpeech":"adjective","translation":"лёгкий",)"
      R"("examples":[{"text":"A light bag.","translation":"Лёгкая сумка."},)"
      R"({"text":"Light as a feather.","translation":"Лёгкий как пёрышко."}]})";
const QByteArray verb = R"({"word":"light","meaning":"to set fire to","partOfSpeech":"verb","translation":"зажигать",)"
                        R"("examples":[]})";
const QByteArray threeEntries = envelope('[' + noun + ',' + adjective + ',' + verb + ']');

const QByteArray lookUpPath = "/api/translate/dictionary";
const QByteArray addPath = "/api/stories/en/words/add";

} // namespace

class DictionaryBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void lookUpShowsLoadingThenTheEntries();
    void emptyResultShowsThePromptAgain();
    void blankWordsSendNothing_data();
    void blankWordsSendNothing();
    void failedLookUpsShowNoEntries_data();
    void failedLookUpsShowNoEntries();
    void addingSendsOnlyThatEntryAsReceivedAndMarksAll();
    void failedAddTakesTheMarksBack();
    void newLookUpClearsTheAddedMark();
    void destroyedMidRequestCallsNothing_data();
    void destroyedMidRequestCallsNothing();

private:
    std::unique_ptr<DictionaryBloc> page();
    // A page showing the three entries of "light".
    std::unique_ptr<DictionaryBloc> pageWithEntries();

    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
    std::unique_ptr<TranslationRepository> m_translation;
    std::unique_ptr<StoriesRepository> m_stories;
    std::unique_ptr<testsupport::StateLog<DictionaryBloc>> m_log;
};

void DictionaryBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
    m_translation = std::make_unique<TranslationRepository>(m_fixture->remote);
    m_stories = std::make_unique<StoriesRepository>(m_fixture->remote, QList<Story>());
    m_fixture->service.enqueue(SessionAnswer().coins(5).features({ u"dictionary"_s }).answer());
    await(m_user->startSession());
    m_fixture->service.clear();
}

void DictionaryBlocTest::cleanup()
{
    m_log.reset();
    m_stories.reset();
    m_translation.reset();
    m_user.reset();
    m_fixture.reset();
}

std::unique_ptr<DictionaryBloc> DictionaryBlocTest::page()
{
    auto bloc = std::make_unique<DictionaryBloc>(*m_translation, *m_user, *m_stories);
    m_log = std::make_unique<testsupport::StateLog<DictionaryBloc>>(*bloc);
    return bloc;
}

std::unique_ptr<DictionaryBloc> DictionaryBlocTest::pageWithEntries()
{
    auto bloc = page();
    m_fixture->service.answer("POST", lookUpPath, { .status = 200, .body = threeEntries });
    bloc->lookUp(u"light"_s);
    if (!QTest::qWaitFor([&] { return bloc->state().entries.size() == 3; }))
        qFatal("the entries of \"light\" never arrived");
    m_log = std::make_unique<testsupport::StateLog<DictionaryBloc>>(*bloc); // the states from here on
    return bloc;
}

void DictionaryBlocTest::lookUpShowsLoadingThenTheEntries()
{
    auto bloc = page();
    QCOMPARE(bloc->state().showsPrompt(), true);
    m_fixture->service.enqueue({ .status = 200, .body = threeEntries });
    QSignalSpy lookedUp(bloc.get(), &DictionaryBloc::lookedUp);
    bool shownBeforeRefresh = false;
    connect(
        bloc.get(), &DictionaryBloc::lookedUp, this, [&] { shownBeforeRefresh = !bloc->state().entries.isEmpty(); });
    bloc->lookUp(u" light\t"_s);
    QTRY_COMPARE(m_log->size(), 2);
    QTest::qWait(50);
    QCOMPARE(m_log->size(), 2);

    QCOMPARE(m_log->states()[0].isLoading, true);
    QVERIFY(m_log->states()[0].entries.isEmpty());
    QCOMPARE(m_log->states()[0].showsPrompt(), false);
    QCOMPARE(m_log->states()[0].showsContent(), false);
    const DictionaryState& found = m_log->states()[1];
    QCOMPARE(found.isLoading, false);
    QCOMPARE(found.added, false);
    QCOMPARE(found.isFailed, false);
    QCOMPARE(found.showsPrompt(), false);
    QCOMPARE(found.showsContent(), true);
    QCOMPARE(found.entries.size(), 3);
    QCOMPARE(found.entries[1].partOfSpeech, u"adjective");
    QCOMPARE(found.entries[2].translation, u"зажигать");

    // What the cards read, in the service's order.
    const QList<DictionaryEntryValue> cards = found.entriesForQml();
    QCOMPARE(cards.size(), 3);
    const DictionaryEntryValue& second = cards[1];
    QCOMPARE(second.word, u"light");
    QCOMPARE(second.translation, u"лёгкий");
    QCOMPARE(second.meaning, u"not «heavy»");
    QCOMPARE(second.examples.size(), 2);
    QCOMPARE(second.examples[1],
        (ExampleValue { .text = u"Light as a feather."_s, .translation = u"Лёгкий как пёрышко."_s }));
    QVERIFY(cards[2].examples.isEmpty());

    QCOMPARE(lookedUp.size(), 1);
    QVERIFY(shownBeforeRefresh);
    QCOMPARE(m_fixture->service.requests().size(), 1);
    const auto& request = m_fixture->service.requests().first();
    QCOMPARE(request.method, "POST");
    QCOMPARE(request.target, lookUpPath);
    QCOMPARE(request.body, R"({"word":"light","langCode":"en"})");
}

void DictionaryBlocTest::emptyResultShowsThePromptAgain()
{
    auto bloc = page();
    QSignalSpy lookedUp(bloc.get(), &DictionaryBloc::lookedUp);
    m_fixture->service.enqueue({ .status = 200, .body = envelope("[]") });
    bloc->lookUp(u"zyzzyva"_s);
    QTRY_COMPARE(m_log->size(), 2);
    QCOMPARE(m_log->states()[1].isFailed, false);
    QCOMPARE(m_log->states()[1].showsPrompt(), true);
    QCOMPARE(m_log->states()[1].showsContent(), false);
    QCOMPARE(lookedUp.size(), 1); // an empty answer is a success, paid like any other
}

void DictionaryBlocTest::blankWordsSendNothing_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << u" \t\n "_s;
}

void DictionaryBlocTest::blankWordsSendNothing()
{
    QFETCH(QString, word);
    auto bloc = page();
    bloc->lookUp(word);
    bloc->addWord(0); // nothing shown, nothing to add
    QTest::qWait(50);
    QVERIFY(m_log->states().isEmpty());
    QVERIFY(m_fixture->service.requests().isEmpty());
}

void DictionaryBlocTest::failedLookUpsShowNoEntries_data()
{
    QTest::addColumn<ScriptedAnswer>("answer");
    QTest::newRow("HTTP 500") << ScriptedAnswer { .status = 500 };
    QTest::newRow("too few coins") << ScriptedAnswer { .status = 200, .body = R"({"error":"мало","statusCode":402})" };
    QTest::newRow("result not a list") << ScriptedAnswer { .status = 200, .body = envelope(noun) };
}

void DictionaryBlocTest::failedLookUpsShowNoEntries()
{
    QFETCH(ScriptedAnswer, answer);
    auto bloc = pageWithEntries();
    QSignalSpy lookedUp(bloc.get(), &DictionaryBloc::lookedUp);
    m_fixture->service.answer("POST", lookUpPath, answer);
    testsupport::expectFailureLoggedOnce(u"looking a word up in the dictionary"_s);
    bloc->lookUp(u"light"_s);
    QTRY_COMPARE(m_log->size(), 2);
    QTest::qWait(50);
    QCOMPARE(m_log->size(), 2);
    QCOMPARE(m_log->states()[0].isLoading, true);
    QVERIFY(m_log->states()[0].entries.isEmpty());
    const DictionaryState& failed = m_log->states()[1];
    QCOMPARE(failed.isLoading, false);
    QCOMPARE(failed.isFailed, true);
    QVERIFY(failed.entries.isEmpty());
    QCOMPARE(failed.showsPrompt(), false); // a blank area and the retry, not the invitation
    QCOMPARE(failed.showsContent(), true);
    QCOMPARE(lookedUp.size(), 0);
}

void DictionaryBlocTest::addingSendsOnlyThatEntryAsReceivedAndMarksAll()
{
    auto bloc = pageWithEntries();
    m_fixture->service.answer("POST", addPath, { .status = 200, .body = "not read" });
    bloc->addWord(1);
    QCOMPARE(m_log->size(), 1); // marked at once
    QCOMPARE(m_log->states()[0].added, true);
    QCOMPARE(m_log->states()[0].entries.size(), 3);
    QCOMPARE(m_log->states()[0].isFailed, false);
    QVERIFY(m_fixture->service.waitForRequests(2));
    QTest::qWait(100);
    QCOMPARE(m_log->size(), 1); // a success emits nothing more

    QCOMPARE(m_fixture->service.requests().size(), 2);
    const auto& request = m_fixture->service.requests()[1];
    QCOMPARE(request.method, "POST");
    QCOMPARE(request.target, addPath);
    QCOMPARE(request.body, adjective);
}

void DictionaryBlocTest::failedAddTakesTheMarksBack()
{
    auto bloc = pageWithEntries();
    m_fixture->service.answer("POST", addPath, { .status = 500 });
    testsupport::expectFailureLoggedOnce(u"adding a dictionary entry to the words"_s);
    bloc->addWord(2);
    QTRY_COMPARE(m_log->size(), 2);
    QCOMPARE(m_log->states()[0].added, true);
    const DictionaryState& failed = m_log->states()[1];
    QCOMPARE(failed.added, false);
    QCOMPARE(failed.isFailed, true);
    QCOMPARE(failed.isLoading, false);
    QCOMPARE(failed.entries.size(), 3); // the entries stay shown
    QCOMPARE(m_fixture->service.requests().last().body, verb);
}

void DictionaryBlocTest::newLookUpClearsTheAddedMark()
{
    auto bloc = pageWithEntries();
    m_fixture->service.answer("POST", addPath, { .status = 200 });
    bloc->addWord(0);
    QVERIFY(m_fixture->service.waitForRequests(2));
    bloc->lookUp(u"light"_s);
    QTRY_COMPARE(m_log->size(), 3);
    QCOMPARE(m_log->states()[1].added, false);
    QCOMPARE(m_log->states()[2].added, false);
    QCOMPARE(m_log->states()[2].entries.size(), 3);
}

void DictionaryBlocTest::destroyedMidRequestCallsNothing_data()
{
    QTest::addColumn<bool>("adding");
    QTest::newRow("look-up") << false;
    QTest::newRow("adding a word") << true;
}

void DictionaryBlocTest::destroyedMidRequestCallsNothing()
{
    QFETCH(bool, adding);
    int refreshes = 0;
    qsizetype before = 0;
    {
        auto bloc = pageWithEntries();
        connect(bloc.get(), &DictionaryBloc::lookedUp, this, [&refreshes] { ++refreshes; });
        const ScriptedAnswer late = adding ? ScriptedAnswer { .status = 500, .delay = 100ms }
                                           : ScriptedAnswer { .status = 200, .body = threeEntries, .delay = 100ms };
        m_fixture->service.answer("POST", adding ? addPath : lookUpPath, late);
        if (adding)
            bloc->addWord(0);
        else
            bloc->lookUp(u"light"_s);
        QVERIFY(m_fixture->service.waitForRequests(2));
        before = m_log->size();
    }
    QTest::qWait(300);
    QCOMPARE(m_log->size(), before);
    QCOMPARE(refreshes, 0);
}

QUILLORA_TEST_CLASS(DictionaryBlocTest, Core);
#include "tst_dictionary_bloc.moc"
