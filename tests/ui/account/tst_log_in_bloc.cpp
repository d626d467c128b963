/*
 * Drives LogInBloc through a real UserRepository against a service with scripted answers, and
 * checks the order of the states it emits, the requests it sends and the token left in the
 * settings. Tests queue an answer, attach a StateLog, trigger an action and wait until the logged
 * kinds match. The log holds emitted states, not the initial one, so a successful code request
 * reads as loading, then code form.
 */
#include "data/service_errors.h"
#include "data/user_repo.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/state_log.h"
#include "support/test_runner.h"
#include "ui/account/log_in_bloc.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::await;
using testsupport::envelope;
using testsupport::ScriptedAnswer;
using Kind = LogInKind::Kind;

// QTest::addColumn and QFETCH carry values in a QVariant, so the type has to be declared to the
// meta-type system.
Q_DECLARE_METATYPE(testsupport::ScriptedAnswer)

namespace {

// The answer as it comes over the wire and, below it, the same answer parsed. The session, the 6
// digits and the 300 seconds have to stay equal in both, or the comparisons of form.result fail.
const QByteArray codeSent = envelope(R"({"sessionId":"s1","digitsCount":6,"codeExpirationSeconds":300})");
const LogInResult codeSentResult { u"s1"_s, 6, 300 };

using StateLog = testsupport::StateLog<LogInBloc>;

QList<Kind> kindsOf(const StateLog& log)
{
    return log.each(&LogInState::kind);
}

// std::get throws if the last state is not a code form, so callers compare the kinds first.
const login::EnterCodeState& lastCodeForm(const StateLog& log)
{
    return std::get<login::EnterCodeState>(log.last().value);
}

// Stands for the form on screen while a code is typed: it carries the session the code belongs to,
// no error, and the given expiry.
LogInState codeForm(const QDateTime& expiry)
{
    return { login::EnterCodeState { codeSentResult, std::nullopt, expiry } };
}

} // namespace

class LogInBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void requestedCodeShowsTheCodeFormWithItsExpiry();
    void failedRequestReturnsToTheEmailForm_data();
    void failedRequestReturnsToTheEmailForm();
    void invalidInputSendsNothing_data();
    void invalidInputSendsNothing();
    void checkOutcomes_data();
    void checkOutcomes();
    void resetReturnsToTheEmailForm();
    void destroyedWhileWaitingDropsTheResult();

private:
    // The repository is built on the fixture's remote and settings, so the fixture is created
    // before it and released after it, here and in cleanup().
    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
};

void LogInBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
}

void LogInBlocTest::cleanup()
{
    m_user.reset();
    m_fixture.reset();
}

void LogInBlocTest::requestedCodeShowsTheCodeFormWithItsExpiry()
{
    LogInBloc bloc(*m_user);
    QCOMPARE(bloc.state().kind(), Kind::EnterEmailState);
    StateLog log(bloc);
    m_fixture->service.enqueue({ .status = 200, .body = codeSent });
    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(bloc.requestCode(u"a.b-c@mail.example.com"_s));
    // Compared without waiting: the event loop has not run since requestCode(), so the progress
    // state has to be emitted within that call.
    QCOMPARE(kindsOf(log), QList { Kind::LoadingState }); // at once, before the answer
    // The parentheses keep the comma between the braces from splitting the list into two macro
    // arguments.
    QTRY_COMPARE(kindsOf(log), (QList { Kind::LoadingState, Kind::EnterCodeState }));
    const QDateTime after = QDateTime::currentDateTime();

    const auto& form = lastCodeForm(log);
    QCOMPARE(form.result, codeSentResult);
    QVERIFY(!form.error);
    // The expiry counts from the moment the answer is handled, which is known only to lie between
    // the two clock readings. Adding 300 seconds to both gives the allowed range.
    QVERIFY(form.expiry >= before.addSecs(300) && form.expiry <= after.addSecs(300));
    QCOMPARE(m_fixture->service.requests().first().path, "/api/auth/logIn");
    QCOMPARE(m_fixture->service.requests().first().body, R"({"email":"a.b-c@mail.example.com"})");
    // Whole seconds are counted down, so a few milliseconds after the answer 300 seconds already
    // read as 299.
    QVERIFY(log.last().secondsLeft() == 299 || log.last().secondsLeft() == 300);
}

