/*
 * Checks UserScreenBloc, which shows who the user is, loads the reading statistics, switches the
 * language and logs out. Before each test a session is started against the scripted service, with
 * the language code taken from the settings, and its request is then forgotten. Tests look at the
 * current state and count stateChanged signals: a first load emits once, when it ends, while a
 * retry also emits when it starts.
 */
#include "data/user_repo.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/test_runner.h"
#include "ui/account/user_screen_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::await;
using testsupport::envelope;
using testsupport::ScriptedAnswer;
using testsupport::SessionAnswer;

Q_DECLARE_METATYPE(testsupport::ScriptedAnswer)

namespace {

// Two different counts, so that swapped fields would show.
const QByteArray readingInfo = envelope(R"({"readStoriesCount":3,"newWordsFound":42})");

} // namespace

class UserScreenBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsFromTheSession();
    void statisticsOfTheCurrentLanguageBringTheLanguages();
    void failedStatisticsAreMarkedFailed_data();
    void failedStatisticsAreMarkedFailed();
    void retryAfterAFailureLoadsTheStatistics();
    void switchStoresTheCodeAndEmitsNothing();
    void logOutStoresAnEmptyTokenAndKeepsTheLanguage();
    void destroyedWhileWaitingDropsTheResult();

private:
    void startSessionIn(const QString& langCode);

    // The fixture owns the settings and the service that the repository is built on, so it comes
    // first in init() and goes last in cleanup().
    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
};

void UserScreenBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
    // Tests start in Spanish unless they start a second session of their own.
    startSessionIn(u"es"_s);
}

void UserScreenBlocTest::cleanup()
{
    m_user.reset();
    m_fixture.reset();
}

// Takes the repository through a complete session start. The offered languages are fixed to en and
// es, whatever langCode is, so another code gives a stored language that is not offered.
void UserScreenBlocTest::startSessionIn(const QString& langCode)
{
    // Stored before the session starts, because the session takes its current language from the
    // settings.
    await(m_fixture->settings.saveCurrentLandCode(langCode));
    m_fixture->service.enqueue(SessionAnswer()
                                   .userEmail(u"ann@b.cd"_s)
                                   .userName(u"Ann"_s)
                                   .avatar(u"https://img/ann.png"_s)
                                   .langs({ { u"en"_s, u"English"_s }, { u"es"_s, u"Español"_s } })
                                   .admin()
                                   .answer());
    await(m_user->startSession());
    // Drops the session's own request, so that requests().first() and the request counts in a test
    // concern that test alone.
    m_fixture->service.clear();
}

void UserScreenBlocTest::startsFromTheSession()
{
    const UserScreenBloc bloc(m_fixture->settings, *m_user);
    const UserScreenState& state = bloc.state();
    QCOMPARE(state.email, u"ann@b.cd");
    QCOMPARE(state.name, u"Ann");
    QCOMPARE(state.avatar, u"https://img/ann.png");
    QCOMPARE(state.isAdmin, true);
    QCOMPARE(state.readStoriesCount(), 0);
    QCOMPARE(state.newWordsFound(), 0);
    // The session already knows the language and the list, but the state leaves both empty until
    // statistics have loaded.
    QCOMPARE(state.currentLangCode, QString());
    QVERIFY(state.langs.isEmpty());
}

void UserScreenBlocTest::statisticsOfTheCurrentLanguageBringTheLanguages()
{
    UserScreenBloc bloc(m_fixture->settings, *m_user);
    QSignalSpy emitted(&bloc, &BlocBase::stateChanged);
    m_fixture->service.enqueue({ .status = 200, .body = readingInfo });
    bloc.loadReadingInfo();
    // wait() needs a signal that comes after it is called, so this also relies on
    // loadReadingInfo() emitting nothing before it returns.
    QVERIFY(emitted.wait());
    // A second, unwanted emission would arrive in this pause and raise the count below.
    QTest::qWait(50);
    QCOMPARE(emitted.count(), 1);

    QCOMPARE(m_fixture->service.requests().size(), 1);
    QCOMPARE(m_fixture->service.requests().first().method, "GET");
    // The language in the path is the one stored before the session started.
    QCOMPARE(m_fixture->service.requests().first().target, "/api/stories/es/readingInfo");
    const UserScreenState& state = bloc.state();
    QCOMPARE(state.readStoriesCount(), 3);
    QCOMPARE(state.newWordsFound(), 42);
    QCOMPARE(state.currentLangCode, u"es");
    QCOMPARE(state.langs, (QList<Lang> { { u"en"_s, u"English"_s }, { u"es"_s, u"Español"_s } }));
    QCOMPARE(state.email, u"ann@b.cd"); // who the user is stays
    QCOMPARE(state.isAdmin, true);
}

void UserScreenBlocTest::failedStatisticsAreMarkedFailed_data()
{
    QTest::addColumn<QString>("langCode"); // stored before the session starts
    QTest::addColumn<ScriptedAnswer>("answer");

    QTest::newRow("HTTP 500") << u"es"_s << ScriptedAnswer { .status = 500 };
    QTest::newRow("service error") << u"es"_s
                                   << ScriptedAnswer { .status = 200, .body = R"({"error":"x","statusCode":400})" };
    // One count is there and the other is not. The whole load fails, and the 3 that did arrive is
    // not shown: the test expects 0 for both.
    QTest::newRow("count missing") << u"es"_s
                                   << ScriptedAnswer { .status = 200, .body = envelope(R"({"readStoriesCount":3})") };
    // The answer is a valid one, so the failure can come only from "de" missing among en and es.
    QTest::newRow("stored language not offered") << u"de"_s << ScriptedAnswer { .status = 200, .body = readingInfo };
}

