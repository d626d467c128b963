/*
 * Tests logging in by e-mailed code through the service's HTTP interface. A request for a code
 * answers a session id and mails the code, the two together are exchanged for a token, and the
 * token then opens the other calls. Each test row gets a service harness of its own, and a test
 * that needs other settings replaces it before making requests. Expiry and limit windows are
 * crossed by moving the harness's clock forward instead of waiting.
 */
#include "api/auth_api.h"
#include "support/service_harness.h"
#include "support/test_runner.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Answers carry two codes that are easy to mix up: status is that of the HTTP reply, statusCode()
// the one reported by the call. A refused log-in still has status 200 and shows 400, 403, 404 or
// 429 in statusCode(), while the coins call and a missing avatar show their failure in status.
class ServiceLogInTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row, not just each function, so wrong tries
    // and used-up limits of one row don't count in the next.
    void init() { m_service = std::make_unique<ServiceHarness>(); }
    void cleanup() { m_service.reset(); }

    void codeRequestMailsASixDigitCode();
    void rightCodeOpensAFullSession();
    void administratorsAreNamedByAddress();
    void wrongCodeAnswersAnEmptyToken();
    void codeAcceptance_data();
    void codeAcceptance();
    void codeWorksOnce();
    void unknownSessionIsRefused();
    void newerCodeLeavesTheOlderOnesValid();
    void codeRequestsAreLimitedPerAddress_data();
    void codeRequestsAreLimitedPerAddress();
    void strangerCannotKeepTheOwnerFromLoggingIn();
    void codeRequestsAreLimitedPerRequester();
    void tokenUnusedForTheIdleTimeExpires_data();
    void tokenUnusedForTheIdleTimeExpires();
    void newLogInEndsTheOldestTokenBeyondTheLimit();
    void invalidAddressesAreRefused_data();
    void invalidAddressesAreRefused();
    void unknownOrEmptyTokenIsLoggedOut_data();
    void unknownOrEmptyTokenIsLoggedOut();
    void onlyHashesOfTokensAreStored();
    void desktopBuildIsAnnouncedOnlyWhenConfigured();

private:
    // Assigning a new harness in a test builds it before the old one is destroyed, so for a moment
    // both exist. Sessions and tokens taken from the old one are of no use afterwards.
    std::unique_ptr<ServiceHarness> m_service;
};

void ServiceLogInTest::codeRequestMailsASixDigitCode()
{
    const Answer answer = m_service->post("/api/auth/logIn", {}, { { u"email"_s, u"Anna.Petrova@Example.com"_s } });
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.statusCode(), 200);
    QVERIFY(!answer.resultObject().value(u"sessionId"_s).toString().isEmpty());
    QCOMPARE(answer.resultObject().value(u"digitsCount"_s).toInt(), 6);
    // Five minutes; the rows of codeAcceptance test both sides of this limit.
    QCOMPARE(answer.resultObject().value(u"codeExpirationSeconds"_s).toInt(), 300);
    // The mailbox is kept per address, in lower case.
    QCOMPARE(m_service->mailedCode(u"anna.petrova@example.com"_s).size(), 6);
}

