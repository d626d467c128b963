#include "review_bloc.h"

#include "base/service_registry.h"
#include "data/review_deck.h"
#include "data/review_queue.h"
#include "data/service_errors.h"
#include "data/stories_repo.h"
#include "data/user_repo.h"

using namespace Qt::StringLiterals;

namespace {

QString dayText(QDate today, QDate day)
{
    const qint64 days = today.daysTo(day);
    return days == 1 ? u"завтра"_s : u"через "_s + intervalText(int(days));
}

} // namespace

ReviewState ReviewState::copyWith(Changes changes) const
{
    return { changes.kind.value_or(kind), langCode, changes.headword ? std::move(*changes.headword) : headword,
        changes.translations ? std::move(*changes.translations) : translations,
        changes.example ? std::move(*changes.example) : example,
        changes.exampleTranslation ? std::move(*changes.exampleTranslation) : exampleTranslation,
        changes.isAnswerShown.value_or(isAnswerShown), changes.intervals ? std::move(*changes.intervals) : intervals,
        changes.remaining.value_or(remaining), changes.nextReview ? std::move(*changes.nextReview) : nextReview };
}

ReviewBloc::ReviewBloc(QObject* parent)
    : ReviewBloc(containerDI().get<StoriesRepository>(), containerDI().get<UserRepository>(),
        containerDI().get<ReviewDeck>(), parent)
{
}

ReviewBloc::ReviewBloc(StoriesRepository& stories, UserRepository& user, ReviewDeck& deck, QObject* parent)
    : Bloc(ReviewState { .langCode = user.currentLangCode() }, parent)
    , m_stories(stories)
    , m_user(user)
    , m_deck(deck)
{
}

void ReviewBloc::add(ReviewEvent event)
{
    if (std::holds_alternative<ReviewLoadEvent>(event))
        run(loadWords());
    else if (std::holds_alternative<ReviewShowAnswerEvent>(event)) {
        if (state().kind == ReviewKind::Reviewing && !state().isAnswerShown)
            emitState(state().copyWith({ .isAnswerShown = true }));
    } else
        takeAnswer(std::get<ReviewAnswerEvent>(event).grade);
}

void ReviewBloc::answer(int grade)
{
    if (grade >= 1 && grade <= 4)
        add(ReviewAnswerEvent { static_cast<ReviewGrade>(grade) });
}

QCoro::Task<> ReviewBloc::loadWords()
{
    m_account = m_user.userEmail();
    emitState(state().copyWith({ .kind = ReviewKind::Loading }));
    // Opened from the words list, the schedules are in memory already.
    co_await alive(m_deck.prepare(m_account, state().langCode));
    QList<LookedUpWord> words;
    try {
        words = co_await alive(m_stories.getWords(state().langCode, QString()));
    } catch (const std::exception& error) {
        logFailure("fetching the words to review", error);
        emitState(state().copyWith({ .kind = ReviewKind::LoadFailed }));
        co_return;
    }
    m_queue = co_await alive(m_deck.queue(m_account, state().langCode, words));
    m_words = std::move(words);
    showNext();
    reportLoss();
}

void ReviewBloc::takeAnswer(ReviewGrade grade)
{
    if (state().kind != ReviewKind::Reviewing || !state().isAnswerShown || m_queue.isEmpty())
        return;
    m_deck.answer(m_account, state().langCode, m_queue.takeFirst().word, grade);
    showNext();
    reportLoss();
}

void ReviewBloc::showNext()
{
    if (m_words.isEmpty()) {
        emitState(state().copyWith({ .kind = ReviewKind::NoWords, .remaining = 0 }));
        return;
    }
    if (m_queue.isEmpty()) {
        const std::optional<QDate> next = m_deck.nextReviewDay(m_account, state().langCode, m_words);
        emitState(state().copyWith({ .kind = ReviewKind::Finished,
            .remaining = 0,
            .nextReview = next ? dayText(m_deck.today(), *next) : QString() }));
        return;
    }
    const LookedUpWord& word = m_queue.first();
    QStringList intervals;
    for (const ReviewOutcome& outcome : m_deck.outcomes(m_account, state().langCode, word.word))
        intervals.append(intervalText(outcome.intervalDays));
    const WordExample example = word.leadingExample();
    emitState(state().copyWith({ .kind = ReviewKind::Reviewing,
        .headword = word.findWord(),
        .translations = word.translations,
        .example = example.text,
        .exampleTranslation = example.translation,
        .isAnswerShown = false,
        .intervals = intervals,
        .remaining = int(m_queue.size()) }));
}

void ReviewBloc::reportLoss()
{
    if (m_deck.takeLossNotice())
        Q_EMIT failed(u"Повторения не сохранятся после закрытия приложения: база повторений недоступна"_s);
}
