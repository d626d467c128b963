/*
 * Runs AnalyticsBloc against answers scripted by method and path, and records its states in a
 * StateLog. Each load is expected to add two states, progress and outcome, which is what
 * loadAndWait() waits for. The log belongs to the test class and the bloc to the test function, so
 * the log can still be read once the bloc is destroyed.
 */
#include "data/analytics_repo.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/state_log.h"
#include "support/test_runner.h"
#include "ui/analytics/analytics_bloc.h"
#include "ui/analytics/user_table_model.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::envelope;
using testsupport::ScriptedAnswer;

Q_DECLARE_METATYPE(testsupport::ScriptedAnswer)

namespace {

const QByteArray allUsersPath = "/api/analytics/all-users";
// The older log-in comes first on purpose of the checks: the state has to keep this order, while a
// table sorted by date would turn it round.
const QByteArray twoUsers = R"([{"email":"old@x.io","lastTimeLogged":"2023-01-01"},
    {"email":"new@x.io","lastTimeLogged":"2024-01-01"}])";

} // namespace

// All users: a load keeps the list on screen while it runs, a failure keeps the list and the table's query, and a
// holder gone in mid-request drops the answer.
class AnalyticsBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void loadShowsProgressThenTheUsers();
    void failedLoad_data();
    void failedLoad();
    void destroyedMidRequestDropsTheResult();

private:
    std::unique_ptr<AnalyticsBloc> holder();
    void loadAndWait(AnalyticsBloc& bloc);

    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<AnalyticsRepository> m_analytics;
    std::unique_ptr<testsupport::StateLog<AnalyticsBloc>> m_log;
};

void AnalyticsBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_analytics = std::make_unique<AnalyticsRepository>(m_fixture->remote);
}

// The test's bloc is already gone here, as it was local to the test function; the rest goes in
// reverse order of creation.
void AnalyticsBlocTest::cleanup()
{
    m_log.reset();
    m_analytics.reset();
    m_fixture.reset();
}

// Creates the bloc with a fresh log attached before anyone can call it, so the first state
// recorded is the first one emitted. A further call replaces the log of the earlier bloc.
std::unique_ptr<AnalyticsBloc> AnalyticsBlocTest::holder()
{
    auto bloc = std::make_unique<AnalyticsBloc>(*m_analytics);
    m_log = std::make_unique<testsupport::StateLog<AnalyticsBloc>>(*bloc);
    return bloc;
}

void AnalyticsBlocTest::loadAndWait(AnalyticsBloc& bloc)
{
    // Counted from the present size, so the helper works for second and third loads too: with 2
    // states logged it waits for 4.
    const qsizetype before = m_log->size();
    bloc.loadAllUsers();
    QVERIFY(m_log->waitFor(before + 2));
}

void AnalyticsBlocTest::loadShowsProgressThenTheUsers()
{
    auto bloc = holder();
    m_fixture->service.answer("GET", allUsersPath, { .status = 200, .body = twoUsers });
    loadAndWait(*bloc);

    QCOMPARE(m_log->states()[0].isLoading, true);
    QCOMPARE(m_log->states()[0].userCount(), 0);
    QCOMPARE(m_log->states()[1].isLoading, false);
    QVERIFY(!m_log->states()[1].isFailed);
    QCOMPARE(m_log->states()[1].allUsers.first().value("email"_L1).toString(), u"old@x.io"); // as received
    QCOMPARE(m_fixture->service.requests().size(), 1);
    QCOMPARE(m_fixture->service.requests().first().method, "GET");

    // A second load shows the list while it runs.
    loadAndWait(*bloc);
    QCOMPARE(m_log->states()[2].isLoading, true);
    // States 0 and 1 belong to the first load, so index 2 is the progress of the second, which
    // still holds both users.
    QCOMPARE(m_log->states()[2].userCount(), 2);
}

void AnalyticsBlocTest::failedLoad_data()
{
    QTest::addColumn<ScriptedAnswer>("answer");

    QTest::newRow("refused (403)") << ScriptedAnswer { .status = 403, .body = envelope("null", 403) };
    QTest::newRow("server error") << ScriptedAnswer { .status = 500 };
    // This address answers with a bare array. The same users wrapped in an envelope are a failure,
    // even with status 200.
    QTest::newRow("envelope, not an array") << ScriptedAnswer { .status = 200, .body = envelope(twoUsers) };
}

void AnalyticsBlocTest::failedLoad()
{
    QFETCH(ScriptedAnswer, answer);

    // Without a list: the error is there for the retry button.
    auto bloc = holder();
    m_fixture->service.answer("GET", allUsersPath, answer);
    testsupport::expectFailureLoggedOnce(u"fetching all users"_s);
    loadAndWait(*bloc);
    QVERIFY(m_log->last().isFailed);
    QCOMPARE(m_log->last().isLoading, false);
    QVERIFY(m_log->last().view().showsRetry());

    // With a list shown through a query: the list and the query stay.
    m_fixture->service.answer("GET", allUsersPath, { .status = 200, .body = twoUsers });
    // The reference is kept across the following loads, so the bloc has to go on using the same
    // table object.
    UserTableModel& table = *bloc->users();
    loadAndWait(*bloc);
    QVERIFY(!m_log->last().isFailed);
    // Matches one of the two addresses, which lets the checks below tell the whole list from the
    // filtered one.
    table.setQuery(u"new"_s);
    m_fixture->service.answer("GET", allUsersPath, answer);
    testsupport::expectFailureLoggedOnce(u"fetching all users"_s);
    loadAndWait(*bloc);
    QVERIFY(m_log->last().isFailed);
    // The state counts all loaded users, 2, while the table counts the rows that pass the query,
    // 1.
    QCOMPARE(m_log->last().userCount(), 2);
    // With a list at hand the failure does not take the page over: content is shown, unlike after
    // the first failure.
    QVERIFY(m_log->last().view().showsContent());
    QCOMPARE(table.query(), u"new");
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.index(0).data(UserTableModel::EmailRole).toString(), u"new@x.io");
}

void AnalyticsBlocTest::destroyedMidRequestDropsTheResult()
{
    qsizetype before = 0;
    {
        auto bloc = holder();
        m_fixture->service.answer("GET", allUsersPath, { .status = 200, .body = twoUsers, .delay = 100ms });
        bloc->loadAllUsers();
        QVERIFY(m_fixture->service.waitForRequests(1));
        // Taken while the answer is still held back, so it includes the progress state and no
        // outcome.
        before = m_log->size();
    }
    // Three times the delay, enough for an answer that was not dropped to reach the log.
    QTest::qWait(300);
    QCOMPARE(m_log->size(), before);
}

QUILLORA_TEST_CLASS(AnalyticsBlocTest, Core);
#include "tst_analytics_bloc.moc"