void ServiceLogInTest::rightCodeOpensAFullSession()
{
    const QByteArray token = m_service->logIn(u"anna.petrova@example.com"_s);
    QVERIFY(!token.isEmpty());

    const QJsonObject session = m_service->get("/api/auth/session", token).resultObject();
    QCOMPARE(session.value(u"isAuthValid"_s).toBool(), true);
    QCOMPARE(session.value(u"userEmail"_s).toString(), u"anna.petrova@example.com"_s);
    // Only an address was given, so the name is made from the part before the @: "anna.petrova"
    // becomes "Anna Petrova".
    QCOMPARE(session.value(u"userName"_s).toString(), u"Anna Petrova"_s);
    // The balance a new account starts with.
    QCOMPARE(session.value(u"coins"_s).toInt(), 50);
    QCOMPARE(session.value(u"isAdmin"_s).toBool(), false);
    QCOMPARE(session.value(u"androidApkUrl"_s).toString(), QString());
    QVERIFY(session.value(u"androidVersion"_s).isDouble());
    // Arrays are compared in order, so English has to come before Spanish.
    QCOMPARE(session.value(u"langs"_s).toArray(),
        QJsonArray({ QJsonObject { { u"code"_s, u"en"_s }, { u"name"_s, u"Английский"_s }, { u"isActive"_s, true } },
            QJsonObject { { u"code"_s, u"es"_s }, { u"name"_s, u"Испанский"_s }, { u"isActive"_s, true } } }));
    QCOMPARE(session.value(u"features"_s).toArray(),
        QJsonArray({ u"audio"_s, u"correction"_s, u"dictionary"_s, u"word-lookup"_s, u"private_stories"_s }));
    const QJsonArray costs = session.value(u"featureCosts"_s).toArray();
    QCOMPARE(costs.size(), 5);
    for (const QJsonValue& cost : costs) {
        QVERIFY(!cost[u"caption"_s].toString().isEmpty());
        QVERIFY(cost[u"cost"_s].toInt() > 0);
    }

    const QString avatar = session.value(u"avatar"_s).toString();
    QVERIFY2(avatar.startsWith(m_service->origin() + u"/avatars/"_s), qPrintable(avatar));
    // The avatar is a full URL, but get takes a path, so the origin is cut off the front.
    const Answer picture = m_service->get(avatar.sliced(m_service->origin().size()).toLatin1());
    QCOMPARE(picture.status, 200);
    QCOMPARE(picture.contentType, "image/png");
    // P is not a hexadecimal digit, so the escape ends after 89 and the literal is the first four
    // bytes of the PNG signature.
    QVERIFY(picture.body.startsWith("\x89PNG"));
    // The account's number names no avatar: avatars can be neither counted nor found from their users.
    QCOMPARE(m_service->get("/avatars/1.png").status, 404);
}

void ServiceLogInTest::administratorsAreNamedByAddress()
{
    // Addresses are matched without regard to case.
    const QByteArray admin = m_service->logIn(u"Admin@Example.com"_s);
    QCOMPARE(m_service->get("/api/auth/session", admin).resultObject().value(u"isAdmin"_s).toBool(), true);
    const QByteArray learner = m_service->logIn(u"learner@example.com"_s);
    QCOMPARE(m_service->get("/api/auth/session", learner).resultObject().value(u"isAdmin"_s).toBool(), false);
}

void ServiceLogInTest::wrongCodeAnswersAnEmptyToken()
{
    const QString sessionId = m_service->requestCode(u"anna@example.com"_s);
    const QString rightCode = m_service->mailedCode(u"anna@example.com"_s);
    // The mailed code can't be foreseen, so a fixed wrong code could turn out to be the right one.
    // If "000000" was mailed, "111111" is sent instead.
    const QString wrongCode = rightCode == u"000000" ? u"111111"_s : u"000000"_s;

    const Answer answer = m_service->verify(sessionId, wrongCode);
    QCOMPARE(answer.statusCode(), 200);
    // A wrong code is a normal answer with an empty token, not an error. Comparing with a JSON
    // string also catches a missing key, which toString() would turn into the same empty text.
    QCOMPARE(answer.resultObject().value(u"authKey"_s), QJsonValue(QString()));
}

void ServiceLogInTest::codeAcceptance_data()
{
    QTest::addColumn<int>("wrongTriesBefore");
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<int>("statusCode");

    QTest::newRow("at once") << 0 << 0 << 200;
    // Four wrong tries leave room for the right code as the fifth. After five, as in the next row,
    // even the right code is refused.
    QTest::newRow("after 4 wrong tries") << 4 << 0 << 200;
    QTest::newRow("after 5 wrong tries") << 5 << 0 << 403;
    // The code holds for less than 300 seconds: 299 is still in time, exactly 300 is too late.
    QTest::newRow("a second before expiry") << 0 << 299 << 200;
    QTest::newRow("at expiry") << 0 << 300 << 403;
}

