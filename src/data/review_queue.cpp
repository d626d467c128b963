#include "review_queue.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

QList<LookedUpWord> reviewQueue(const QList<LookedUpWord>& words, const QHash<QString, WordSchedule>& schedules,
    QDate today, int newWordsPerDay)
{
    struct Due {
        QDate day;
        qsizetype position;
    };
    QList<Due> due;
    QList<qsizetype> fresh;
    for (qsizetype position = 0; position < words.size(); ++position) {
        const auto found = schedules.constFind(words[position].word);
        if (found == schedules.constEnd())
            fresh.append(position);
        else if (found->due <= today)
            due.append({ found->due, position });
    }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.day < b.day; });

    const auto introducedToday = std::count_if(schedules.cbegin(), schedules.cend(),
        [today](const WordSchedule& schedule) { return schedule.firstReview == today; });
    const qsizetype newAllowed = std::clamp(qsizetype(newWordsPerDay) - qsizetype(introducedToday), qsizetype(0),
        fresh.size());

    QList<LookedUpWord> queue;
    queue.reserve(due.size() + newAllowed);
    for (const Due& entry : due)
        queue.append(words[entry.position]);
    for (qsizetype index = 0; index < newAllowed; ++index)
        queue.append(words[fresh[index]]);
    return queue;
}

std::optional<QDate> nextReviewDay(
    const QList<LookedUpWord>& words, const QHash<QString, WordSchedule>& schedules, QDate today)
{
    std::optional<QDate> next;
    for (const LookedUpWord& word : words) {
        const auto found = schedules.constFind(word.word);
        const QDate day = found == schedules.constEnd() ? today.addDays(1) : std::max(found->due, today.addDays(1));
        if (!next || day < *next)
            next = day;
    }
    return next;
}

QString intervalText(int days)
{
    if (days <= 30)
        return u"%1 дн."_s.arg(days);
    if (days < 365)
        return u"%1 мес."_s.arg(std::clamp(int(std::lround(days / 30.0)), 1, 12));
    const double years = std::round(days / 36.5) / 10;
    return u"%1 г."_s.arg(QLocale(QLocale::Russian).toString(years, 'g', 4));
}
