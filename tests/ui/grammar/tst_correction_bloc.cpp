#include "data/translation_repo.h"
#include "data/user_repo.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/state_log.h"
#include "support/test_runner.h"
#include "ui/grammar/correction/correction_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::await;
using testsupport::envelope;
using testsupport::ScriptedAnswer;
using testsupport::SessionAnswer;

namespace {

const QByteArray correction = envelope(R"({"text":"I have an apple","tips":["«has» → «have»","«a» → «an»"],)"
                                       R"("translation":"У меня есть яблоко"})");

const QByteArray correctPath = "/api/translate/correct";

// A correction whose corrected text, translation and remarks hold this many characters together.
QByteArray answerOfLength(qsizetype length)
{
    const qsizetype text = length / 2;
    const qsizetype tips = 10;
    const qsizetype translation = length - text - 2 * tips;
    return envelope(R"({"text":")" + QByteArray(text, 'a') + R"(","tips":[")" + QByteArray(tips, 'b') + R"(",")"
        + QByteArray(tips, 'c') + R"("],"translation":")" + QByteArray(translation, 'd') + R"("})");
}

} // namespace

class CorrectionBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void checkShowsTheSourceWhileLoadingThenTheResult();
    void blankTextsSendNothing_data();
    void blankTextsSendNothing();
    void failuresKeepTheSourceAndMarkItFailed_data();
    void failuresKeepTheSourceAndMarkItFailed();
    void answerJustShortEnoughIsShown();
    void resetReturnsToTheInput();
    void destroyedMidRequestCallsNothing();

private:
    std::unique_ptr<CorrectionBloc> page();

    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
    std::unique_ptr<TranslationRepository> m_translation;
    std::unique_ptr<testsupport::StateLog<CorrectionBloc>> m_log;
};

void CorrectionBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
    m_translation = std::make_unique<TranslationRepository>(m_fixture->remote);
    m_fixture->service.enqueue(SessionAnswer().coins(5).features({ u"correction"_s }).answer());
    await(m_user->startSession());
    m_fixture->service.clear();
}

void CorrectionBlocTest::cleanup()
{
    m_log.reset();
    m_translation.reset();
    m_user.reset();
    m_fixture.reset();
}

std::unique_ptr<CorrectionBloc> CorrectionBlocTest::page()
{
    auto bloc = std::make_unique<CorrectionBloc>(*m_translation, *m_user);
    m_log = std::make_unique<testsupport::StateLog<CorrectionBloc>>(*bloc);
    return bloc;
}

void CorrectionBlocTest::checkShowsTheSourceWhileLoadingThenTheResult()
{
    auto bloc = page();
    QCOMPARE(bloc->state().showsResults(), false);
    QCOMPARE(bloc->state().showsPrompt(), true);
    // The language is the one current when the check is sent.
    await(m_user->changeLand(u"es"_s));
    m_fixture->service.enqueue({ .status = 200, .body = correction });
    QSignalSpy corrected(bloc.get(), &CorrectionBloc::corrected);
    bool shownBeforeRefresh = false;
    connect(bloc.get(), &CorrectionBloc::corrected, this,
        [&] { shownBeforeRefresh = bloc->state().correctedText == u"I have an apple"; });
    bloc->correct(u"  I has a apple \n"_s);
    QTRY_COMPARE(m_log->size(), 2);
    QTest::qWait(50);
    QCOMPARE(m_log->size(), 2);

    const CorrectionState& loading = m_log->states()[0];
    QCOMPARE(loading.isLoading, true);
    QCOMPARE(loading.sourceText, u"I has a apple");
    QVERIFY(loading.correctedText.isEmpty() && loading.translation.isEmpty() && loading.tips.isEmpty());
    QCOMPARE(loading.isFailed, false);
    QCOMPARE(loading.showsResults(), false);
    QCOMPARE(loading.showsPrompt(), false);

    const CorrectionState& done = m_log->states()[1];
    QCOMPARE(done.isLoading, false);
    QCOMPARE(done.sourceText, u"I has a apple");
    QCOMPARE(done.correctedText, u"I have an apple");
    QCOMPARE(done.translation, u"У меня есть яблоко");
    QCOMPARE(done.tips, (QStringList { u"«has» → «have»"_s, u"«a» → «an»"_s }));
    QCOMPARE(done.isFailed, false);
    QCOMPARE(done.showsResults(), true);
    QCOMPARE(done.showsPrompt(), false);
    // The page draws the comparison of exactly these two texts.
    QCOMPARE(done.spokenMarks(), u"I (зачёркнуто: has) (вставлено: have) (зачёркнуто: a) (вставлено: an) apple");

    QCOMPARE(corrected.size(), 1);
    QVERIFY(shownBeforeRefresh);
    QCOMPARE(m_fixture->service.requests().size(), 1);
    const auto& request = m_fixture->service.requests().first();
    QCOMPARE(request.method, "POST");
    QCOMPARE(request.target, correctPath);
    QCOMPARE(request.body, R"({"text":"I has a apple","langCode":"es"})");
}

