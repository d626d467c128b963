/*
 * Runs ReviewStore against real files in temporary folders. Many tests write through one store in
 * an inner scope, let it be destroyed, and open a second store on the same folder to see what
 * reached the disk. Within a run, schedules() answers from what was read or saved, load() fetches
 * the same data ahead of time on a worker, and save() updates memory and, while the store is
 * persistent, the file. When the file fails, isPersistent() turns false and takeLossNotice()
 * reports it a single time. The last test reads the daily limit of new words from a settings file.
 */
#include "data/review_settings.h"
#include "data/review_store.h"
#include "support/await.h"
#include "support/logged_once.h"
#include "support/test_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::await;

namespace {

const QDate monday(2026, 12, 14);

// Schedules made here differ only in their due day, so the number of days shows which save a later
// reading returned.
WordSchedule scheduleDue(int days)
{
    return { { 2.3065, 2.118104 }, monday, monday, monday.addDays(days) };
}

QString storeFile(const QTemporaryDir& folder)
{
    return folder.filePath(ReviewStore::fileName());
}

// Lists plain files only, so a caller can check both how many files the store left behind and what
// they are called.
QStringList filesIn(const QTemporaryDir& folder)
{
    return QDir(folder.path()).entryList(QDir::Files, QDir::Name);
}

} // namespace

// The review schedules' file: kept across runs, apart per account and language, and given up for memory (told once)
// when it cannot be written or is damaged, a damaged file being kept aside.
class ReviewStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void schedulesOutliveTheStore();
    void accountsAndLanguagesAreKeptApart();
    void loadReadsTheFileOnAWorker();
    void loadNeverMakesTheFile();
    void saveDuringLoadIsKept();
    void loadOutlivedByNothing();
    void unwritableFolderKeepsTheSessionInMemory();
    void fullDatabaseKeepsWhatWasWrittenAndTheSessionInMemory();
    void damagedFileIsMovedAsideAndNeverWrittenOver_data();
    void damagedFileIsMovedAsideAndNeverWrittenOver();
    void newWordsPerDayFromTheSettingsFile_data();
    void newWordsPerDayFromTheSettingsFile();
};

void ReviewStoreTest::schedulesOutliveTheStore()
{
    QTemporaryDir folder;
    {
        // Neither "data" nor "nested" exists yet, so the store has to make both levels itself.
        ReviewStore store(folder.filePath(u"data/nested"_s));
        QVERIFY(store.schedules(u"a@b.c"_s, u"en"_s).isEmpty());
        store.save(u"a@b.c"_s, u"en"_s, u"run"_s, scheduleDue(3));
        store.save(u"a@b.c"_s, u"en"_s, u"walk"_s, scheduleDue(1));
        store.save(u"a@b.c"_s, u"en"_s, u"run"_s, scheduleDue(14)); // a later answer replaces the first
        QVERIFY(store.isPersistent());
        QVERIFY(!store.takeLossNotice());
    }
    ReviewStore reopened(folder.filePath(u"data/nested"_s));
    // "run" was saved with 3 days and then 14. Only the 14 may come back, as one entry per word.
    const QHash<QString, WordSchedule> expected { { u"run"_s, scheduleDue(14) }, { u"walk"_s, scheduleDue(1) } };
    QCOMPARE(reopened.schedules(u"a@b.c"_s, u"en"_s), expected);
}

void ReviewStoreTest::accountsAndLanguagesAreKeptApart()
{
    QTemporaryDir folder;
    {
        ReviewStore store(folder.path());
        // The same word is saved under three pairs of account and language, each with its own due
        // day, so a key that ignored either part would return the wrong number below.
        store.save(u"a@b.c"_s, u"en"_s, u"casa"_s, scheduleDue(1));
        store.save(u"a@b.c"_s, u"es"_s, u"casa"_s, scheduleDue(2));
        store.save(u"x@y.z"_s, u"en"_s, u"casa"_s, scheduleDue(3));
        // Quotes and SQL in the values are only values.
        store.save(u"x@y.z'; DROP TABLE schedule; --"_s, u"es"_s, u"it's"_s, scheduleDue(4));
    }
    ReviewStore store(folder.path());
    QCOMPARE(store.schedules(u"a@b.c"_s, u"en"_s).value(u"casa"_s), scheduleDue(1));
    QCOMPARE(store.schedules(u"a@b.c"_s, u"es"_s).value(u"casa"_s), scheduleDue(2));
    QCOMPARE(store.schedules(u"x@y.z"_s, u"en"_s).value(u"casa"_s), scheduleDue(3));
    QCOMPARE(store.schedules(u"x@y.z'; DROP TABLE schedule; --"_s, u"es"_s).value(u"it's"_s), scheduleDue(4));
    // This account and this language each have rows, but not together, so the pair must be empty.
    QVERIFY(store.schedules(u"x@y.z"_s, u"es"_s).isEmpty());
    QVERIFY(store.schedules(u"nobody@b.c"_s, u"en"_s).isEmpty());

    // The address is kept only as a hash.
    QFile file(storeFile(folder));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Searches the raw bytes of the file, so the address would be found in whichever table or page
    // it was written.
    QVERIFY(!file.readAll().contains("a@b.c"));
}

