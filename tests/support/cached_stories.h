#pragma once

#include "data/stories_repo.h"
#include "support/await.h"
#include "support/fake_service.h"

// The stories a repository keeps for the next screen: what getStories hands out without asking the service; none
// when it had to ask (its cache was empty).
inline QList<Story> cachedStories(StoriesRepository& stories, const testsupport::FakeService& service, QString lang)
{
    const qsizetype asked = service.requests().size();
    try {
        QList<Story> kept = testsupport::await(stories.getStories(std::move(lang), true));
        if (service.requests().size() == asked)
            return kept;
    } catch (const std::exception&) {
    }
    return {};
}
