#pragma once

#include "http/api_errors.h"
#include "http/router.h"

class Accounts;
class WordStore;

// Each user's collected words: the list (all, or a story's), removal, and adding a dictionary entry.
class WordsApi {
public:
    WordsApi(Accounts& accounts, WordStore& words);

    void addRoutes(Router& router);

    // The refusals of a word the user may not keep, shared with word translation.
    static Refusal tooManyWords();
    static Refusal tooManyExamples();

private:
    HttpReply list(const ApiRequest& request);
    HttpReply remove(const ApiRequest& request);
    HttpReply addEntry(const ApiRequest& request);

    Accounts& m_accounts;
    WordStore& m_words;
};