// No counts are made up for a failed load: the state says it failed, and the page offers a retry.
void UserScreenBlocTest::failedStatisticsAreMarkedFailed()
{
    QFETCH(QString, langCode);
    QFETCH(ScriptedAnswer, answer);
    // Replaces the Spanish session from init() before the bloc is created, since the bloc takes
    // its first state from the repository.
    startSessionIn(langCode);
    UserScreenBloc bloc(m_fixture->settings, *m_user);
    QCOMPARE(bloc.state().isFailed, false);
    QSignalSpy emitted(&bloc, &BlocBase::stateChanged);
    m_fixture->service.enqueue(answer);
    testsupport::expectFailureLoggedOnce(u"loading the reading statistics"_s);
    bloc.loadReadingInfo();
    QTRY_VERIFY(bloc.state().isFailed);
    QTest::qWait(50);
    QCOMPARE(emitted.count(), 1);
    QCOMPARE(bloc.state().readStoriesCount(), 0);
    QCOMPARE(bloc.state().newWordsFound(), 0);
    // The languages come with successful statistics, so a failure leaves them empty although the
    // session has two.
    QVERIFY(bloc.state().langs.isEmpty());
    QCOMPARE(bloc.state().email, u"ann@b.cd");
}

void UserScreenBlocTest::retryAfterAFailureLoadsTheStatistics()
{
    UserScreenBloc bloc(m_fixture->settings, *m_user);
    QSignalSpy emitted(&bloc, &BlocBase::stateChanged);
    m_fixture->service.enqueue({ .status = 500 });
    bloc.loadReadingInfo();
    // The failure has to be in the state before the next load starts, or that load would not be a
    // retry.
    QTRY_VERIFY(bloc.state().isFailed);

    m_fixture->service.enqueue({ .status = 200, .body = readingInfo });
    bloc.loadReadingInfo();
    // Read before the event loop runs again, so the failure mark has to be cleared inside
    // loadReadingInfo().
    QCOMPARE(bloc.state().isFailed, false); // the retry shows at once
    QTRY_COMPARE(bloc.state().readStoriesCount(), 3);
    QCOMPARE(bloc.state().newWordsFound(), 42);
    QCOMPARE(bloc.state().isFailed, false);
    QCOMPARE(bloc.state().langs.size(), 2);
    QCOMPARE(emitted.count(), 3); // failed, retrying, loaded
    QCOMPARE(m_fixture->service.requests().size(), 2);
    QCOMPARE(m_fixture->service.requests().last().target, "/api/stories/es/readingInfo");
}

void UserScreenBlocTest::switchStoresTheCodeAndEmitsNothing()
{
    UserScreenBloc bloc(m_fixture->settings, *m_user);
    QSignalSpy emitted(&bloc, &BlocBase::stateChanged);
    bloc.switchLang(u"en"_s);
    // switchLang() returns before the code is stored, so the repository is polled until it has
    // changed.
    QTRY_COMPARE(m_user->currentLangCode(), u"en");
    QCOMPARE(await(m_fixture->settings.getCurrentLandCode()), u"en");
    QCOMPARE(emitted.count(), 0);
    // Switching does not fetch the statistics of the new language; that takes another
    // loadReadingInfo().
    QVERIFY(m_fixture->service.requests().isEmpty());
}

void UserScreenBlocTest::logOutStoresAnEmptyTokenAndKeepsTheLanguage()
{
    // Without a token stored first, the empty one expected below would prove nothing.
    await(m_fixture->settings.saveAuthToken(u"token"_s));
    UserScreenBloc bloc(m_fixture->settings, *m_user);
    QSignalSpy emitted(&bloc, &BlocBase::stateChanged);
    bloc.logOut();
    // The expression is evaluated again on each try, so the settings are read afresh until the
    // token is empty.
    QTRY_COMPARE(await(m_fixture->settings.getAuthToken()), QString());
    QCOMPARE(await(m_fixture->settings.getCurrentLandCode()), u"es");
    QCOMPARE(emitted.count(), 0);
}

void UserScreenBlocTest::destroyedWhileWaitingDropsTheResult()
{
    m_fixture->service.enqueue({ .status = 200, .body = readingInfo, .delay = 100ms });
    // Outlives the bloc, because the lambda writes to it by reference and it is read after the
    // block.
    int emitted = 0;
    {
        auto bloc = std::make_unique<UserScreenBloc>(m_fixture->settings, *m_user);
        connect(bloc.get(), &BlocBase::stateChanged, this, [&emitted] { ++emitted; });
        bloc->loadReadingInfo();
        // The request has to have reached the service before the bloc goes; otherwise there would
        // be no pending answer to drop.
        QVERIFY(m_fixture->service.waitForRequests(1));
    }
    QTest::qWait(300);
    // A first load announces no progress, so with the answer dropped nothing at all is emitted.
    QCOMPARE(emitted, 0);
}

QUILLORA_TEST_CLASS(UserScreenBlocTest, Core);
#include "tst_user_screen_bloc.moc"
