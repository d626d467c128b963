#include "stories_repo.h"

#include "remote_data_source.h"

StoriesRepository::StoriesRepository(RemoteDataSource& remote, QList<Story> cache)
    : m_remote(remote)
    , m_cache(std::move(cache))
{
}

QCoro::Task<QList<Story>> StoriesRepository::getStories(QString lang, bool fromCache)
{
    if (m_cache.isEmpty() || !fromCache)
        m_cache = co_await m_remote.getStories(lang);
    // An explicit copy: QCoro 0.8 moves from a non-const lvalue given to co_return.
    co_return QList<Story>(m_cache);
}

QCoro::Task<std::optional<Story>> StoriesRepository::getStoryById(QString lang, QString id)
{
    const QList<Story> stories = co_await getStories(lang, false);
    for (const Story& story : stories) {
        if (story.id == id)
            co_return story;
    }
    co_return std::nullopt;
}

QCoro::Task<> StoriesRepository::deleteStory(QString lang, QString id)
{
    co_await m_remote.deleteStory(lang, id);
    m_cache.removeIf([&id](const Story& story) { return story.id == id; });
}

QCoro::Task<> StoriesRepository::markAsRead(QString lang, QString id)
{
    co_await m_remote.markAsRead(lang, id);
    setReadMark(id, true);
}

QCoro::Task<> StoriesRepository::markAsUnRead(QString lang, QString id)
{
    co_await m_remote.markAsUnRead(lang, id);
    setReadMark(id, false);
}

QCoro::Task<Story> StoriesRepository::createStory(QString lang, qint64 level)
{
    const Story story = co_await m_remote.createPrivateStory(lang, level);
    m_cache.append(story);
    co_return story;
}

QCoro::Task<Story> StoriesRepository::createPublicStory(QString lang, qint64 level)
{
    const Story story = co_await m_remote.createPublicStory(lang, level);
    m_cache.append(story);
    co_return story;
}

QCoro::Task<bool> StoriesRepository::isCreatePrivateInProgress()
{
    co_return co_await m_remote.isCreatePrivateInProgress();
}

QCoro::Task<QList<LookedUpWord>> StoriesRepository::getWords(QString lang, QString storyId)
{
    co_return co_await m_remote.getWords(lang, storyId);
}

QCoro::Task<> StoriesRepository::deleteWord(QString lang, QString word)
{
    co_await m_remote.deleteWord(lang, word);
}

QCoro::Task<> StoriesRepository::addWord(QString lang, Dictionary entry)
{
    co_await m_remote.addWord(lang, entry);
}

void StoriesRepository::setReadMark(const QString& id, bool isRead)
{
    // Copies handed out keep what they showed: the list detaches on this write.
    for (Story& story : m_cache) {
        if (story.id == id)
            story = story.read(isRead);
    }
}