void ServiceLogInTest::codeAcceptance()
{
    QFETCH(int, wrongTriesBefore);
    QFETCH(int, secondsLater);
    QFETCH(int, statusCode);

    const QString sessionId = m_service->requestCode(u"anna@example.com"_s);
    const QString rightCode = m_service->mailedCode(u"anna@example.com"_s);
    const QString wrongCode = rightCode == u"123456" ? u"654321"_s : u"123456"_s;
    for (int attempt = 0; attempt < wrongTriesBefore; ++attempt)
        QCOMPARE(m_service->verify(sessionId, wrongCode).resultObject().value(u"authKey"_s).toString(), QString());
    // Moves the clock after the wrong tries, so the seconds count from the moment the code was
    // requested.
    m_service->clock().advance(std::chrono::seconds(secondsLater));

    const Answer answer = m_service->verify(sessionId, rightCode);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.statusCode(), statusCode);
    if (statusCode == 200) {
        const QByteArray token = answer.resultObject().value(u"authKey"_s).toString().toLatin1();
        // Uses the token instead of just checking that there is one, which proves that it opens a
        // session.
        QCOMPARE(m_service->get("/api/auth/session", token).resultObject().value(u"isAuthValid"_s).toBool(), true);
    } else {
        // A refusal has a null result and an error text, unlike a wrong code, which has a result
        // with an empty token.
        QCOMPARE(answer.result(), QJsonValue(QJsonValue::Null));
        QVERIFY2(answer.error().contains(u"код"_s), qPrintable(answer.error()));
    }
}

void ServiceLogInTest::codeWorksOnce()
{
    const QString sessionId = m_service->requestCode(u"anna@example.com"_s);
    const QString code = m_service->mailedCode(u"anna@example.com"_s);
    QCOMPARE(m_service->verify(sessionId, code).statusCode(), 200);
    // The same pair is sent again at the same clock time and with no wrong try before it, so the
    // 403 can only come from the code having been used.
    const Answer again = m_service->verify(sessionId, code);
    QCOMPARE(again.statusCode(), 403);
    QVERIFY(!again.error().isEmpty());
}

void ServiceLogInTest::unknownSessionIsRefused()
{
    m_service->requestCode(u"anna@example.com"_s);
    // The code is one that was really mailed, so the session id alone is at fault. That gives 404,
    // not the 403 of a spent or expired code.
    const Answer answer = m_service->verify(u"no-such-session"_s, m_service->mailedCode(u"anna@example.com"_s));
    QCOMPARE(answer.statusCode(), 404);
    QVERIFY(!answer.error().isEmpty());
}

void ServiceLogInTest::newerCodeLeavesTheOlderOnesValid()
{
    const QString older = m_service->requestCode(u"anna@example.com"_s);
    // Has to be read before the next request, because mailedCode gives the latest code for the
    // address.
    const QString olderCode = m_service->mailedCode(u"anna@example.com"_s);
    const QString newer = m_service->requestCode(u"anna@example.com"_s);
    const QString newerCode = m_service->mailedCode(u"anna@example.com"_s);

    QVERIFY(!m_service->verify(older, olderCode).resultObject()[u"authKey"_s].toString().isEmpty());
    QVERIFY(!m_service->verify(newer, newerCode).resultObject()[u"authKey"_s].toString().isEmpty());
}

void ServiceLogInTest::codeRequestsAreLimitedPerAddress_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<int>("statusCode");
    // The test has already asked for five codes for this address, so a sixth from the same
    // requester is refused.
    QTest::newRow("same address") << u"anna@example.com"_s << 0 << 429;
    QTest::newRow("same address in capitals") << u"ANNA@Example.com"_s << 0 << 429;
    // The window is 600 seconds: at 599 the request is still refused, at 600 it is accepted.
    QTest::newRow("a second before the window ends") << u"anna@example.com"_s << 599 << 429;
    QTest::newRow("once the window ends") << u"anna@example.com"_s << 600 << 200;
    QTest::newRow("another address") << u"ben@example.com"_s << 0 << 200;
    // The limit is kept per requester and address together, so a second requester still gets a
    // code for the same address.
    QTest::newRow("same address from another requester") << u"anna@example.com"_s << 0 << 200;
}

