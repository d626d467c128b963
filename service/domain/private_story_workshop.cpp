/*
 * Keeps a set of the users whose story is under way and lets a single-shot timer clear each one.
 * The timer is bound to this object, so destruction cancels it.
 */
#include "private_story_workshop.h"

#include "domain_refusal.h"

#include <QTimer>

using namespace Qt::StringLiterals;

PrivateStoryWorkshop::PrivateStoryWorkshop(std::chrono::milliseconds writingTime, QObject* parent)
    : QObject(parent)
    , m_writingTime(writingTime)
{
}

void PrivateStoryWorkshop::requireIdle(qint64 userId) const
{
    if (isWriting(userId))
        throw DomainRefusal(DomainRefusal::Reason::Busy, u"Ваша история уже создаётся. Дождитесь её."_s);
}

void PrivateStoryWorkshop::start(qint64 userId, std::function<void()> finish)
{
    requireIdle(userId);
    m_writing.insert(userId);
    QTimer::singleShot(m_writingTime, this, [this, userId, finish = std::move(finish)] {
        // Cleared first, so that finish may start the user's next story.
        m_writing.remove(userId);
        finish();
    });
}
