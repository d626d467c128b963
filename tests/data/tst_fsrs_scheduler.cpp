#include "data/fsrs_scheduler.h"
#include "support/test_runner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::optional<MemoryState>)

extern const char reviewReferenceFile[]; // reference schedules, from the build

namespace {

ReviewGrade gradeNamed(const QString& name)
{
    static const QHash<QString, ReviewGrade> grades { { u"again"_s, ReviewGrade::Again },
        { u"hard"_s, ReviewGrade::Hard }, { u"good"_s, ReviewGrade::Good }, { u"easy"_s, ReviewGrade::Easy } };
    if (!grades.contains(name))
        qFatal("unknown grade in the reference file");
    return grades.value(name);
}

} // namespace

// The scheduler against published reference schedules, and the limits that the references do not reach.
class FsrsSchedulerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matchesTheReferenceSchedules_data();
    void matchesTheReferenceSchedules();
    void answersGiveIncreasingIntervalsWithinTheMaximum_data();
    void answersGiveIncreasingIntervalsWithinTheMaximum();
};

void FsrsSchedulerTest::matchesTheReferenceSchedules_data()
{
    QTest::addColumn<QJsonArray>("steps");

    QFile file(QString::fromUtf8(reviewReferenceFile));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject reference = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(reference.value(u"algorithm"_s).toString(), u"FSRS-6"_s);
    QCOMPARE(reference.value(u"desiredRetention"_s).toDouble(), FsrsScheduler::desiredRetention);
    QCOMPARE(reference.value(u"maximumIntervalDays"_s).toInt(), FsrsScheduler::maximumIntervalDays);
    const QJsonArray sequences = reference.value(u"sequences"_s).toArray();
    QCOMPARE(sequences.size(), 6);
    for (const QJsonValue& sequence : sequences) {
        QStringList grades;
        for (const QJsonValue& step : sequence.toArray())
            grades.append(step[u"grade"_s].toString());
        QTest::newRow(qPrintable(grades.join(u' '))) << sequence.toArray();
    }
}

void FsrsSchedulerTest::matchesTheReferenceSchedules()
{
    QFETCH(QJsonArray, steps);

    const FsrsScheduler scheduler;
    std::optional<MemoryState> memory;
    for (qsizetype index = 0; index < steps.size(); ++index) {
        const QJsonObject step = steps[index].toObject();
        const ReviewOutcome outcome = scheduler.outcome(
            memory, step[u"daysSincePrevious"_s].toInt(), gradeNamed(step[u"grade"_s].toString()));
        const QByteArray where = "step " + QByteArray::number(index + 1);
        QVERIFY2(std::abs(outcome.memory.stability - step[u"stability"_s].toDouble()) < 1e-4,
            where + ": stability " + QByteArray::number(outcome.memory.stability, 'f', 6));
        QVERIFY2(std::abs(outcome.memory.difficulty - step[u"difficulty"_s].toDouble()) < 1e-4,
            where + ": difficulty " + QByteArray::number(outcome.memory.difficulty, 'f', 6));
        QVERIFY2(outcome.intervalDays == step[u"intervalDays"_s].toInt(),
            where + ": interval " + QByteArray::number(outcome.intervalDays));
        memory = outcome.memory;
    }
}

void FsrsSchedulerTest::answersGiveIncreasingIntervalsWithinTheMaximum_data()
{
    QTest::addColumn<std::optional<MemoryState>>("memory");
    QTest::addColumn<int>("elapsedDays");

    QTest::newRow("new word") << std::optional<MemoryState>() << 0;
    QTest::newRow("weak memory, long overdue") << std::optional(MemoryState { 0.01, 10 }) << 400;
    QTest::newRow("reviewed before it was due") << std::optional(MemoryState { 50, 5 }) << 1;
    QTest::newRow("at the maximum") << std::optional(MemoryState { 36500, 1 }) << 36500;
}

void FsrsSchedulerTest::answersGiveIncreasingIntervalsWithinTheMaximum()
{
    QFETCH(std::optional<MemoryState>, memory);
    QFETCH(int, elapsedDays);

    const std::array<ReviewOutcome, 4> outcomes = FsrsScheduler().outcomes(memory, elapsedDays);
    for (size_t grade = 0; grade < outcomes.size(); ++grade) {
        const ReviewOutcome& outcome = outcomes[grade];
        QVERIFY(outcome.intervalDays >= 1 && outcome.intervalDays <= FsrsScheduler::maximumIntervalDays);
        QVERIFY(outcome.memory.stability > 0 && outcome.memory.stability <= FsrsScheduler::maximumIntervalDays);
        QVERIFY(outcome.memory.difficulty >= 1 && outcome.memory.difficulty <= 10);
        if (grade > 0 && outcomes[grade - 1].intervalDays < FsrsScheduler::maximumIntervalDays)
            QVERIFY(outcome.intervalDays > outcomes[grade - 1].intervalDays);
    }
}

QUILLORA_TEST_CLASS(FsrsSchedulerTest, Core);
#include "tst_fsrs_scheduler.moc"