void LogInBlocTest::failedRequestReturnsToTheEmailForm_data()
{
    QTest::addColumn<ScriptedAnswer>("answer");
    QTest::newRow("HTTP 500") << ScriptedAnswer { .status = 500 };
    // The HTTP status is a success here; the failure is in the body alone.
    QTest::newRow("service error") << ScriptedAnswer { .status = 200, .body = R"({"error":"x","statusCode":400})" };
    QTest::newRow("record without digitsCount")
        << ScriptedAnswer { .status = 200, .body = envelope(R"({"sessionId":"s1","codeExpirationSeconds":300})") };
}

void LogInBlocTest::failedRequestReturnsToTheEmailForm()
{
    QFETCH(ScriptedAnswer, answer);
    LogInBloc bloc(*m_user);
    StateLog log(bloc);
    m_fixture->service.enqueue(answer);
    // Armed before the event is added, so that the message is expected by the time it is logged.
    testsupport::expectFailureLoggedOnce(u"requesting a log-in code"_s);
    bloc.add(login::RequestCodeEvent { u"a@b.cd"_s });
    QTRY_COMPARE(kindsOf(log), (QList { Kind::LoadingState, Kind::EnterEmailState }));
}

void LogInBlocTest::invalidInputSendsNothing_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("codeForm");

    QTest::newRow("e-mail with a blank") << u"a@b.cd "_s << QString() << false;
    QTest::newRow("5 of 6 characters") << QString() << u"12345"_s << true;
    // The form in this test asks for 6 digits, so 5 and 7 characters are the nearest wrong lengths
    // on both sides.
    QTest::newRow("7 of 6 characters") << QString() << u"1234567"_s << true;
    // The length is right, but the state passed along is a default one that holds no session to
    // check the code against.
    QTest::newRow("code without a code form") << QString() << u"123456"_s << false;
}

void LogInBlocTest::invalidInputSendsNothing()
{
    QFETCH(QString, email);
    QFETCH(QString, code);
    QFETCH(bool, codeForm);
    LogInBloc bloc(*m_user);
    StateLog log(bloc);
    if (!email.isEmpty())
        QVERIFY(!bloc.requestCode(email));
    // The local bool hides the function of the same name, hence the leading colons.
    if (!code.isEmpty())
        QVERIFY(!bloc.sendCode(code, codeForm ? ::codeForm(QDateTime::currentDateTime()) : LogInState()));
    // Nothing is expected to happen, so there is no event to wait for; the pause gives a wrongly
    // sent request or late state time to show.
    QTest::qWait(50);
    QCOMPARE(kindsOf(log), QList<Kind>());
    QVERIFY(m_fixture->service.requests().isEmpty());
}

void LogInBlocTest::checkOutcomes_data()
{
    QTest::addColumn<ScriptedAnswer>("answer");
    QTest::addColumn<QList<Kind>>("kinds");
    QTest::addColumn<QString>("error"); // of the returning code form
    QTest::addColumn<QString>("token"); // stored afterwards

    const QList<Kind> returned { Kind::LoadingState, Kind::EnterCodeState };
    QTest::newRow("accepted") << ScriptedAnswer { .status = 200, .body = envelope(R"({"authKey":"new"})") }
                              << QList { Kind::LoadingState, Kind::VerificationSucessState } << QString() << u"new"_s;
    // An empty key counts as a wrong code, not as a failed check: the form returns with its own
    // text, the old token is replaced by an empty one, and nothing may be logged.
    QTest::newRow("empty authKey") << ScriptedAnswer { .status = 200, .body = envelope(R"({"authKey":""})") }
                                   << returned << u"Incorrect code"_s << QString();
    // The service's own wording is put in the body so that the test can prove it does not reach
    // the user.
    QTest::newRow("service error") << ScriptedAnswer { .status = 200,
        .body = R"({"error":"Секрет сервиса","statusCode":400})" }
                                   << returned << failureText(ServerExeption(u"Секрет сервиса"_s)) << u"old"_s;
    QTest::newRow("HTTP 502") << ScriptedAnswer { .status = 502, .body = "Секрет сервиса" } << returned
                              << failureText(HttpExeption(502)) << u"old"_s;
}

