#include "data/user_repo.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/state_log.h"
#include "support/test_runner.h"
#include "ui/main/main_screen_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::await;
using testsupport::envelope;
using testsupport::ScriptedAnswer;
using testsupport::SessionAnswer;
using Kind = MainScreenKind::Kind;

Q_DECLARE_METATYPE(testsupport::ScriptedAnswer)

namespace {

const QByteArray session = SessionAnswer().loggedOut().envelope();

using StateLog = testsupport::StateLog<MainScreenBloc>;

QList<Kind> kindsOf(const StateLog& log)
{
    return log.each(&MainScreenState::kind);
}

} // namespace

class MainScreenBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsLoadingAndLoadsAfterTheSession();
    void failuresShowTheErrorScreen_data();
    void failuresShowTheErrorScreen();
    void retryKeepsTheErrorScreenUntilTheOutcome();
    void aStalledSessionEndsInTheErrorScreen();
    void handlersStartAtOnceAndInterleave();
    void restartAndReloadNeedNoCallOfTheirOwn();
    void restartShowsTheSplashUntilANewSessionStarted();
    void destroyedWhileWaitingDropsTheResult();

private:
    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
};

void MainScreenBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
}

void MainScreenBlocTest::cleanup()
{
    m_user.reset();
    m_fixture.reset();
}

void MainScreenBlocTest::startsLoadingAndLoadsAfterTheSession()
{
    MainScreenBloc bloc(*m_user);
    StateLog log(bloc);
    QCOMPARE(bloc.state().kind(), Kind::LoadingState);
    m_fixture->service.enqueue({ .status = 200, .body = session });
    bloc.add(InitialEvent());
    QTRY_COMPARE(kindsOf(log), QList { Kind::LoadedState });
    QCOMPARE(m_fixture->service.requests().constFirst().target, "/api/auth/session");
    QCOMPARE(m_user->currentLangCode(), u"en");
}

void MainScreenBlocTest::failuresShowTheErrorScreen_data()
{
    QTest::addColumn<ScriptedAnswer>("answer");
    QTest::addColumn<QString>("logged"); // a pattern
    QTest::newRow("HTTP 503") << ScriptedAnswer { .status = 503, .body = session } << u"HTTP status 503"_s;
    QTest::newRow("envelope 500") << ScriptedAnswer { .status = 200, .body = envelope("null", 500) }
                                  << u"envelope status 500, error \"\""_s;
    QTest::newRow("unreadable") << ScriptedAnswer { .status = 200, .body = "<html>" }
                                << u"unreadable answer: answer is not JSON.*"_s;
}

// The failure is logged once, with its endpoint and what happened there, and never with the token.
void MainScreenBlocTest::failuresShowTheErrorScreen()
{
    QFETCH(ScriptedAnswer, answer);
    QFETCH(QString, logged);
    await(m_fixture->settings.saveAuthToken(u"token-that-stays-secret"_s));
    MainScreenBloc bloc(*m_user);
    StateLog log(bloc);
    m_fixture->service.enqueue(answer);
    testsupport::expectLoggedOnce(
        QRegularExpression(u"^starting the session failed: /api/auth/session: "_s + logged + u'$'));
    bloc.initial();
    QTRY_COMPARE(kindsOf(log), QList { Kind::ErrorState });
    QTest::qWait(50);
}

void MainScreenBlocTest::retryKeepsTheErrorScreenUntilTheOutcome()
{
    // No service at all: the port is closed.
    QString closedHost;
    {
        testsupport::FakeService gone;
        closedHost = gone.host();
    }
    RemoteDataSource unreachable(closedHost, m_fixture->settings);
    UserRepository user(unreachable, m_fixture->settings);
    MainScreenBloc offline(user);
    StateLog offlineLog(offline);
    offline.initial();
    QTRY_COMPARE(kindsOf(offlineLog), QList { Kind::ErrorState });

    MainScreenBloc bloc(*m_user);
    StateLog log(bloc);
    m_fixture->service.enqueue({ .status = 500 });
    m_fixture->service.enqueue({ .status = 200, .body = session, .delay = 200ms });
    bloc.initial();
    QTRY_COMPARE(kindsOf(log), QList { Kind::ErrorState });
    bloc.tryAgain();
    QVERIFY(m_fixture->service.waitForRequests(2));
    QCOMPARE(kindsOf(log), QList { Kind::ErrorState }); // still the error screen while the retry waits
    QTRY_COMPARE(kindsOf(log), (QList { Kind::ErrorState, Kind::LoadedState }));
}

