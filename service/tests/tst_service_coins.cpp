/*
 * Follows promo codes from the administrator who generates them to the learner who redeems them.
 * Each test starts with a new service, an administrator and a learner whose account holds 50
 * coins, and the small helpers send the requests as one or the other. The effects are then read
 * back through the balance, the session, the list of open codes and the list of users.
 */
#include "support/service_harness.h"
#include "support/test_runner.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

class ServiceCoinsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_service.reset(); }

    void promoCodeAddsItsCoinsOnce();
    void unknownPromoCodeIsRefused();
    void promoCodeWorth_data();
    void promoCodeWorth();
    void codesAreListedNewestFirst();
    void balanceNeedsALogIn();

private:
    qint64 coinsOf(const QByteArray& token)
    {
        // A missing number reads as 0, so a refused request looks like an empty balance here;
        // tests of refusals look at the status instead.
        return m_service->get("/api/auth/coins", token).resultObject()[u"coins"_s].toInteger();
    }
    Answer generate(qint64 numberOfCoins)
    {
        // On success the result is the list of codes not yet redeemed, with the new one among
        // them, not the new code alone.
        return m_service->post("/api/auth/coins/promo", m_admin, { { u"numberOfCoins"_s, numberOfCoins } });
    }
    Answer redeem(const QByteArray& token, const QString& code)
    {
        return m_service->post("/api/auth/coins", token, { { u"code"_s, code } });
    }

    std::unique_ptr<ServiceHarness> m_service;
    QByteArray m_admin;
    QByteArray m_learner;
};

void ServiceCoinsTest::init()
{
    m_service = std::make_unique<ServiceHarness>();
    m_admin = m_service->logIn(ServiceHarness::adminEmail);
    m_learner = m_service->logIn(u"anna@example.com"_s);
}

void ServiceCoinsTest::promoCodeAddsItsCoinsOnce()
{
    const QJsonArray codes = generate(30).resultArray();
    QCOMPARE(codes.size(), 1);
    const QString code = codes[0][u"promoCode"_s].toString();
    // The anchors \A and \z make the pattern cover the whole text: exactly eight capitals or
    // digits.
    QVERIFY2(QRegularExpression(u"\\A[A-Z0-9]{8}\\z"_s).match(code).hasMatch(), qPrintable(code));
    QCOMPARE(codes[0][u"numberOfCoins"_s].toInt(), 30);

    // Redeemed as typed: the service upper-cases the code too.
    const Answer redeemed = redeem(m_learner, u" "_s + code.toLower());
    QCOMPARE(redeemed.statusCode(), 200);
    // The 50 coins of the new account plus the 30 of the code.
    QCOMPARE(redeemed.resultObject()[u"coins"_s].toInt(), 80);
    QCOMPARE(m_service->get("/api/auth/session", m_learner).resultObject()[u"coins"_s].toInt(), 80);

    // A code is used up for everybody: the learner who redeemed it and another account both get a
    // conflict. The second log-in happens once, before the loop's first round.
    for (const QByteArray& token : { m_learner, m_service->logIn(u"ben@example.com"_s) }) {
        const Answer again = redeem(token, code);
        QCOMPARE(again.statusCode(), 409);
        QVERIFY(!again.error().isEmpty());
    }
    QCOMPARE(coinsOf(m_learner), 80);
    QVERIFY(m_service->get("/api/auth/coins/promo", m_admin).resultArray().isEmpty());

    const QJsonArray users = m_service->get("/api/analytics/all-users", m_admin).bareArray();
    for (const QJsonValue& user : users) {
        if (user[u"email"_s].toString() != u"anna@example.com")
            continue;
        const QJsonArray acquisitions = user[u"coinAqusitions"_s].toArray();
        QCOMPARE(acquisitions.size(), 2);
        // Entry 0 is the 50 coins of the new account, so the redeemed code comes second, under its
        // upper-case form.
        QCOMPARE(acquisitions[1][u"promoCode"_s].toString(), code);
        QCOMPARE(acquisitions[1][u"coins"_s].toInt(), 30);
        return;
    }
    // Reached only when the loop found no such user, since finding the learner returns from the
    // test.
    QFAIL("the learner is not among all users");
}

void ServiceCoinsTest::unknownPromoCodeIsRefused()
{
    const Answer answer = redeem(m_learner, u"NOSUCH00"_s);
    QCOMPARE(answer.status, 200);
    // The HTTP exchange succeeds, and the unknown code is reported by the envelope's own status.
    QCOMPARE(answer.statusCode(), 404);
    QVERIFY(!answer.error().isEmpty());
    QCOMPARE(coinsOf(m_learner), 50);
}

void ServiceCoinsTest::promoCodeWorth_data()
{
    QTest::addColumn<qint64>("numberOfCoins");
    QTest::addColumn<int>("statusCode");
    QTest::newRow("nothing") << qint64(0) << 400;
    QTest::newRow("negative") << qint64(-5) << 400;
    // The accepted range is 1 to 100000 with both ends included; the rows test each end and the
    // value just beyond it.
    QTest::newRow("one") << qint64(1) << 200;
    QTest::newRow("largest") << qint64(100000) << 200;
    QTest::newRow("too many") << qint64(100001) << 400;
}

void ServiceCoinsTest::promoCodeWorth()
{
    QFETCH(qint64, numberOfCoins);
    QFETCH(int, statusCode);
    QCOMPARE(generate(numberOfCoins).statusCode(), statusCode);
    // A refused code must not be listed either, so the list holds one entry or none.
    QCOMPARE(m_service->get("/api/auth/coins/promo", m_admin).resultArray().size(), statusCode == 200 ? 1 : 0);
}

void ServiceCoinsTest::codesAreListedNewestFirst()
{
    generate(10);
    // The clock moves when told to, so this step gives the second code a later time to be sorted
    // by.
    m_service->clock().advance(std::chrono::seconds(1));
    const QJsonArray codes = generate(20).resultArray();
    QCOMPARE(codes.size(), 2);
    QCOMPARE(codes[0][u"numberOfCoins"_s].toInt(), 20);
    QCOMPARE(codes[1][u"numberOfCoins"_s].toInt(), 10);
    QCOMPARE(m_service->get("/api/auth/coins/promo", m_admin).resultArray(), codes);
}

void ServiceCoinsTest::balanceNeedsALogIn()
{
    QCOMPARE(coinsOf(m_learner), 50);
    QCOMPARE(m_service->get("/api/auth/coins").status, 401);
    // Without a token the answer is 401 before the code matters; with one, an unknown code gives
    // 404.
    QCOMPARE(m_service->post("/api/auth/coins", QByteArray(), { { u"code"_s, u"ANYCODE1"_s } }).status, 401);
}

QUILLORA_TEST_CLASS(ServiceCoinsTest, Gui);
#include "tst_service_coins.moc"
