/*
 * Checks that an outcome awaited by several coroutines reaches each of them, as a value or as an
 * exception. Two listeners start waiting before it is settled and one comes after, and a shared
 * log records what they heard and in which order.
 */
#include "base/shared_outcome.h"
#include "support/test_runner.h"

#include <QCoroTask>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Notes what the waiter heard, or its failure.
QCoro::Task<> listen(SharedOutcome<QString>& outcome, QStringList& heard, QString name)
{
    try {
        // The append runs only once the wait is over, so the log stays empty until then. A failure
        // is rethrown by co_await and lands in the catch below.
        heard << name + u" heard "_s + co_await outcome;
    } catch (const std::runtime_error& error) {
        heard << name + u" failed: "_s + QString::fromUtf8(error.what());
    }
}

} // namespace

class SharedOutcomeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyWaiterHearsTheOutcomeInTurn_data();
    void everyWaiterHearsTheOutcomeInTurn();
};

void SharedOutcomeTest::everyWaiterHearsTheOutcomeInTurn_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("heard");
    // The waiter's name is put in front later: "first " and "heard token" make "first heard
    // token".
    QTest::newRow("value") << false << u"heard token"_s;
    QTest::newRow("failure") << true << u"failed: store gone"_s;
}

void SharedOutcomeTest::everyWaiterHearsTheOutcomeInTurn()
{
    QFETCH(bool, fails);
    QFETCH(QString, heard);
    SharedOutcome<QString> outcome;
    QStringList log;
    // The task runs at once up to its co_await, so the order of these two calls is the order of
    // waiting.
    QCoro::Task<> first = listen(outcome, log, u"first"_s);
    QCoro::Task<> second = listen(outcome, log, u"second"_s);
    QVERIFY(log.isEmpty());
    QVERIFY(!outcome.isSettled());

    if (fails)
        outcome.fail(std::make_exception_ptr(std::runtime_error("store gone")));
    else
        outcome.set(u"token"_s);
    // Resumed within the settling call, in the order they began to wait.
    QCOMPARE(log, QStringList({ u"first "_s + heard, u"second "_s + heard }));
    QVERIFY(first.isReady() && second.isReady());

    // A coroutine that comes later finds the outcome at once.
    QCoro::Task<> late = listen(outcome, log, u"late"_s);
    // Ready without another settling call or a turn of the event loop.
    QVERIFY(late.isReady());
    QCOMPARE(log.last(), u"late "_s + heard);
}

QUILLORA_TEST_CLASS(SharedOutcomeTest, None);
#include "tst_shared_outcome.moc"
