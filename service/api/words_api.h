#pragma once

#include "http/api_errors.h"
#include "http/router.h"
#include "base/background_work.h"
#include "storage/word_store.h"

#include <optional>

class Accounts;

// Each user's collected words: the list (all, or a story's), removal, and adding a dictionary entry.
class WordsApi {
public:
    WordsApi(Accounts& accounts, WordStore& words);

    void addRoutes(Router& router);

    // The refusals of a word the user may not keep, shared with word translation.
    static Refusal tooManyWords();
    static Refusal tooManyExamples();

private:
    // A dictionary entry as the request gives it.
    struct Entry {
        CollectedWord word;
        QString translation;
    };

    HttpReply list(const ApiRequest& request);
    HttpReply remove(const ApiRequest& request);
    void addEntry(const ApiRequest& request, const PendingReply& reply);
    // Reads the entry on any thread; none when the body is malformed.
    static std::optional<Entry> readEntry(const QByteArray& body);
    HttpReply collect(Entry entry, const QByteArray& authKey, const QString& lang);

    Accounts& m_accounts;
    WordStore& m_words;
    BackgroundWork m_background;
};
