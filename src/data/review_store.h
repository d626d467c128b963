#pragma once

#include "data/fsrs_scheduler.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QSqlError>
#include <QString>

#include <memory>

// A collected word's review schedule.
struct WordSchedule {
    MemoryState memory;
    QDate firstReview; // the day it stopped being new
    QDate lastReview;
    QDate due;
    friend bool operator==(const WordSchedule&, const WordSchedule&) = default;
};

// The review schedules of every account and language, keyed by the collected word's `word`, in a SQLite file.
// Each answer is written in a transaction of its own. A database that cannot be opened or written (unwritable folder,
// full disk, corrupt file) is given up for the rest of the run: the schedules live in memory, the failure is logged
// and reported once, and a corrupt file is moved aside, never written over.
class ReviewStore {
public:
    // folder: where the file lives, made when missing; pageLimit: when above 0, the most pages the file may hold
    // (a full disk, for tests).
    explicit ReviewStore(QString folder, int pageLimit = 0);
    ~ReviewStore();
    ReviewStore(const ReviewStore&) = delete;
    ReviewStore& operator=(const ReviewStore&) = delete;

    static QString fileName() { return QStringLiteral("review.sqlite"); }

    // account: the user's e-mail address (kept only as a hash); read from the file on first use, unless load() did.
    const QHash<QString, WordSchedule>& schedules(const QString& account, const QString& lang);
    // Reads the schedules from the file on a worker when they are not in memory yet, so that the window's thread
    // never waits for the file; a failure gives the file up as schedules() would.
    QCoro::Task<> load(QString account, QString lang);
    void save(const QString& account, const QString& lang, const QString& word, const WordSchedule& schedule);

    // False once the file has been given up.
    bool isPersistent() const { return !m_lost; }
    // True the first time it is asked after the file was given up, so that the user is told once.
    bool takeLossNotice();

private:
    struct Key {
        QString account;
        QString lang;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed) { return qHashMulti(seed, key.account, key.lang); }
    };

    bool open();
    QHash<QString, WordSchedule> read(const Key& key);
    bool write(const Key& key, const QString& word, const WordSchedule& schedule);
    void giveUp(const char* doing, const QSqlError& error, bool corrupt = false);
    void moveAside();

    QString m_folder;
    int m_pageLimit;
    QString m_connection;
    bool m_opened = false;
    bool m_checked = false; // the file passed its check on a worker: opening it again skips the check
    bool m_lost = false;
    bool m_noticePending = false;
    QHash<Key, QHash<QString, WordSchedule>> m_schedules;
    // Expires with the store: a load that resumes after it drops its reading.
    std::shared_ptr<bool> m_lifetime = std::make_shared<bool>();
};
