#include "private_story_workshop.h"

#include "http/api_errors.h"

#include <QTimer>

using namespace Qt::StringLiterals;

PrivateStoryWorkshop::PrivateStoryWorkshop(std::chrono::milliseconds writingTime, QObject* parent)
    : QObject(parent)
    , m_writingTime(writingTime)
{
}

void PrivateStoryWorkshop::start(qint64 userId, std::function<void()> finish)
{
    if (isWriting(userId))
        throw Refusal(409, u"Ваша история уже создаётся. Дождитесь её."_s);
    m_writing.insert(userId);
    QTimer::singleShot(m_writingTime, this, [this, userId, finish = std::move(finish)] {
        m_writing.remove(userId);
        finish();
    });
}
