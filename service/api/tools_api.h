#pragma once

#include "base/background_work.h"
#include "domain/speech_synthesizer.h"
#include "http/router.h"

class Accounts;
class Billing;
class Database;
class LanguageTools;
class PublicAddress;
class StoryStore;
class WordStore;

// The paid language tools: word translation (which also collects the word), speech, correction and dictionary.
// Each charges its feature's price in one transaction with its work: a failure takes no coins and a refusal
// changes nothing. Correction is made first, off the event loop, and charged once made. Speech is paid before
// espeak-ng starts and given back when it fails; its file is kept only once made.
class ToolsApi {
public:
    struct Parts {
        Database& database;
        WordStore& words;
        const StoryStore& stories;
        Accounts& accounts;
        Billing& billing;
        const LanguageTools& tools;
        SpeechSynthesizer& speech;
        const PublicAddress& address;
    };

    explicit ToolsApi(Parts parts);

    void addRoutes(Router& router);

private:
    HttpReply translate(const ApiRequest& request);
    void synthesize(const ApiRequest& request, const PendingReply& reply);
    void correct(const ApiRequest& request, const PendingReply& reply);
    HttpReply lookUp(const ApiRequest& request);
    // The caller, after checking that the feature is on.
    qint64 callerOf(const ApiRequest& request, QStringView feature) const;
    // The translation of the line in the story the caller reads; empty when the line is not the story's.
    QString storyTranslation(qint64 userId, const QString& storyId, const QString& line) const;
    // Keeps the file of the speech made and answers its address.
    HttpReply speechMade(qint64 userId, const SpeechSynthesizer::Speech& speech);

    Parts m_parts;
    BackgroundWork m_background;
};
