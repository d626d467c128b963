/*
 * Tests the daily review at two levels. The free functions reviewQueue, nextReviewDay and
 * intervalText get hand-made words and schedules, and the day is passed in, so no store or clock
 * takes part. ReviewDeck runs over a ReviewStore in a temporary folder, with a Clock set by hand
 * so that a test can cross midnight between two calls. There the schedules come from earlier
 * answers, so the order of answering, moving the clock and asking for the queue matters.
 */
#include "data/review_deck.h"
#include "data/review_queue.h"
#include "support/await.h"
#include "support/test_runner.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::await;

namespace {

const QString account = u"a@b.c"_s;
const QString lang = u"en"_s;
// The tests count their dates from this fixed day, so the results don't depend on when they run.
const QDate monday(2026, 12, 14);

QList<LookedUpWord> wordsNamed(const QStringList& names)
{
    QList<LookedUpWord> words;
    for (const QString& name : names)
        words.append({ .word = name, .translations = { u"t-"_s + name } });
    return words;
}

QStringList namesOf(const QList<LookedUpWord>& words)
{
    QStringList names;
    for (const LookedUpWord& word : words)
        names.append(word.word);
    return names;
}

// Counts from 1, so ("w", 3) gives w1, w2, w3. Taking mid(20) of the first 40 therefore leaves w21
// to w40.
QStringList numbered(const QString& prefix, int count)
{
    QStringList names;
    for (int number = 1; number <= count; ++number)
        names.append(prefix + QString::number(number));
    return names;
}

// The default first review lies 30 days back, so the word doesn't use up the new-word share of the
// days under test. Pass monday as firstReview to make it count as one of Monday's new words.
WordSchedule dueOn(QDate due, QDate firstReview = monday.addDays(-30))
{
    return { { 5, 5 }, firstReview, firstReview, due };
}

} // namespace

// What a day's review holds: due words by how overdue they are, then the day's share of new words in collection
// order; the removed and newly collected words; the days the clock moves to; the intervals as the buttons show them.
class ReviewQueueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dueWordsComeMostOverdueFirstThenNewOnes();
    void newWordsPerDayCountsWordsFirstSeenToday();
    void dailyNewLimitStartsAgainTheNextDay();
    void removedWordsLeaveAndCollectedWordsJoin();
    void nextReviewDay_data();
    void nextReviewDay();
    void intervalText_data();
    void intervalText();
};

void ReviewQueueTest::dueWordsComeMostOverdueFirstThenNewOnes()
{
    // The collection order is mixed on purpose. "week" and "alsoWeek" are equally overdue, so
    // their order in the result must come from this list. "removed" is 99 days overdue and would
    // lead the queue if words missing from the list were let in.
    const QList<LookedUpWord> words
        = wordsNamed({ u"new1"_s, u"today"_s, u"week"_s, u"future"_s, u"new2"_s, u"day"_s, u"alsoWeek"_s });
    const QHash<QString, WordSchedule> schedules { { u"today"_s, dueOn(monday) },
        { u"week"_s, dueOn(monday.addDays(-7)) }, { u"future"_s, dueOn(monday.addDays(1)) },
        { u"day"_s, dueOn(monday.addDays(-1)) }, { u"alsoWeek"_s, dueOn(monday.addDays(-7)) },
        { u"removed"_s, dueOn(monday.addDays(-99)) } };

    QCOMPARE(namesOf(reviewQueue(words, schedules, monday, 20)),
        QStringList({ u"week"_s, u"alsoWeek"_s, u"day"_s, u"today"_s, u"new1"_s, u"new2"_s }));
    // The limit cuts new words only: with 1, "new2" drops out while the four due words stay.
    QCOMPARE(namesOf(reviewQueue(words, schedules, monday, 1)),
        QStringList({ u"week"_s, u"alsoWeek"_s, u"day"_s, u"today"_s, u"new1"_s }));
    QCOMPARE(namesOf(reviewQueue(words, schedules, monday, 0)),
        QStringList({ u"week"_s, u"alsoWeek"_s, u"day"_s, u"today"_s }));
}

void ReviewQueueTest::newWordsPerDayCountsWordsFirstSeenToday()
{
    const QList<LookedUpWord> words = wordsNamed(numbered(u"w"_s, 6));
    // w1 and w2 were new today (answered "Снова": due tomorrow); w3 was new yesterday.
    const QHash<QString, WordSchedule> schedules { { u"w1"_s, dueOn(monday.addDays(1), monday) },
        { u"w2"_s, dueOn(monday.addDays(1), monday) }, { u"w3"_s, dueOn(monday.addDays(1), monday.addDays(-1)) } };

    // Two of the three places went to w1 and w2, so one is left for w4. With a limit of 2 nothing
    // is left, and w1 to w3 aren't due until tomorrow.
    QCOMPARE(namesOf(reviewQueue(words, schedules, monday, 3)), QStringList({ u"w4"_s }));
    QCOMPARE(namesOf(reviewQueue(words, schedules, monday, 2)), QStringList());
    // On Tuesday the three answered words are due and the count of new words starts from zero, so
    // w4 and w5 both fit a limit of 2.
    QCOMPARE(namesOf(reviewQueue(words, schedules, monday.addDays(1), 2)),
        QStringList({ u"w1"_s, u"w2"_s, u"w3"_s, u"w4"_s, u"w5"_s }));
}