void LogInBlocTest::checkOutcomes()
{
    QFETCH(ScriptedAnswer, answer);
    QFETCH(QList<Kind>, kinds);
    QFETCH(QString, error);
    QFETCH(QString, token);
    // A known token beforehand tells a check that left the settings alone from one that wrote to
    // them.
    await(m_fixture->settings.saveAuthToken(u"old"_s));
    LogInBloc bloc(*m_user);
    StateLog log(bloc);
    m_fixture->service.enqueue(answer);
    // 120 seconds differ from the 300 a fresh code gets, so an expiry that was computed anew would
    // not match at the end.
    const QDateTime expiry = QDateTime::currentDateTime().addSecs(120);
    // A check that fails keeps the old token, and is logged.
    if (token == u"old")
        testsupport::expectFailureLoggedOnce(u"verifying a log-in code"_s);
    else
        QTest::failOnWarning(QRegularExpression(u"."_s));
    QVERIFY(bloc.sendCode(u"123456"_s, codeForm(expiry)));
    QTRY_COMPARE(kindsOf(log), kinds);

    QCOMPARE(m_fixture->service.requests().first().path, "/api/auth/verify");
    // The session comes from the form handed to sendCode(); this bloc has requested no code
    // itself.
    QCOMPARE(m_fixture->service.requests().first().body, R"({"code":"123456","sessionId":"s1"})");
    QCOMPARE(await(m_fixture->settings.getAuthToken()), token);
    if (kinds.last() == Kind::EnterCodeState) {
        const auto& form = lastCodeForm(log);
        QCOMPARE(form.result, codeSentResult);
        // A missing error reads as an empty string and fails against the row's text, which ends
        // the test before the next line dereferences it.
        QCOMPARE(form.error.value_or(QString()), error);
        QVERIFY(!form.error->contains(u"Секрет"_s));
        QCOMPARE(form.expiry, expiry); // the countdown goes on toward the same moment
    }
}

void LogInBlocTest::resetReturnsToTheEmailForm()
{
    LogInBloc bloc(*m_user);
    StateLog log(bloc);
    bloc.resetScreen();
    QCOMPARE(kindsOf(log), QList { Kind::EnterEmailState });
    QVERIFY(m_fixture->service.requests().isEmpty());
}

void LogInBlocTest::destroyedWhileWaitingDropsTheResult()
{
    // Both answers are held back 100 ms, so the bloc can be destroyed after its requests have
    // arrived and before they are answered.
    m_fixture->service.enqueue({ .status = 200, .body = codeSent, .delay = 100ms });
    m_fixture->service.enqueue({ .status = 200, .body = envelope(R"({"authKey":"new"})"), .delay = 100ms });
    // Declared outside the block because the lambda refers to it for as long as the bloc lives,
    // and it is read after the bloc is gone.
    int emitted = 0;
    {
        auto bloc = std::make_unique<LogInBloc>(*m_user);
        connect(bloc.get(), &BlocBase::stateChanged, this, [&emitted] { ++emitted; });
        bloc->add(login::RequestCodeEvent { u"a@b.cd"_s });
        QVERIFY(bloc->sendCode(u"123456"_s, codeForm(QDateTime::currentDateTime())));
        QVERIFY(m_fixture->service.waitForRequests(2));
    }
    QCOMPARE(emitted, 2); // the two progress states only
    // Well past both delays, so a result that was still delivered would be counted.
    QTest::qWait(400);
    QCOMPARE(emitted, 2);
}

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included after it.
QUILLORA_TEST_CLASS(LogInBlocTest, Core);
#include "tst_log_in_bloc.moc"