// A service that takes the request and never answers: the splash gives way to the error screen, and a retry that is
// answered loads.
void MainScreenBlocTest::aStalledSessionEndsInTheErrorScreen()
{
    RemoteDataSource impatient(
        m_fixture->service.host(), m_fixture->settings, ServiceFixture::trusting(m_fixture->service.caFile()), 300ms);
    UserRepository user(impatient, m_fixture->settings);
    MainScreenBloc bloc(user);
    StateLog log(bloc);
    m_fixture->service.enqueue({ .body = session, .delivery = ScriptedAnswer::Delivery::Never });
    m_fixture->service.enqueue({ .body = session });
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(u"^starting the session failed: /api/auth/session: transport error .*"_s));
    bloc.initial();
    QTRY_COMPARE(kindsOf(log), QList { Kind::ErrorState });
    bloc.tryAgain();
    QTRY_COMPARE(kindsOf(log), (QList { Kind::ErrorState, Kind::LoadedState }));
}

void MainScreenBlocTest::handlersStartAtOnceAndInterleave()
{
    MainScreenBloc bloc(*m_user);
    StateLog log(bloc);
    // Two quick retries: the first answer is slow and failing, the second fast and good.
    m_fixture->service.enqueue({ .status = 500, .delay = 400ms });
    m_fixture->service.enqueue({ .status = 200, .body = session });
    bloc.tryAgain();
    bloc.tryAgain();
    QVERIFY(m_fixture->service.waitForRequests(2));
    // Each emits when its own steps are done: the later request answers first.
    QTRY_COMPARE(kindsOf(log), (QList { Kind::LoadedState, Kind::ErrorState }));
}

void MainScreenBlocTest::restartAndReloadNeedNoCallOfTheirOwn()
{
    MainScreenBloc bloc(*m_user);
    StateLog log(bloc);
    bloc.add(ReloadEvent());
    bloc.add(ReloadEvent());
    bloc.add(RestartEvent());
    // Every emit reaches the screen, also a state equal to the one before.
    QCOMPARE(kindsOf(log), (QList { Kind::LoadedState, Kind::LoadedState, Kind::LoadingState }));
    QTest::qWait(50);
    QVERIFY(m_fixture->service.requests().isEmpty());
}

void MainScreenBlocTest::restartShowsTheSplashUntilANewSessionStarted()
{
    MainScreenBloc bloc(*m_user);
    StateLog log(bloc);
    m_fixture->service.enqueue({ .status = 200, .body = session });
    bloc.initial();
    QTRY_COMPARE(kindsOf(log), QList { Kind::LoadedState });

    bloc.restart();
    QCOMPARE(log.last().kind(), Kind::LoadingState);
    // The new splash starts the session again; nothing is shown before it has started.
    m_fixture->service.enqueue({ .status = 200, .body = session, .delay = 200ms });
    bloc.initial();
    QVERIFY(m_fixture->service.waitForRequests(2));
    QCOMPARE(log.last().kind(), Kind::LoadingState);
    QTRY_COMPARE(kindsOf(log), (QList { Kind::LoadedState, Kind::LoadingState, Kind::LoadedState }));
    QCOMPARE(m_fixture->service.requests().last().target, "/api/auth/session");
}

void MainScreenBlocTest::destroyedWhileWaitingDropsTheResult()
{
    // Long enough for both requests to leave before either answer, on a busy machine too.
    m_fixture->service.enqueue({ .status = 200, .body = session, .delay = 1s });
    m_fixture->service.enqueue({ .status = 500, .delay = 1s });
    int emitted = 0;
    {
        auto bloc = std::make_unique<MainScreenBloc>(*m_user);
        connect(bloc.get(), &BlocBase::stateChanged, this, [&emitted] { ++emitted; });
        bloc->initial();
        bloc->tryAgain();
        QVERIFY(m_fixture->service.waitForRequests(2));
    }
    // Both answers arrive after the holder is gone; under ASan a touch of it would be caught here.
    QTest::qWait(1300);
    QCOMPARE(emitted, 0);
    QCOMPARE(m_user->currentLangCode(), u"en");
}

QUILLORA_TEST_CLASS(MainScreenBlocTest, Core);
#include "tst_main_screen_bloc.moc"