void ServiceLogInTest::codeRequestsAreLimitedPerAddress()
{
    QFETCH(QString, email);
    QFETCH(int, secondsLater);
    QFETCH(int, statusCode);
    QString latest;
    for (int request = 0; request < 5; ++request) {
        latest = m_service->requestCode(u"anna@example.com"_s);
        QVERIFY(!latest.isEmpty());
    }
    const QString latestCode = m_service->mailedCode(u"anna@example.com"_s);
    m_service->clock().advance(std::chrono::seconds(secondsLater));

    const QHostAddress requester(
        QTest::currentDataTag() == "same address from another requester"_L1 ? u"127.0.0.2"_s : u"127.0.0.1"_s);
    const Answer answer = m_service->postFrom(requester, "/api/auth/logIn", { { u"email"_s, email } });
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.statusCode(), statusCode);
    // The accepted rows are done here; what follows applies to refusals only.
    if (statusCode == 200)
        return;
    QCOMPARE(answer.result(), QJsonValue(QJsonValue::Null));
    QVERIFY2(answer.error().contains(u"10 минут"_s), qPrintable(answer.error()));
    // The refused request neither mails a code nor ends the latest one, which holds for 300 seconds.
    QCOMPARE(m_service->mailedCode(u"anna@example.com"_s), latestCode);
    // With no time passed the code still works. In the row at 599 seconds it has expired by
    // itself, so 403 is right there and has nothing to do with the refused request.
    QCOMPARE(m_service->verify(latest, latestCode).statusCode(), secondsLater < 300 ? 200 : 403);
}

void ServiceLogInTest::strangerCannotKeepTheOwnerFromLoggingIn()
{
    const QString email = u"anna@example.com"_s;
    const QString ownerSession = m_service->requestCode(email);
    const QString ownerCode = m_service->mailedCode(email);
    const QHostAddress stranger(u"127.0.0.2"_s);
    const QJsonObject body { { u"email"_s, email } };
    // The stranger uses up its own share for the address. The owner's first request, this share
    // and the owner's later log-in must together fit within AuthApi::codesPerAddress, which counts
    // all requesters.
    for (int request = 0; request < AuthApi::codesPerRequesterAndAddress; ++request)
        QCOMPARE(m_service->postFrom(stranger, "/api/auth/logIn", body).statusCode(), 200);
    QCOMPARE(m_service->postFrom(stranger, "/api/auth/logIn", body).statusCode(), 429);

    // The owner's code still holds, and the owner can still ask for another.
    QVERIFY(!m_service->verify(ownerSession, ownerCode).resultObject()[u"authKey"_s].toString().isEmpty());
    QVERIFY(!m_service->logIn(email).isEmpty());
}

void ServiceLogInTest::codeRequestsAreLimitedPerRequester()
{
    // A small limit lets the test reach it in a few requests. Being constexpr, it can be used in
    // the lambda below without a capture.
    constexpr int codesPerRequester = 8;
    m_service
        = std::make_unique<ServiceHarness>([](ServiceConfig& config) { config.codesPerRequester = codesPerRequester; });
    const auto requestFrom = [this](const QString& requester, int address) {
        return m_service
            ->postFrom(
                QHostAddress(requester), "/api/auth/logIn", { { u"email"_s, u"user%1@example.com"_s.arg(address) } })
            .statusCode();
    };
    // One requester: a few codes for each of many addresses, up to its own limit.
    int address = 0;
    // Each address, user0 to user7, is asked for just once, so the limits per address stay out of
    // play and the ninth request meets the requester's own limit.
    for (; address < codesPerRequester; ++address)
        QCOMPARE(requestFrom(u"127.0.0.2"_s, address), 200);
    const Answer refused = m_service->postFrom(
        QHostAddress(u"127.0.0.2"_s), "/api/auth/logIn", { { u"email"_s, u"another@example.com"_s } });
    QCOMPARE(refused.statusCode(), 429);
    QVERIFY2(refused.error().contains(u"10 минут"_s), qPrintable(refused.error()));
    // Another requester is still served, so the limit is not one for the whole service. The loop
    // left address at 8, which has not been used yet.
    QCOMPARE(requestFrom(u"127.0.0.1"_s, address), 200);

    // Many requesters for one address: together they get a bound number of codes.
    const int requesters = AuthApi::codesPerAddress / AuthApi::codesPerRequesterAndAddress;
    for (int requester = 0; requester < requesters; ++requester) {
        // Address 1000 lies well away from the numbers used above, so its count starts from zero.
        for (int code = 0; code < AuthApi::codesPerRequesterAndAddress; ++code)
            QCOMPARE(requestFrom(u"127.0.1.%1"_s.arg(requester), 1000), 200);
    }
    // This requester has asked for nothing before, so it is the address that has reached its
    // bound.
    QCOMPARE(requestFrom(u"127.0.1.%1"_s.arg(requesters), 1000), 429);

    m_service->clock().advance(std::chrono::seconds(AuthApi::codeWindowSeconds));
    QCOMPARE(requestFrom(u"127.0.0.2"_s, address + 1), 200);
}

