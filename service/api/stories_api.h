#pragma once

#include "domain/private_story_workshop.h"
#include "http/router.h"
#include "storage/word_store.h"

class Accounts;
class Billing;
class Database;
class PublicAddress;
class StoryStore;
class StoryTitles;
class StoryWriter;

// The stories: lists, read marks, removal by administrators, reading statistics, and the writing of personal and
// public stories.
class StoriesApi {
public:
    struct Parts {
        Database& database;
        StoryStore& stories;
        WordStore& words;
        StoryTitles& titles;
        const StoryWriter& writer;
        Accounts& accounts;
        Billing& billing;
        const PublicAddress& address;
    };

    StoriesApi(Parts parts, std::chrono::milliseconds privateStoryTime);

    void addRoutes(Router& router);

    // Collected words not yet used in a story that a personal story needs.
    static constexpr qsizetype wordsForPersonalStory = 6;

private:
    HttpReply list(const ApiRequest& request);
    HttpReply remove(const ApiRequest& request);
    HttpReply mark(const ApiRequest& request, bool isRead);
    HttpReply readingInfo(const ApiRequest& request);
    HttpReply privateInProgress(const ApiRequest& request);
    void createPrivate(const ApiRequest& request, const PendingReply& reply);
    HttpReply finishPrivate(qint64 userId, const QString& lang, qint64 level);
    HttpReply createPublic(const ApiRequest& request);
    QList<CollectedWord> newWordsOf(qint64 userId, const QString& lang) const;

    Parts m_parts;
    PrivateStoryWorkshop m_workshop; // last: pending writing is dropped before the parts go
};
