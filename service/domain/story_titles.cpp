/*
 * Keeps the current list in the store and the pool in memory; a draw shuffles a copy, so the pool
 * stays whole for later draws.
 */
#include "story_titles.h"

#include <QRandomGenerator>

#include <algorithm>

StoryTitles::StoryTitles(TitleStore& store, QList<StoryTitle> pool)
    : m_store(store)
    , m_pool(std::move(pool))
{
}

QList<StoryTitle> StoryTitles::all() const
{
    return m_store.all();
}

QList<StoryTitle> StoryTitles::recreate()
{
    QList<StoryTitle> drawn = m_pool;
    std::shuffle(drawn.begin(), drawn.end(), *QRandomGenerator::global());
    // A small pool gives a shorter list: 5 titles give 5, 20 give 8.
    drawn.resize(std::min(listLength, drawn.size()));
    m_store.replaceAll(drawn);
    return drawn;
}

StoryTitle StoryTitles::takeNext()
{
    if (std::optional<StoryTitle> next = m_store.takeFirst())
        return *next;
    recreate();
    return *m_store.takeFirst();
}
