#include "support/service_harness.h"
#include "support/test_runner.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class ServiceLogInTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
    void newCodeEndsTheOlderOnes();
    void codeRequestsAreLimitedPerAddress_data();
    void codeRequestsAreLimitedPerAddress();
    void invalidAddressesAreRefused_data();
    void invalidAddressesAreRefused();
    void unknownOrEmptyTokenIsLoggedOut_data();
    void unknownOrEmptyTokenIsLoggedOut();
    void onlyHashesOfTokensAreStored();
    void desktopBuildIsAnnouncedOnlyWhenConfigured();

private:
    std::unique_ptr<ServiceHarness> m_service;
};

void ServiceLogInTest::codeRequestMailsASixDigitCode()
{
    const Answer answer = m_service->post("/api/auth/logIn", {}, { { u"email"_s, u"Anna.Petrova@Example.com"_s } });
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.statusCode(), 200);
    QVERIFY(!answer.resultObject().value(u"sessionId"_s).toString().isEmpty());
    QCOMPARE(answer.resultObject().value(u"digitsCount"_s).toInt(), 6);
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
    QCOMPARE(session.value(u"userName"_s).toString(), u"Anna Petrova"_s);
    QCOMPARE(session.value(u"coins"_s).toInt(), 50);
    QCOMPARE(session.value(u"isAdmin"_s).toBool(), false);
    QCOMPARE(session.value(u"androidApkUrl"_s).toString(), QString());
    QVERIFY(session.value(u"androidVersion"_s).isDouble());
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
    const Answer picture = m_service->get(avatar.sliced(m_service->origin().size()).toLatin1());
    QCOMPARE(picture.status, 200);
    QCOMPARE(picture.contentType, "image/png");
    QVERIFY(picture.body.startsWith("\x89PNG"));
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
    const QString wrongCode = rightCode == u"000000" ? u"111111"_s : u"000000"_s;

    const Answer answer = m_service->verify(sessionId, wrongCode);
    QCOMPARE(answer.statusCode(), 200);
    QCOMPARE(answer.resultObject().value(u"authKey"_s), QJsonValue(QString()));
}

void ServiceLogInTest::codeAcceptance_data()
{
    QTest::addColumn<int>("wrongTriesBefore");
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<int>("statusCode");

    QTest::newRow("at once") << 0 << 0 << 200;
    QTest::newRow("after 4 wrong tries") << 4 << 0 << 200;
    QTest::newRow("after 5 wrong tries") << 5 << 0 << 403;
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
    m_service->clock().advance(std::chrono::seconds(secondsLater));

    const Answer answer = m_service->verify(sessionId, rightCode);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.statusCode(), statusCode);
    if (statusCode == 200) {
        const QByteArray token = answer.resultObject().value(u"authKey"_s).toString().toLatin1();
        QCOMPARE(m_service->get("/api/auth/session", token).resultObject().value(u"isAuthValid"_s).toBool(), true);
    } else {
        QCOMPARE(answer.result(), QJsonValue(QJsonValue::Null));
        QVERIFY2(answer.error().contains(u"код"_s), qPrintable(answer.error()));
    }
}

void ServiceLogInTest::codeWorksOnce()
{
    const QString sessionId = m_service->requestCode(u"anna@example.com"_s);
    const QString code = m_service->mailedCode(u"anna@example.com"_s);
    QCOMPARE(m_service->verify(sessionId, code).statusCode(), 200);
    const Answer again = m_service->verify(sessionId, code);
    QCOMPARE(again.statusCode(), 403);
    QVERIFY(!again.error().isEmpty());
}

void ServiceLogInTest::unknownSessionIsRefused()
{
    m_service->requestCode(u"anna@example.com"_s);
    const Answer answer = m_service->verify(u"no-such-session"_s, m_service->mailedCode(u"anna@example.com"_s));
    QCOMPARE(answer.statusCode(), 404);
    QVERIFY(!answer.error().isEmpty());
}

void ServiceLogInTest::newCodeEndsTheOlderOnes()
{
    const QString older = m_service->requestCode(u"anna@example.com"_s);
    const QString olderCode = m_service->mailedCode(u"anna@example.com"_s);
    const QString benSession = m_service->requestCode(u"ben@example.com"_s);
    const QString newer = m_service->requestCode(u"anna@example.com"_s);

    const Answer ended = m_service->verify(older, olderCode);
    QCOMPARE(ended.statusCode(), 403);
    QVERIFY2(ended.error().contains(u"код"_s), qPrintable(ended.error()));
    QVERIFY(!m_service->verify(newer, m_service->mailedCode(u"anna@example.com"_s))
                 .resultObject()[u"authKey"_s]
                 .toString()
                 .isEmpty());
    // Other addresses keep theirs.
    QVERIFY(!m_service->verify(benSession, m_service->mailedCode(u"ben@example.com"_s))
                 .resultObject()[u"authKey"_s]
                 .toString()
                 .isEmpty());
}

void ServiceLogInTest::codeRequestsAreLimitedPerAddress_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<int>("statusCode");
    QTest::newRow("same address") << u"anna@example.com"_s << 0 << 429;
    QTest::newRow("same address in capitals") << u"ANNA@Example.com"_s << 0 << 429;
    QTest::newRow("a second before the window ends") << u"anna@example.com"_s << 599 << 429;
    QTest::newRow("once the window ends") << u"anna@example.com"_s << 600 << 200;
    QTest::newRow("another address") << u"ben@example.com"_s << 0 << 200;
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

    const Answer answer = m_service->post("/api/auth/logIn", {}, { { u"email"_s, email } });
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.statusCode(), statusCode);
    if (statusCode == 200)
        return;
    QCOMPARE(answer.result(), QJsonValue(QJsonValue::Null));
    QVERIFY2(answer.error().contains(u"10 минут"_s), qPrintable(answer.error()));
    // The refused request neither mails a code nor ends the latest one, which holds for 300 seconds.
    QCOMPARE(m_service->mailedCode(u"anna@example.com"_s), latestCode);
    QCOMPARE(m_service->verify(latest, latestCode).statusCode(), secondsLater < 300 ? 200 : 403);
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
    m_service->logIn(u"anna@example.com"_s);

    const Answer session = m_service->get("/api/auth/session", token);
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
    QCOMPARE(m_service->get("/api/auth/session", second).resultObject().value(u"isAuthValid"_s).toBool(), true);

    m_service->stop(); // closes the database, so everything is in its files
    const QDir dataDir(m_service->config().dataDir);
    const QStringList files = dataDir.entryList({ u"service.sqlite*"_s }, QDir::Files);
    QVERIFY(files.contains(u"service.sqlite"_s));
    for (const QString& name : files) {
        QFile file(dataDir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY2(!stored.contains(first) && !stored.contains(second), qPrintable(name));
    }
}

void ServiceLogInTest::desktopBuildIsAnnouncedOnlyWhenConfigured()
{
    const QJsonObject plain = m_service->get("/api/auth/session").resultObject();
    QVERIFY(!plain.contains(u"macOsVersion"_s));
    QVERIFY(!plain.contains(u"macOsDmgUrl"_s));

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
