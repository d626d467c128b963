#pragma once

#include "data/models/looked_up_word.h"
#include "data/review_store.h"

#include <QDate>
#include <QHash>
#include <QList>

#include <optional>

// The words to review on `today`: the scheduled ones due by then, most overdue first (ties in the list's order), then
// the new ones in the list's (collection) order, as many as the day still allows: newWordsPerDay less the words that
// were new until today.
QList<LookedUpWord> reviewQueue(const QList<LookedUpWord>& words, const QHash<QString, WordSchedule>& schedules,
    QDate today, int newWordsPerDay);

// The first day after `today` with something to review among `words`: the earliest due day, or tomorrow while new words
// wait; none when there is no word at all.
std::optional<QDate> nextReviewDay(
    const QList<LookedUpWord>& words, const QHash<QString, WordSchedule>& schedules, QDate today);

// An interval as the answer buttons show it: up to 30 days in days ("3 дн."); then in months of 30 days, rounded to
// the nearest, up to 12 ("2 мес."); from 365 days in years of 365 days, rounded to a tenth with the tenth dropped when
// it is zero ("1,5 г.", "2 г.").
QString intervalText(int days);
