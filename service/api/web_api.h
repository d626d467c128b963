#pragma once

#include "http/router.h"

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
    HttpReply sharePage(const ApiRequest& request);
    HttpReply cover(const ApiRequest& request);
    HttpReply avatar(const ApiRequest& request);
    HttpReply audio(const ApiRequest& request);

    const StoryStore& m_stories;
    const UserStore& m_users;
    const SpeechSynthesizer& m_speech;
};