void ReviewStoreTest::loadReadsTheFileOnAWorker()
{
    QTemporaryDir folder;
    {
        ReviewStore store(folder.path());
        store.save(u"a@b.c"_s, u"en"_s, u"run"_s, scheduleDue(3));
        store.save(u"a@b.c"_s, u"es"_s, u"casa"_s, scheduleDue(2));
    }
    ReviewStore store(folder.path());
    await(store.load(u"a@b.c"_s, u"en"_s));
    // In memory now: the file is no longer needed for them.
    QVERIFY(QFile::remove(storeFile(folder)));
    // The file was deleted just above, so this answer can come only from memory.
    QCOMPARE(store.schedules(u"a@b.c"_s, u"en"_s), (QHash<QString, WordSchedule> { { u"run"_s, scheduleDue(3) } }));
    // Another reading would find no file. The word must still be there afterwards, and the store
    // must still count as persistent.
    await(store.load(u"a@b.c"_s, u"en"_s)); // loaded already: nothing to read
    QCOMPARE(store.schedules(u"a@b.c"_s, u"en"_s).size(), 1);
    QVERIFY(store.isPersistent());
}

void ReviewStoreTest::loadNeverMakesTheFile()
{
    QTemporaryDir folder;
    // The folder itself is missing, and neither the load nor the lookup after it may create it.
    // Someone who only looks at words leaves nothing on disk.
    ReviewStore store(folder.filePath(u"data"_s));
    await(store.load(u"a@b.c"_s, u"en"_s));
    QVERIFY(store.schedules(u"a@b.c"_s, u"en"_s).isEmpty());
    QVERIFY(!QFile::exists(folder.filePath(u"data"_s)));

    // The first answer makes it.
    store.save(u"a@b.c"_s, u"en"_s, u"run"_s, scheduleDue(3));
    QVERIFY(store.isPersistent());
    ReviewStore reopened(folder.filePath(u"data"_s));
    QCOMPARE(reopened.schedules(u"a@b.c"_s, u"en"_s).value(u"run"_s), scheduleDue(3));
}

void ReviewStoreTest::saveDuringLoadIsKept()
{
    QTemporaryDir folder;
    {
        ReviewStore store(folder.path());
        store.save(u"a@b.c"_s, u"en"_s, u"run"_s, scheduleDue(3));
        store.save(u"a@b.c"_s, u"en"_s, u"walk"_s, scheduleDue(1));
    }
    ReviewStore store(folder.path());
    // A QCoro task starts running when it is called, so the load is already under way here. Its
    // result can't be merged until this thread gets back to its event loop, in await below, which
    // puts the save in between.
    QCoro::Task<> loading = store.load(u"a@b.c"_s, u"en"_s);
    // Answered before the worker's reading comes back: the reading, older, must not replace it.
    store.save(u"a@b.c"_s, u"en"_s, u"run"_s, scheduleDue(14));
    await(std::move(loading));
    // Both sides must survive the merge: "run" keeps the 14 days just saved over the file's 3, and
    // "walk", which only the file knows, is added.
    const QHash<QString, WordSchedule> expected { { u"run"_s, scheduleDue(14) }, { u"walk"_s, scheduleDue(1) } };
    QCOMPARE(store.schedules(u"a@b.c"_s, u"en"_s), expected);
}