void ReviewQueueTest::dailyNewLimitStartsAgainTheNextDay()
{
    QTemporaryDir folder;
    ReviewStore store(folder.path());
    Clock clock;
    clock.set(QDateTime(monday, QTime(23, 50)));
    ReviewDeck deck(store, clock, { .newWordsPerDay = 20 });
    const QList<LookedUpWord> words = wordsNamed(numbered(u"w"_s, 50));

    // Monday, ten to midnight: the first 20 words, all answered.
    QList<LookedUpWord> queue = await(deck.queue(account, lang, words));
    QCOMPARE(namesOf(queue), numbered(u"w"_s, 20));
    // Only w1 is graded Again and so comes back on Tuesday; Easy must put the other 19 later than
    // that, or they would show up in Tuesday's queue.
    for (const LookedUpWord& word : queue)
        deck.answer(account, lang, word.word, word.word == u"w1"_s ? ReviewGrade::Again : ReviewGrade::Easy);
    // 30 words are still unseen, but Monday's share of 20 is used up.
    QVERIFY(await(deck.queue(account, lang, words)).isEmpty());
    QCOMPARE(deck.nextReviewDay(account, lang, words), monday.addDays(1));

    // Tuesday, just after midnight: the word forgotten yesterday, then the next 20 new words.
    clock.set(QDateTime(monday.addDays(1), QTime(0, 10)));
    queue = await(deck.queue(account, lang, words));
    QCOMPARE(namesOf(queue).first(), u"w1"_s);
    // The returning w1 takes none of the new share: the queue is 21 words long, w1 and then w21 to
    // w40.
    QCOMPARE(namesOf(queue.mid(1)), numbered(u"w"_s, 40).mid(20));
}

void ReviewQueueTest::removedWordsLeaveAndCollectedWordsJoin()
{
    QTemporaryDir folder;
    ReviewStore store(folder.path());
    Clock clock;
    clock.set(QDateTime(monday, QTime(9, 0)));
    ReviewDeck deck(store, clock, { .newWordsPerDay = 20 });
    // Again makes all three due the next day, so "walk" can be missing from the queue below only
    // because it is not in the word list.
    for (const QString& word : { u"run"_s, u"walk"_s, u"swim"_s })
        deck.answer(account, lang, word, ReviewGrade::Again);

    clock.set(QDateTime(monday.addDays(1), QTime(9, 0)));
    // "walk" was removed from the list, "jump" collected since.
    const QList<LookedUpWord> words = wordsNamed({ u"run"_s, u"swim"_s, u"jump"_s });
    QCOMPARE(namesOf(await(deck.queue(account, lang, words))), QStringList({ u"run"_s, u"swim"_s, u"jump"_s }));
    // "jump" was never answered, so its outcomes must match a scheduler given no memory and zero
    // days. Index 2 is the slot for Good.
    const std::array<ReviewOutcome, 4> fresh = deck.outcomes(account, lang, u"jump"_s);
    QCOMPARE(fresh[2].memory, FsrsScheduler().outcome(std::nullopt, 0, ReviewGrade::Good).memory);
}

void ReviewQueueTest::nextReviewDay_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QDate>("next");

    QTest::newRow("earliest due word") << QStringList({ u"in5"_s, u"in3"_s }) << monday.addDays(3);
    // A word without a schedule pulls the day forward to tomorrow, although "in5" is due only in
    // five days.
    QTest::newRow("new words wait for tomorrow") << QStringList({ u"in5"_s, u"new"_s }) << monday.addDays(1);
    QTest::newRow("removed words do not count") << QStringList({ u"in5"_s }) << monday.addDays(5);
    QTest::newRow("no words") << QStringList() << QDate();
}

void ReviewQueueTest::nextReviewDay()
{
    QFETCH(QStringList, words);
    QFETCH(QDate, next);

    // "gone" is in no row's word list. If it counted, the first and third rows would give Monday
    // plus 2 days instead of plus 3 and plus 5.
    const QHash<QString, WordSchedule> schedules { { u"in5"_s, dueOn(monday.addDays(5)) },
        { u"in3"_s, dueOn(monday.addDays(3)) }, { u"gone"_s, dueOn(monday.addDays(2)) } };
    // The leading :: is needed because the test method of the same name hides the free function.
    // An empty result becomes a null QDate, which is what the "no words" row expects.
    QCOMPARE(::nextReviewDay(wordsNamed(words), schedules, monday).value_or(QDate()), next);
}

void ReviewQueueTest::intervalText_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("text");

    // The rows fit months of 30 days, rounded to whole ones: 45 / 30 = 1.5 gives 2, and 74 / 30 =
    // 2.47 also gives 2. Years of 365 days keep one decimal, with a comma: 586 / 365 = 1.605 gives
    // 1,6. A zero decimal is dropped, as in 1 and 100.
    QTest::newRow("a day") << 1 << u"1 дн."_s;
    QTest::newRow("last in days") << 30 << u"30 дн."_s;
    QTest::newRow("first in months") << 31 << u"1 мес."_s;
    QTest::newRow("1.5 months rounds up") << 45 << u"2 мес."_s;
    QTest::newRow("just under 2.5 months") << 74 << u"2 мес."_s;
    QTest::newRow("last in months") << 364 << u"12 мес."_s;
    QTest::newRow("a year") << 365 << u"1 г."_s;
    QTest::newRow("a year and a half") << 548 << u"1,5 г."_s;
    QTest::newRow("tenths") << 586 << u"1,6 г."_s;
    QTest::newRow("the maximum") << 36500 << u"100 г."_s;
}

void ReviewQueueTest::intervalText()
{
    QFETCH(int, days);
    QFETCH(QString, text);

    QCOMPARE(::intervalText(days), text);
}

QUILLORA_TEST_CLASS(ReviewQueueTest, Core);
#include "tst_review_queue.moc"
