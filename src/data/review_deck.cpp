#include "review_deck.h"

#include "base/off_thread.h"
#include "review_queue.h"

ReviewDeck::ReviewDeck(ReviewStore& store, const Clock& clock, ReviewSettings settings)
    : m_store(store)
    , m_clock(clock)
    , m_settings(settings)
{
}

QCoro::Task<QList<LookedUpWord>> ReviewDeck::queue(
    const QString& account, const QString& lang, QList<LookedUpWord> words) const
{
    // The store's database belongs to this thread: the schedules are taken here, a copy the worker only reads.
    return offThread([words = std::move(words), schedules = m_store.schedules(account, lang), day = today(),
                         limit = m_settings.newWordsPerDay] { return reviewQueue(words, schedules, day, limit); });
}

std::optional<QDate> ReviewDeck::nextReviewDay(
    const QString& account, const QString& lang, const QList<LookedUpWord>& words) const
{
    return ::nextReviewDay(words, m_store.schedules(account, lang), today());
}

std::array<ReviewOutcome, 4> ReviewDeck::outcomes(
    const QString& account, const QString& lang, const QString& word) const
{
    const auto& schedules = m_store.schedules(account, lang);
    const auto found = schedules.constFind(word);
    if (found == schedules.constEnd())
        return m_scheduler.outcomes(std::nullopt, 0);
    return m_scheduler.outcomes(found->memory, int(found->lastReview.daysTo(today())));
}

void ReviewDeck::answer(const QString& account, const QString& lang, const QString& word, ReviewGrade grade)
{
    const auto& schedules = m_store.schedules(account, lang);
    const auto found = schedules.constFind(word);
    const QDate day = today();
    const QDate firstReview = found == schedules.constEnd() ? day : std::min(found->firstReview, day);
    const ReviewOutcome outcome = outcomes(account, lang, word)[size_t(grade) - 1];
    m_store.save(account, lang, word, { outcome.memory, firstReview, day, day.addDays(outcome.intervalDays) });
}
