/*
 * Checks the state holder for promo codes against a scripted service: which coin inputs it
 * accepts, and which states and codes follow from loading and creating. An operation emits two
 * states, one while it runs and one for its outcome, so the tests wait for a number of states and
 * then look at them by index. holder() attaches the log before any call is made, which makes index
 * 0 the running state of the first operation. The codes themselves are read from the list model.
 */
#include "data/user_repo.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/state_log.h"
#include "support/test_runner.h"
#include "ui/promo_codes/promo_codes_bloc.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::envelope;

namespace {

const QByteArray promoPath = "/api/auth/coins/promo";

QList<PromoCode> codesOf(const PromoCodeListModel& model)
{
    QList<PromoCode> codes;
    // Reads through the model's roles, as a view does, so a role returning the wrong field would
    // fail the comparison.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        codes.append({ at.data(PromoCodeListModel::PromoCodeRole).toString(),
            at.data(PromoCodeListModel::NumberOfCoinsRole).toLongLong() });
    }
    return codes;
}

} // namespace

// Promo codes: the input check, the list, a creation that replaces the list, failures that keep it, and a holder
// gone in mid-request.
class PromoCodesBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void coinsInput_data();
    void coinsInput();
    void loadThenCreate();
    void failures();
    void destroyedMidRequestDropsTheResult_data();
    void destroyedMidRequestDropsTheResult();

private:
    // A new holder; m_log records its states.
    std::unique_ptr<PromoCodesBloc> holder();

    // m_log outlives the holder it watches, which is local to each test;
    // destroyedMidRequestDropsTheResult() needs that to read the log afterwards.
    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
    std::unique_ptr<testsupport::StateLog<PromoCodesBloc>> m_log;
};

void PromoCodesBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
}

void PromoCodesBlocTest::cleanup()
{
    m_log.reset();
    m_user.reset();
    m_fixture.reset();
}

std::unique_ptr<PromoCodesBloc> PromoCodesBlocTest::holder()
{
    auto bloc = std::make_unique<PromoCodesBloc>(*m_user);
    m_log = std::make_unique<testsupport::StateLog<PromoCodesBloc>>(*bloc);
    return bloc;
}

void PromoCodesBlocTest::coinsInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<qint64>("coins"); // 0: refused

    QTest::newRow("empty") << QString() << qint64(0);
    QTest::newRow("zero") << u"0"_s << qint64(0);
    QTest::newRow("five") << u"5"_s << qint64(5);
    QTest::newRow("leading zeros") << u"007"_s << qint64(7);
    // The limit itself is accepted, and the next row, one above it, is refused rather than wrapped
    // round or cut to the limit.
    QTest::newRow("largest 64-bit") << u"9223372036854775807"_s << std::numeric_limits<qint64>::max();
    QTest::newRow("beyond 64 bits") << u"9223372036854775808"_s << qint64(0);
    QTest::newRow("negative") << u"-3"_s << qint64(0);
    QTest::newRow("not a number") << u"12a"_s << qint64(0);
}

void PromoCodesBlocTest::coinsInput()
{
    QFETCH(QString, input);
    QFETCH(qint64, coins);

    QCOMPARE(coinsFromInput(input).value_or(0), coins);
    QCOMPARE(PromoCodesBloc::canSubmit(input), coins > 0);

    // Only a number is sent, as it reads.
    auto bloc = holder();
    // Scripted for refused inputs too, so a request sent by mistake is answered normally and found
    // by the count at the end.
    m_fixture->service.answer("POST", promoPath, { .status = 200, .body = envelope("[]") });
    QCOMPARE(bloc->submit(input), coins > 0);
    if (coins > 0) {
        QVERIFY(m_log->waitFor(2));
        // For the input 007 the body holds the number 7, without the zeros.
        QCOMPARE(m_fixture->service.requests().first().body, u"{\"numberOfCoins\":%1}"_s.arg(coins).toUtf8());
    }
    QTest::qWait(20);
    QCOMPARE(m_fixture->service.requests().size(), coins > 0 ? 1 : 0);
}