void ServiceLogInTest::tokenUnusedForTheIdleTimeExpires_data()
{
    QTest::addColumn<qint64>("idleHours"); // 0: the default
    // One entry for each use of the token, giving the hours since the log-in or the use before it.
    QTest::addColumn<QList<int>>("hoursBetweenUses");
    QTest::addColumn<bool>("isValid");
    QTest::newRow("an hour before 90 days") << qint64(0) << QList<int> { 90 * 24 - 1 } << true;
    QTest::newRow("after 90 days") << qint64(0) << QList<int> { 90 * 24 } << false;
    // 180 days pass in all, but no gap is longer than 60, so each use must start the idle time
    // anew. In the next row the last gap is the full 90 days and the token ends.
    QTest::newRow("used every 60 days") << qint64(0) << QList<int> { 60 * 24, 60 * 24, 60 * 24 } << true;
    QTest::newRow("used, then unused for 90 days") << qint64(0) << QList<int> { 60 * 24, 90 * 24 } << false;
    QTest::newRow("an hour before the configured two days") << qint64(48) << QList<int> { 47 } << true;
    QTest::newRow("after the configured two days") << qint64(48) << QList<int> { 48 } << false;
}

void ServiceLogInTest::tokenUnusedForTheIdleTimeExpires()
{
    QFETCH(qint64, idleHours);
    QFETCH(QList<int>, hoursBetweenUses);
    QFETCH(bool, isValid);
    // Must come before the log-in, because a token is known only to the service that issued it.
    if (idleHours > 0)
        m_service = std::make_unique<ServiceHarness>(
            [idleHours](ServiceConfig& config) { config.tokenIdleTime = std::chrono::hours(idleHours); });
    const QByteArray token = m_service->logIn(u"anna@example.com"_s);
    QJsonObject session;
    // Asking for the session is itself the use that renews the token. Only the last answer is
    // kept, since an expired token would not become valid again.
    for (const int hours : hoursBetweenUses) {
        m_service->clock().advance(std::chrono::hours(hours));
        session = m_service->get("/api/auth/session", token).resultObject();
    }
    QCOMPARE(session.value(u"isAuthValid"_s).toBool(), isValid);
    // The session call describes a dead token in a normal answer; this call refuses it with HTTP
    // 401.
    QCOMPARE(m_service->get("/api/auth/coins", token).status, isValid ? 200 : 401);
}

void ServiceLogInTest::newLogInEndsTheOldestTokenBeyondTheLimit()
{
    m_service = std::make_unique<ServiceHarness>([](ServiceConfig& config) { config.liveTokensPerUser = 3; });
    const QByteArray other = m_service->logIn(u"ben@example.com"_s);
    // Checking a token also counts as using it, which the loop below relies on.
    const auto isValid = [this](const QByteArray& token) {
        return m_service->get("/api/auth/session", token).resultObject()[u"isAuthValid"_s].toBool();
    };
    QList<QByteArray> tokens;
    // With a limit of 3, the fourth log-in has to end one token. Just before it the first token is
    // used, which shows that the time of log-in decides and not the latest use.
    for (int logIn = 0; logIn < 4; ++logIn) {
        // The oldest token is the latest used: still the first to go.
        if (logIn == 3)
            QVERIFY(isValid(tokens.first()));
        tokens.append(m_service->logIn(u"anna@example.com"_s));
        // Keeps the log-in times apart. Four steps make 100 hours, far below the 90 idle days, so
        // a token that is gone was ended by the limit.
        m_service->clock().advance(std::chrono::hours(25));
    }
    QVERIFY(!isValid(tokens.first()));
    for (const QByteArray& token : tokens.sliced(1))
        QVERIFY(isValid(token));
    // Ben's token is older than all of Anna's and still valid, because the limit is counted per
    // user.
    QVERIFY(isValid(other));
}

void ServiceLogInTest::invalidAddressesAreRefused_data()
{
    QTest::addColumn<QString>("email");
    QTest::newRow("no @") << u"anna.example.com"_s;
    QTest::newRow("no domain dot") << u"anna@example"_s;
    QTest::newRow("blank at the start") << u" anna@example.com"_s;
    QTest::newRow("non-ASCII letters") << u"анна@example.com"_s;
    QTest::newRow("a path") << u"../anna@example.com"_s;
    QTest::newRow("empty") << QString();
}

