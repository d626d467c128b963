/*
 * Drives CoinsBloc against a scripted service, through a real UserRepository that holds the
 * balance. Before each test, init() starts a session with 9 coins and then empties the request
 * record, so a test sees just its own requests. Answers are queued before the call that consumes
 * them. Balances are read from the repository, while the bloc's state is asked only for isFailed.
 */
#include "data/user_repo.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/test_runner.h"
#include "ui/coins/coins_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::await;
using testsupport::envelope;
using testsupport::SessionAnswer;

class CoinsBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsWithNoRefusedCode();
    void refreshTakesTheNewBalanceAndKeepsTheFlag();
    void failedRefreshEmitsNothing();
    void failedCodeIsRememberedUntilACodeSucceeds();
    void blankCodesAreNeverSent_data();
    void blankCodesAreNeverSent();

private:
    void redeem(CoinsBloc& bloc, const QString& code, const QByteArray& answer);

    // The repository is built on the fixture's remote and settings, so the fixture is declared
    // first and destroyed last.
    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
};

void CoinsBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
    m_fixture->service.enqueue(SessionAnswer().coins(9).cost(u"word-lookup"_s, 2).answer());
    await(m_user->startSession());
    m_fixture->service.clear();
}

void CoinsBlocTest::cleanup()
{
    m_user.reset();
    m_fixture.reset();
}

// Queues one answer, redeems the code and returns once the bloc has emitted. QSignalSpy::wait()
// notices only signals that arrive while it waits, so this needs applyCode() to report its outcome
// from the event loop. A failed QVERIFY leaves this helper, not the calling test.
void CoinsBlocTest::redeem(CoinsBloc& bloc, const QString& code, const QByteArray& answer)
{
    QSignalSpy emitted(&bloc, &BlocBase::stateChanged);
    m_fixture->service.enqueue({ .status = 200, .body = answer });
    QVERIFY(bloc.applyCode(code));
    QVERIFY(emitted.wait());
}

void CoinsBlocTest::startsWithNoRefusedCode()
{
    const CoinsBloc bloc(*m_user);
    QCOMPARE(bloc.state().isFailed, false);
}

void CoinsBlocTest::refreshTakesTheNewBalanceAndKeepsTheFlag()
{
    CoinsBloc bloc(*m_user);
    redeem(bloc, u"bad"_s, R"({"error":"Неизвестный код","statusCode":404})");
    QCOMPARE(bloc.state().isFailed, true);

    // Made after redeem(), so the emission for the refused code is not counted.
    QSignalSpy emitted(&bloc, &BlocBase::stateChanged);
    m_fixture->service.enqueue({ .status = 200, .body = envelope(R"({"coins":30})") });
    bloc.updateCoins();
    QTRY_COMPARE(m_user->coins(), 30);
    QCOMPARE(m_fixture->service.requests().last().target, "/api/auth/coins");
    QCOMPARE(emitted.size(), 0);
    QCOMPARE(bloc.state().isFailed, true);
}

void CoinsBlocTest::failedRefreshEmitsNothing()
{
    CoinsBloc bloc(*m_user);
    QSignalSpy emitted(&bloc, &BlocBase::stateChanged);
    m_fixture->service.enqueue({ .status = 500 });
    testsupport::expectFailureLoggedOnce(u"refreshing the balance"_s);
    bloc.updateCoins();
    QVERIFY(m_fixture->service.waitForRequests(1));
    // There is no signal to wait for, so a wrong one gets 100 ms to show up after the request.
    QTest::qWait(100);
    QCOMPARE(emitted.size(), 0);
    QCOMPARE(m_user->coins(), 9);
}

void CoinsBlocTest::failedCodeIsRememberedUntilACodeSucceeds()
{
    CoinsBloc bloc(*m_user);
    testsupport::expectFailureLoggedOnce(u"redeeming a promo code"_s);
    redeem(bloc, u" used1 "_s, R"({"error":"Код уже использован","statusCode":400})");
    // The code is trimmed and upper-cased before sending: " used1 " goes out as USED1.
    QCOMPARE(m_fixture->service.requests().last().body, R"({"code":"USED1"})");
    QCOMPARE(m_user->coins(), 9);
    QCOMPARE(bloc.state().isFailed, true);

    redeem(bloc, u"good1"_s, envelope(R"({"coins":109})"));
    QCOMPARE(m_user->coins(), 109);
    QCOMPARE(bloc.state().isFailed, false);
}

void CoinsBlocTest::blankCodesAreNeverSent_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << u" \t "_s;
}

void CoinsBlocTest::blankCodesAreNeverSent()
{
    QFETCH(QString, code);
    CoinsBloc bloc(*m_user);
    // A blank code is turned down at once by the return value; the pause below gives a stray
    // request time to be recorded.
    QVERIFY(!bloc.applyCode(code));
    QTest::qWait(50);
    QVERIFY(m_fixture->service.requests().isEmpty());
}

QUILLORA_TEST_CLASS(CoinsBlocTest, Core);
#include "tst_coins_bloc.moc"