void PromoCodesBlocTest::loadThenCreate()
{
    auto bloc = holder();
    // The fraction is dropped and not rounded: 12.9 is listed as 12.
    m_fixture->service.answer(
        "GET", promoPath, { .status = 200, .body = envelope(R"([{"promoCode":"OLD1","numberOfCoins":12.9}])") });
    bloc->loadPromoCodes();
    QVERIFY(m_log->waitFor(2));
    QVERIFY(m_log->states()[0].isLoading && !m_log->states()[0].isGenerating);
    QVERIFY(!m_log->states()[1].isLoading && !m_log->states()[1].isFailed);
    QCOMPARE(codesOf(*bloc->promoCodes()), (QList<PromoCode> { { u"OLD1"_s, 12 } }));

    // The returned list replaces the shown one, in the service's order.
    m_fixture->service.answer("POST", promoPath,
        { .status = 200,
            .body = envelope(R"([{"promoCode":"NEW7","numberOfCoins":7},{"promoCode":"OLD1","numberOfCoins":12}])") });
    QVERIFY(bloc->submit(u"007"_s));
    // States 0 and 1 belong to the load, 2 and 3 to the creation. State 2 still counts the one old
    // code, as the list is replaced only with the outcome.
    QVERIFY(m_log->waitFor(4));
    QVERIFY(m_log->states()[2].isGenerating);
    QCOMPARE(m_log->states()[2].codeCount(), 1);
    QVERIFY(!m_log->states()[3].isGenerating && !m_log->states()[3].isFailed);
    QCOMPARE(codesOf(*bloc->promoCodes()), (QList<PromoCode> { { u"NEW7"_s, 7 }, { u"OLD1"_s, 12 } }));
}

void PromoCodesBlocTest::failures()
{
    // A failed first load: the flag, no codes.
    auto bloc = holder();
    m_fixture->service.answer("GET", promoPath, { .status = 403, .body = envelope("null", 403) });
    testsupport::expectFailureLoggedOnce(u"fetching the promo codes"_s);
    bloc->loadPromoCodes();
    QVERIFY(m_log->waitFor(2));
    QVERIFY(m_log->states()[1].isFailed && !m_log->states()[1].isLoading);
    // With no codes to show, a failure offers the retry; further down, the same flag leaves the
    // content on view because a code is loaded.
    QVERIFY(m_log->states()[1].view().showsRetry());

    // The retry loads them.
    m_fixture->service.answer(
        "GET", promoPath, { .status = 200, .body = envelope(R"([{"promoCode":"A","numberOfCoins":1}])") });
    bloc->loadPromoCodes();
    QVERIFY(m_log->waitFor(4));
    // Starting the retry clears the flag before the answer is known.
    QVERIFY(!m_log->states()[2].isFailed);
    QCOMPARE(m_log->states()[3].codeCount(), 1);

    // A refused creation (envelope error, or one record instead of a list) keeps the list.
    for (const QByteArray& body : { envelope("null", 500), envelope(R"({"promoCode":"B","numberOfCoins":5})") }) {
        // Both bodies come with HTTP status 200, so the refusal has to be found in the envelope's
        // status or in the shape of its data.
        m_fixture->service.answer("POST", promoPath, { .status = 200, .body = body });
        // Taken anew in each pass, since the log goes on: 4 states before the first creation, 6
        // before the second.
        const qsizetype before = m_log->size();
        testsupport::expectFailureLoggedOnce(u"creating a promo code"_s);
        QVERIFY(bloc->submit(u"5"_s));
        QVERIFY(m_log->waitFor(before + 2));
        QVERIFY(m_log->last().isFailed && !m_log->last().isGenerating);
        QVERIFY(m_log->last().view().showsContent());
        QCOMPARE(codesOf(*bloc->promoCodes()), (QList<PromoCode> { { u"A"_s, 1 } }));
    }
}

void PromoCodesBlocTest::destroyedMidRequestDropsTheResult_data()
{
    QTest::addColumn<bool>("creation");

    QTest::newRow("load") << false;
    QTest::newRow("creation") << true;
}

void PromoCodesBlocTest::destroyedMidRequestDropsTheResult()
{
    QFETCH(bool, creation);

    qsizetype before = 0;
    {
        auto bloc = holder();
        // An enqueued answer names no method or path, so one line serves both the load and the
        // creation.
        m_fixture->service.enqueue({ .status = 200, .body = envelope("[]"), .delay = 100ms });
        if (creation)
            bloc->submit(u"10"_s);
        else
            bloc->loadPromoCodes();
        QVERIFY(m_fixture->service.waitForRequests(1));
        // The request has arrived and its answer is 100 ms away, so the holder goes in between.
        // Anything the log gains after this count would come from the dropped answer.
        before = m_log->size();
    }
    QTest::qWait(300);
    QCOMPARE(m_log->size(), before);
}

QUILLORA_TEST_CLASS(PromoCodesBlocTest, Core);
#include "tst_promo_codes_bloc.moc"
