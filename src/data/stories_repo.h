#pragma once

#include "data/models/dictionary.h"
#include "data/models/looked_up_word.h"
#include "data/models/story.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class RemoteDataSource;

// A story list shared by reference: the repository's cache and the stories screen's state may be the same list.
using StoryList = std::shared_ptr<QList<Story>>;

// The stories of the language last fetched, kept for the run, and the calls on stories and collected words.
class StoriesRepository {
public:
    StoriesRepository(RemoteDataSource& remote, StoryList cache);

    // The cache itself (not a copy); fetched when it is empty or fromCache is false.
    QCoro::Task<StoryList> getStories(QString lang, bool fromCache);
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

    const StoryList& cache() const { return m_cache; }

private:
    void setReadMark(const QString& id, bool isRead);

    RemoteDataSource& m_remote;
    StoryList m_cache;
};