void ServiceLogInTest::invalidAddressesAreRefused()
{
    QFETCH(QString, email);
    const Answer answer = m_service->post("/api/auth/logIn", {}, { { u"email"_s, email } });
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.statusCode(), 400);
    QCOMPARE(answer.error(), u"Неверный адрес электронной почты."_s);
    // The address is refused before anything is mailed: even the mailbox directory has not been
    // created. This needs a harness that has mailed nothing yet.
    QVERIFY(!QDir(m_service->config().dataDir).exists(u"mailbox"_s));
}

void ServiceLogInTest::unknownOrEmptyTokenIsLoggedOut_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unknown") << QByteArray("bm90LWEtdG9rZW4tb2YtdGhpcy1zZXJ2aWNlLWF0LWFsbA");
}

void ServiceLogInTest::unknownOrEmptyTokenIsLoggedOut()
{
    QFETCH(QByteArray, token);
    // Somebody is logged in, so the empty answers below can't be put down to a service without
    // users or tokens.
    m_service->logIn(u"anna@example.com"_s);

    const Answer session = m_service->get("/api/auth/session", token);
    // Being logged out is not an error here: the call succeeds and answers with empty account
    // fields.
    QCOMPARE(session.statusCode(), 200);
    QCOMPARE(session.resultObject().value(u"isAuthValid"_s).toBool(), false);
    QCOMPARE(session.resultObject().value(u"userEmail"_s).toString(), QString());
    QCOMPARE(session.resultObject().value(u"coins"_s).toInt(), 0);
    QCOMPARE(session.resultObject().value(u"isAdmin"_s).toBool(), false);
    QCOMPARE(m_service->get("/api/auth/coins", token).status, 401);
}

void ServiceLogInTest::onlyHashesOfTokensAreStored()
{
    const QByteArray first = m_service->logIn(u"anna@example.com"_s);
    const QByteArray second = m_service->logIn(u"anna@example.com"_s);
    QVERIFY(first != second);
    QCOMPARE(m_service->get("/api/auth/session", first).resultObject().value(u"isAuthValid"_s).toBool(), true);
    // The second log-in leaves the first token valid, so both must be recorded when the files are
    // searched.
    QCOMPARE(m_service->get("/api/auth/session", second).resultObject().value(u"isAuthValid"_s).toBool(), true);

    m_service->stop(); // closes the database, so everything is in its files
    const QDir dataDir(m_service->config().dataDir);
    // The pattern also takes in files that SQLite may keep beside the database, such as its
    // journal, where a token could be left behind too.
    const QStringList files = dataDir.entryList({ u"service.sqlite*"_s }, QDir::Files);
    // Without this check, an empty list would let the loop pass without having searched anything.
    QVERIFY(files.contains(u"service.sqlite"_s));
    for (const QString& name : files) {
        QFile file(dataDir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        // The message names the file in which a token was found.
        QVERIFY2(!stored.contains(first) && !stored.contains(second), qPrintable(name));
    }
}

void ServiceLogInTest::desktopBuildIsAnnouncedOnlyWhenConfigured()
{
    const QJsonObject plain = m_service->get("/api/auth/session").resultObject();
    // The keys must be absent altogether, not present with an empty value.
    QVERIFY(!plain.contains(u"macOsVersion"_s));
    QVERIFY(!plain.contains(u"macOsDmgUrl"_s));

    // A second service beside m_service, needed because these settings are given when the harness
    // is built.
    ServiceHarness announcing([](ServiceConfig& config) {
        config.macOsVersion = 42;
        config.macOsDmgUrl = u"https://downloads.example.com/Quillora-42.dmg"_s;
    });
    const QJsonObject session = announcing.get("/api/auth/session").resultObject();
    QCOMPARE(session.value(u"macOsVersion"_s).toInt(), 42);
    QCOMPARE(session.value(u"macOsDmgUrl"_s).toString(), u"https://downloads.example.com/Quillora-42.dmg"_s);
}

QUILLORA_TEST_CLASS(ServiceLogInTest, Gui);
#include "tst_service_log_in.moc"