void ReviewStoreTest::loadOutlivedByNothing()
{
    QTemporaryDir folder;
    {
        ReviewStore store(folder.path());
        store.save(u"a@b.c"_s, u"en"_s, u"run"_s, scheduleDue(3));
    }
    // The client closes while the worker reads: the reading comes back to a store that is gone, and is dropped.
    auto store = std::make_unique<ReviewStore>(folder.path());
    // The store is held by pointer so that it can be destroyed while this task is still pending.
    // The task outlives it and is awaited afterwards, so resuming must not touch the store's
    // members.
    QCoro::Task<> loading = store->load(u"a@b.c"_s, u"en"_s);
    store.reset();
    await(std::move(loading));
    ReviewStore reopened(folder.path());
    // The abandoned load must also leave the file as it was.
    QCOMPARE(reopened.schedules(u"a@b.c"_s, u"en"_s).value(u"run"_s), scheduleDue(3));
}

void ReviewStoreTest::unwritableFolderKeepsTheSessionInMemory()
{
    // A file where the folder should be: nothing can be made there (also for root, who ignores permissions).
    QTemporaryDir parent;
    QFile blocker(parent.filePath(u"data"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ReviewStore store(blocker.fileName());
    // Set after the constructor and before schedules(), so the failure is expected from the first
    // use of the folder and not from construction.
    testsupport::expectFailureLoggedOnce(u"making the review folder"_s);
    QVERIFY(store.schedules(u"a@b.c"_s, u"en"_s).isEmpty());
    store.save(u"a@b.c"_s, u"en"_s, u"run"_s, scheduleDue(3));
    store.save(u"a@b.c"_s, u"en"_s, u"walk"_s, scheduleDue(5));
    // Both saves came after the failure, so they must be served from memory.
    QCOMPARE(store.schedules(u"a@b.c"_s, u"en"_s).size(), 2);
    QVERIFY(!store.isPersistent());
    QVERIFY(store.takeLossNotice());
    QVERIFY(!store.takeLossNotice()); // told once
}

void ReviewStoreTest::fullDatabaseKeepsWhatWasWrittenAndTheSessionInMemory()
{
    QTemporaryDir folder;
    int written = 0;
    {
        // A few pages: the table fits, a few hundred rows do not.
        ReviewStore store(folder.path(), 4);
        testsupport::expectLoggedOnce(QRegularExpression(u"^writing a review failed: .*full"_s));
        // Repeating the text eight times makes each key long, so the few pages fill up quickly:
        // word 7 alone takes 56 characters.
        for (int word = 0; word < 300; ++word) {
            store.save(u"a@b.c"_s, u"en"_s, u"word-%1-"_s.arg(word).repeated(8), scheduleDue(1 + word));
            // Counts the saves that reached the file. If the save of word 40 were the first to
            // fail, written would stay at 40, for words 0 to 39, because the store doesn't become
            // persistent again.
            if (store.isPersistent())
                written = word + 1;
        }
        // Proves that the failure came midway. Zero would mean that not even one row fitted, and
        // 300 that the limit was never reached.
        QVERIFY(written > 0 && written < 300);
        // The words after the failure, and the one that hit it, are still kept for this session.
        QCOMPARE(store.schedules(u"a@b.c"_s, u"en"_s).size(), 300);
        QVERIFY(store.takeLossNotice());
        QVERIFY(!store.takeLossNotice());
    }
    // Each answer was a transaction of its own: everything before the failure is there, and the file is sound.
    ReviewStore reopened(folder.path());
    // An exact match: the failed save left no row behind, and no later one slipped into the file.
    QCOMPARE(reopened.schedules(u"a@b.c"_s, u"en"_s).size(), written);
    QVERIFY(reopened.isPersistent());
}

void ReviewStoreTest::damagedFileIsMovedAsideAndNeverWrittenOver_data()
{
    QTest::addColumn<QByteArray>("damage");
    QTest::addColumn<bool>("loaded"); // read by a load on a worker, else on first use

    // Plain text lacks the SQLite header altogether. The second sample passes the length 16
    // because the header ends in a zero byte, which QByteArray would otherwise take as the end of
    // the string and leave out.
    const QByteArray notADatabase = QByteArray("this is not a database\n").repeated(200);
    // A real header, then garbage pages: the check finds them.
    const QByteArray garbledPages = QByteArray("SQLite format 3\0", 16) + QByteArray(4096, '\x5a');
    // Each kind of damage runs twice, since it can be met by the worker's load or by the first
    // direct use, and both must end the same way.
    QTest::newRow("not a database") << notADatabase << false;
    QTest::newRow("garbled pages") << garbledPages << false;
    QTest::newRow("not a database, loaded") << notADatabase << true;
    QTest::newRow("garbled pages, loaded") << garbledPages << true;
}

void ReviewStoreTest::damagedFileIsMovedAsideAndNeverWrittenOver()
{
    QFETCH(QByteArray, damage);
    QFETCH(bool, loaded);

    QTemporaryDir folder;
    {
        // The inner scope closes the file, so the bytes are on disk before the store opens it.
        QFile file(storeFile(folder));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damage);
    }
    {
        ReviewStore store(folder.path());
        // Two messages are expected: the warning about the moved file and the single notice that
        // schedules stay in memory.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"moved aside"_s));
        testsupport::expectLoggedOnce(QRegularExpression(u"the review schedules are kept in memory"_s));
        if (loaded)
            await(store.load(u"a@b.c"_s, u"en"_s));
        QVERIFY(store.schedules(u"a@b.c"_s, u"en"_s).isEmpty());
        // Saved after the damage was found, so it must stay in memory. Writing it would create a
        // fresh file in this run and break the count of one file below.
        store.save(u"a@b.c"_s, u"en"_s, u"run"_s, scheduleDue(3));
        QCOMPARE(store.schedules(u"a@b.c"_s, u"en"_s).value(u"run"_s), scheduleDue(3));
        QVERIFY(!store.isPersistent());
        QVERIFY(store.takeLossNotice());
        QVERIFY(!store.takeLossNotice());
    }
    // The damaged bytes are kept, untouched, under another name; the next run starts a fresh file.
    const QStringList files = filesIn(folder);
    QCOMPARE(files.size(), 1);
    QVERIFY(files[0].startsWith(ReviewStore::fileName() + u".corrupt-"_s));
    QFile kept(folder.filePath(files[0]));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Compares every byte, so even a partial write by the store before it gave up would show.
    QCOMPARE(kept.readAll(), damage);

    ReviewStore next(folder.path());
    // With the damaged file out of the way, the next store finds none under the usual name. It
    // starts empty, and its saves reach the disk again.
    QVERIFY(next.schedules(u"a@b.c"_s, u"en"_s).isEmpty());
    next.save(u"a@b.c"_s, u"en"_s, u"run"_s, scheduleDue(3));
    QVERIFY(next.isPersistent());
}

void ReviewStoreTest::newWordsPerDayFromTheSettingsFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("newWordsPerDay");
    QTest::addColumn<bool>("logged");

    QTest::newRow("not set") << QByteArray("[General]\nlangCode=en\n") << 20 << false;
    QTest::newRow("set") << QByteArray("[review]\nnewWordsPerDay=5\n") << 5 << false;
    // Zero is a valid choice, not a missing value: it must come back as 0 and not as the default
    // of 20.
    QTest::newRow("none") << QByteArray("[review]\nnewWordsPerDay=0\n") << 0 << false;
    QTest::newRow("negative") << QByteArray("[review]\nnewWordsPerDay=-3\n") << 20 << true;
    QTest::newRow("not a number") << QByteArray("[review]\nnewWordsPerDay=many\n") << 20 << true;
    // A fraction is refused as a whole and gives 20; it is not cut down to 2.
    QTest::newRow("fraction") << QByteArray("[review]\nnewWordsPerDay=2.5\n") << 20 << true;
}

void ReviewStoreTest::newWordsPerDayFromTheSettingsFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, newWordsPerDay);
    QFETCH(bool, logged);

    QTemporaryDir folder;
    QFile settings(folder.filePath(u"settings.ini"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(file);
    // Closing flushes the text, so fromFile reads the complete file.
    settings.close();
    // Bad values fall back to 20, the same number as an unset one, so the logged message is what
    // tells the two cases apart.
    if (logged)
        testsupport::expectLoggedOnce(QRegularExpression(u"newWordsPerDay .* not a whole number"_s));
    QCOMPARE(ReviewSettings::fromFile(settings.fileName()).newWordsPerDay, newWordsPerDay);
}

QUILLORA_TEST_CLASS(ReviewStoreTest, Core);
#include "tst_review_store.moc"
