#pragma once

#include "data/models/dictionary.h"
#include "data/models/looked_up_word.h"
#include "data/models/story.h"

#include <QCoroTask>

#include <optional>

class RemoteDataSource;

// The stories of the language last fetched, kept for the run, and the calls on stories and collected words.
class StoriesRepository {
public:
    StoriesRepository(RemoteDataSource& remote, QList<Story> cache);

    // A copy of the cache (implicitly shared until either side changes); fetched when the cache is empty or
    // fromCache is false.
    QCoro::Task<QList<Story>> getStories(QString lang, bool fromCache);
    // Always fetches (replacing the cache); none when no story has the id.
    QCoro::Task<std::optional<Story>> getStoryById(QString lang, QString id);
    QCoro::Task<> deleteStory(QString lang, QString id);
    QCoro::Task<> markAsRead(QString lang, QString id);
    QCoro::Task<> markAsUnRead(QString lang, QString id);
    // Both append the new story to the cache.
    QCoro::Task<Story> createStory(QString lang, qint64 level);
    QCoro::Task<Story> createPublicStory(QString lang, qint64 level);
    QCoro::Task<bool> isCreatePrivateInProgress();

    QCoro::Task<QList<LookedUpWord>> getWords(QString lang, QString storyId);
    QCoro::Task<> deleteWord(QString lang, QString word);
    QCoro::Task<> addWord(QString lang, Dictionary entry);

private:
    void setReadMark(const QString& id, bool isRead);

    RemoteDataSource& m_remote;
    QList<Story> m_cache;
};
