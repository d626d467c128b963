#pragma once

#include "storage/title_store.h"

// The titles of coming public stories: a list drawn from the content's pool of titles, which generating a public
// story uses up from the front and which administrators can draw anew.
class StoryTitles {
public:
    StoryTitles(TitleStore& store, QList<StoryTitle> pool);

    static constexpr qsizetype listLength = 8;

    QList<StoryTitle> all() const;
    // Replaces the list with titles drawn at random from the pool.
    QList<StoryTitle> recreate();
    // Takes the first title off the list, drawing a new list first when it is empty.
    StoryTitle takeNext();

private:
    TitleStore& m_store;
    QList<StoryTitle> m_pool;
};
