#include "review_store.h"

#include "base/off_thread.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <optional>

Q_LOGGING_CATEGORY(lcReview, "quillora.review", QtWarningMsg)

using namespace Qt::StringLiterals;

namespace {

// SQLite's primary result codes for a damaged file and for a file that is no database.
bool isCorruption(const QSqlError& error)
{
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff;
    return isNumber && (code == 11 || code == 26);
}

QString accountKey(const QString& account)
{
    return QString::fromLatin1(QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool isValid(const WordSchedule& schedule)
{
    const MemoryState& memory = schedule.memory;
    return memory.stability > 0 && memory.stability <= FsrsScheduler::maximumIntervalDays && memory.difficulty >= 1
        && memory.difficulty <= 10 && schedule.firstReview.isValid() && schedule.lastReview.isValid()
        && schedule.due.isValid() && schedule.firstReview <= schedule.lastReview && schedule.lastReview < schedule.due;
}

struct Failure {
    const char* doing;
    QSqlError error;
    bool corrupt = false;
};

QString uniqueConnection()
{
    return u"review-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// SQLite's check of the whole file; none when the file is sound.
std::optional<Failure> checkFile(QSqlQuery& query)
{
    if (!query.exec(u"PRAGMA quick_check"_s) || !query.next())
        return Failure { "checking the review database", query.lastError() };
    if (query.value(0).toString() != u"ok"_s)
        return Failure { "checking the review database", QSqlError(query.value(0).toString(), {}), true };
    return std::nullopt;
}

// One account's schedules in one language into `schedules`; those out of range are left out (and logged).
std::optional<Failure> selectSchedules(
    const QSqlDatabase& db, const QString& account, const QString& lang, QHash<QString, WordSchedule>& schedules)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(u"SELECT word, stability, difficulty, first_review, last_review, due FROM schedule "
                  "WHERE account = ? AND lang = ?"_s);
    query.addBindValue(account);
    query.addBindValue(lang);
    if (!query.exec())
        return Failure { "reading the review schedules", query.lastError() };
    int skipped = 0;
    while (query.next()) {
        const WordSchedule schedule { { query.value(1).toDouble(), query.value(2).toDouble() },
            QDate::fromJulianDay(query.value(3).toLongLong()), QDate::fromJulianDay(query.value(4).toLongLong()),
            QDate::fromJulianDay(query.value(5).toLongLong()) };
        if (isValid(schedule))
            schedules.insert(query.value(0).toString(), schedule);
        else
            ++skipped;
    }
    if (query.lastError().isValid())
        return Failure { "reading the review schedules", query.lastError() };
    if (skipped > 0)
        qCWarning(lcReview) << "skipped" << skipped << "review schedules out of range";
    return std::nullopt;
}

struct FileReading {
    QHash<QString, WordSchedule> schedules;
    bool checked = false;
    std::optional<Failure> failure;
};

// On a worker, over a connection of its own that it closes; a file or table not made yet reads as no schedules.
FileReading readFile(const QString& file, const QString& account, const QString& lang)
{
    FileReading reading;
    if (!QFile::exists(file))
        return reading;
    const QString connection = uniqueConnection();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            reading.failure = checkFile(query);
            reading.checked = !reading.failure;
            if (reading.checked && db.tables().contains(u"schedule"_s))
                reading.failure = selectSchedules(db, account, lang, reading.schedules);
        } else
            reading.failure = Failure { "opening the review database", db.lastError() };
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return reading;
}

} // namespace

ReviewStore::ReviewStore(QString folder, int pageLimit)
    : m_folder(std::move(folder))
    , m_pageLimit(pageLimit)
    , m_connection(uniqueConnection())
{
}

ReviewStore::~ReviewStore()
{
    if (m_opened)
        QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool ReviewStore::takeLossNotice()
{
    return std::exchange(m_noticePending, false);
}

bool ReviewStore::open()
{
    if (m_opened || m_lost)
        return m_opened;
    if (!QDir().mkpath(m_folder)) {
        giveUp("making the review folder", QSqlError(m_folder, u"cannot be made"_s));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connection);
    db.setDatabaseName(QDir(m_folder).filePath(fileName()));
    if (!db.open()) {
        giveUp("opening the review database", db.lastError());
        return false;
    }
    m_opened = true;
    QSqlQuery query(db);
    // Write-ahead log without a sync per commit: a killed client loses nothing committed, and a commit is fast.
    QStringList setup { u"PRAGMA journal_mode=WAL"_s, u"PRAGMA synchronous=NORMAL"_s };
    if (m_pageLimit > 0)
        setup << u"PRAGMA max_page_count=%1"_s.arg(m_pageLimit);
    for (const QString& statement : setup) {
        if (!query.exec(statement)) {
            giveUp("setting up the review database", query.lastError());
            return false;
        }
    }
    if (const std::optional<Failure> failure = m_checked ? std::nullopt : checkFile(query)) {
        giveUp(failure->doing, failure->error, failure->corrupt);
        return false;
    }
    if (!query.exec(u"CREATE TABLE IF NOT EXISTS schedule (account TEXT NOT NULL, lang TEXT NOT NULL, "
                    "word TEXT NOT NULL, stability REAL NOT NULL, difficulty REAL NOT NULL, "
                    "first_review INTEGER NOT NULL, last_review INTEGER NOT NULL, due INTEGER NOT NULL, "
                    "PRIMARY KEY (account, lang, word)) WITHOUT ROWID"_s)) {
        giveUp("creating the review table", query.lastError());
        return false;
    }
    return true;
}

const QHash<QString, WordSchedule>& ReviewStore::schedules(const QString& account, const QString& lang)
{
    const Key key { accountKey(account), lang };
    auto found = m_schedules.find(key);
    if (found == m_schedules.end())
        found = m_schedules.insert(key, read(key));
    return *found;
}

QCoro::Task<> ReviewStore::load(QString account, QString lang)
{
    const Key key { accountKey(account), lang };
    if (m_schedules.contains(key) || m_lost)
        co_return;
    const std::weak_ptr<bool> lifetime = m_lifetime;
    FileReading reading = co_await offThread(
        [file = QDir(m_folder).filePath(fileName()), key] { return readFile(file, key.account, key.lang); });
    // A save while the worker read has put the schedules in memory already, with the answer.
    if (lifetime.expired() || m_schedules.contains(key))
        co_return;
    if (reading.failure && !m_lost)
        giveUp(reading.failure->doing, reading.failure->error, reading.failure->corrupt);
    m_checked = m_checked || reading.checked;
    m_schedules.insert(key, std::move(reading.schedules));
}

QHash<QString, WordSchedule> ReviewStore::read(const Key& key)
{
    QHash<QString, WordSchedule> result;
    if (!open())
        return result;
    if (const std::optional<Failure> failure
        = selectSchedules(QSqlDatabase::database(m_connection, false), key.account, key.lang, result))
        giveUp(failure->doing, failure->error, failure->corrupt);
    return result;
}

void ReviewStore::save(const QString& account, const QString& lang, const QString& word, const WordSchedule& schedule)
{
    const Key key { accountKey(account), lang };
    if (!m_schedules.contains(key))
        m_schedules.insert(key, read(key));
    m_schedules[key].insert(word, schedule);
    if (open())
        write(key, word, schedule);
}

bool ReviewStore::write(const Key& key, const QString& word, const WordSchedule& schedule)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction()) {
        giveUp("starting a review write", db.lastError());
        return false;
    }
    QSqlQuery query(db);
    query.prepare(u"INSERT OR REPLACE INTO schedule (account, lang, word, stability, difficulty, first_review, "
                  "last_review, due) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s);
    for (const QVariant& value : { QVariant(key.account), QVariant(key.lang), QVariant(word),
             QVariant(schedule.memory.stability), QVariant(schedule.memory.difficulty),
             QVariant(schedule.firstReview.toJulianDay()), QVariant(schedule.lastReview.toJulianDay()),
             QVariant(schedule.due.toJulianDay()) })
        query.addBindValue(value);
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        db.rollback();
        giveUp("writing a review", error);
        return false;
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        giveUp("committing a review", error);
        return false;
    }
    return true;
}

void ReviewStore::giveUp(const char* doing, const QSqlError& error, bool corrupt)
{
    corrupt = corrupt || isCorruption(error);
    qCWarning(lcReview).noquote() << doing << "failed:" << error.text()
                                  << "- the review schedules are kept in memory until the client exits";
    if (m_opened) {
        QSqlDatabase::database(m_connection, false).close();
        m_opened = false;
    }
    if (corrupt)
        moveAside();
    m_lost = true;
    m_noticePending = true;
}

void ReviewStore::moveAside()
{
    const QString file = QDir(m_folder).filePath(fileName());
    const QString suffix = u".corrupt-"_s + QDateTime::currentDateTimeUtc().toString(u"yyyyMMddHHmmsszzz"_s);
    // The log and shared-memory files go with it: they belong to the damaged file only.
    for (const QString& part : { file, file + u"-wal"_s, file + u"-shm"_s }) {
        if (QFile::exists(part) && !QFile::rename(part, part + suffix))
            qCWarning(lcReview) << "the damaged review file" << part << "could not be moved aside";
    }
    qCWarning(lcReview) << "the damaged review file was moved aside with the suffix" << suffix;
}
