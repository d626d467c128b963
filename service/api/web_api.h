#pragma once

#include "http/router.h"
#include "picture_cache.h"

class SpeechSynthesizer;
class StoryStore;
class UserStore;

// What browsers and players fetch: the share page of a public story, covers, avatars and audio.
class WebApi {
public:
    WebApi(const StoryStore& stories, const UserStore& users, const SpeechSynthesizer& speech);

    void addRoutes(Router& router);

    // The link that opens a story in the application.
    static QString applicationLink(const QString& lang, const QString& storyId);

private:
    // Some 200 covers at about 150 KB each.
    static constexpr qsizetype mostPictureBytes = 32 * 1024 * 1024;

    HttpReply sharePage(const ApiRequest& request);
    void cover(const ApiRequest& request, const PendingReply& reply);
    void avatar(const ApiRequest& request, const PendingReply& reply);
    HttpReply audio(const ApiRequest& request);

    const StoryStore& m_stories;
    const UserStore& m_users;
    const SpeechSynthesizer& m_speech;
    PictureCache m_pictures { mostPictureBytes };
};
