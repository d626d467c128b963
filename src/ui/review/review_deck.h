#pragma once

#include "base/clock.h"
#include "data/fsrs_scheduler.h"
#include "data/models/looked_up_word.h"
#include "data/review_settings.h"
#include "data/review_store.h"

#include <array>
#include <optional>

// One account's review of its words in one language, on the clock's day: what is left to review, what each answer
// would give, and the answers' writing.
class ReviewDeck {
public:
    ReviewDeck(ReviewStore& store, const Clock& clock, ReviewSettings settings);

    QDate today() const { return m_clock.today(); }
    QList<LookedUpWord> queue(const QString& account, const QString& lang, const QList<LookedUpWord>& words) const;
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
