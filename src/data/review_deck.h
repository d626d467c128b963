#pragma once

#include "base/clock.h"
#include "data/fsrs_scheduler.h"
#include "data/models/looked_up_word.h"
#include "data/review_settings.h"
#include "data/review_store.h"

#include <QCoroTask>

#include <array>
#include <optional>

// One account's review of its words in one language, on the clock's day: what is left to review, what each answer
// would give, and the answers' writing.
class ReviewDeck {
public:
    ReviewDeck(ReviewStore& store, const Clock& clock, ReviewSettings settings);

    QDate today() const { return m_clock.today(); }
    // Has the schedules read from the file on a worker, unless they are in memory already; the calls below then
    // never read the file on the caller's thread.
    QCoro::Task<> prepare(const QString& account, const QString& lang) const { return m_store.load(account, lang); }
    // Today's queue of `words`, made on a worker from the schedules as they are now.
    QCoro::Task<QList<LookedUpWord>> queue(
        const QString& account, const QString& lang, QList<LookedUpWord> words) const;
    std::optional<QDate> nextReviewDay(
        const QString& account, const QString& lang, const QList<LookedUpWord>& words) const;
    // Indexed by grade - 1.
    std::array<ReviewOutcome, 4> outcomes(const QString& account, const QString& lang, const QString& word) const;
    void answer(const QString& account, const QString& lang, const QString& word, ReviewGrade grade);

    // True once after the schedules' file was given up: the user is told.
    bool takeLossNotice() { return m_store.takeLossNotice(); }

private:
    ReviewStore& m_store;
    const Clock& m_clock;
    ReviewSettings m_settings;
    FsrsScheduler m_scheduler;
};