void CorrectionBlocTest::blankTextsSendNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("spaces") << u"   "_s;
    QTest::newRow("line breaks and tabs") << u"\n\t \r\n"_s;
}

void CorrectionBlocTest::blankTextsSendNothing()
{
    QFETCH(QString, text);
    auto bloc = page();
    bloc->correct(text);
    QTest::qWait(50);
    QVERIFY(m_log->states().isEmpty());
    QVERIFY(m_fixture->service.requests().isEmpty());
}

void CorrectionBlocTest::failuresKeepTheSourceAndMarkItFailed_data()
{
    QTest::addColumn<ScriptedAnswer>("answer");
    QTest::newRow("HTTP 500") << ScriptedAnswer { .status = 500 };
    QTest::newRow("too few coins") << ScriptedAnswer { .status = 200, .body = R"({"error":"мало","statusCode":402})" };
    QTest::newRow("no result") << ScriptedAnswer { .status = 200, .body = R"({"statusCode":200})" };
    QTest::newRow("no tips") << ScriptedAnswer { .status = 200,
        .body = envelope(R"({"text":"I have an apple","translation":"Я"})") };
    QTest::newRow("a tip that is no text")
        << ScriptedAnswer { .status = 200, .body = envelope(R"({"text":"I","tips":[1],"translation":"Я"})") };
    QTest::newRow("not JSON") << ScriptedAnswer { .status = 200, .body = "<html>" };
    QTest::newRow("longer than shown") << ScriptedAnswer { .status = 200,
        .body = answerOfLength(CorrectionBloc::maxAnswerLength + 1) };
}

void CorrectionBlocTest::failuresKeepTheSourceAndMarkItFailed()
{
    QFETCH(ScriptedAnswer, answer);
    auto bloc = page();
    QSignalSpy corrected(bloc.get(), &CorrectionBloc::corrected);
    m_fixture->service.enqueue(answer);
    testsupport::expectFailureLoggedOnce(u"correcting a text"_s);
    bloc->correct(u"I has a apple"_s);
    QTRY_COMPARE(m_log->size(), 2);
    QTest::qWait(50);
    QCOMPARE(m_log->size(), 2);

    const CorrectionState& failed = m_log->states()[1];
    QCOMPARE(failed.isLoading, false);
    QCOMPARE(failed.isFailed, true);
    QCOMPARE(failed.sourceText, u"I has a apple");
    QVERIFY(failed.correctedText.isEmpty() && failed.translation.isEmpty() && failed.tips.isEmpty());
    // The results view shows the source struck against nothing.
    QCOMPARE(failed.showsResults(), true);
    QCOMPARE(failed.spokenMarks(), u"(зачёркнуто: I has a apple)");
    QCOMPARE(corrected.size(), 0);
}

void CorrectionBlocTest::answerJustShortEnoughIsShown()
{
    auto bloc = page();
    m_fixture->service.enqueue({ .status = 200, .body = answerOfLength(CorrectionBloc::maxAnswerLength) });
    bloc->correct(u"a"_s);
    QTRY_COMPARE(m_log->size(), 2);
    QCOMPARE(m_log->states()[1].isFailed, false);
    QCOMPARE(m_log->states()[1].correctedText.size() + m_log->states()[1].translation.size()
            + m_log->states()[1].tips.join(QString()).size(),
        CorrectionBloc::maxAnswerLength);
}

void CorrectionBlocTest::resetReturnsToTheInput()
{
    auto bloc = page();
    m_fixture->service.enqueue({ .status = 200, .body = correction });
    bloc->correct(u"I has a apple"_s);
    QTRY_COMPARE(m_log->size(), 2);
    bloc->reset();
    QCOMPARE(m_log->size(), 3);
    const CorrectionState& reset = m_log->states()[2];
    QCOMPARE(reset.isLoading, false);
    QCOMPARE(reset.isFailed, false);
    QVERIFY(reset.sourceText.isEmpty() && reset.correctedText.isEmpty() && reset.translation.isEmpty());
    QVERIFY(reset.tips.isEmpty());
    QCOMPARE(reset.showsResults(), false);
    QCOMPARE(reset.showsPrompt(), true);
}

void CorrectionBlocTest::destroyedMidRequestCallsNothing()
{
    m_fixture->service.enqueue({ .status = 200, .body = correction, .delay = 100ms });
    int refreshes = 0;
    qsizetype before = 0;
    {
        auto bloc = page();
        connect(bloc.get(), &CorrectionBloc::corrected, this, [&refreshes] { ++refreshes; });
        bloc->correct(u"I has a apple"_s);
        QVERIFY(m_fixture->service.waitForRequests(1));
        before = m_log->size();
    }
    QTest::qWait(300);
    QCOMPARE(m_log->size(), before);
    QCOMPARE(refreshes, 0);
}

QUILLORA_TEST_CLASS(CorrectionBlocTest, Core);
#include "tst_correction_bloc.moc"
