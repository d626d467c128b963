#pragma once

#include <QObject>
#include <QSet>

#include <chrono>
#include <functional>

// Times the writing of personal stories: one at a time per user, each taking a while as a real writer would.
// Pending work is dropped when the workshop is destroyed.
class PrivateStoryWorkshop : public QObject {
    Q_OBJECT
public:
    explicit PrivateStoryWorkshop(std::chrono::milliseconds writingTime, QObject* parent = nullptr);

    bool isWriting(qint64 userId) const { return m_writing.contains(userId); }
    // Throws DomainRefusal(Busy) while the user's previous story is being written.
    void requireIdle(qint64 userId) const;
    // Throws as requireIdle does; otherwise runs finish after the writing time, the user no longer counting as
    // writing by then.
    void start(qint64 userId, std::function<void()> finish);

private:
    std::chrono::milliseconds m_writingTime;
    QSet<qint64> m_writing;
};
