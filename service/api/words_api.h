#pragma once

#include "http/router.h"

class Accounts;
class WordStore;

// Each user's collected words: the list (all, or a story's), removal, and adding a dictionary entry.
class WordsApi {
public:
    WordsApi(Accounts& accounts, WordStore& words);

    void addRoutes(Router& router);

private:
    HttpReply list(const ApiRequest& request);
    HttpReply remove(const ApiRequest& request);
    HttpReply addEntry(const ApiRequest& request);

    Accounts& m_accounts;
    WordStore& m_words;
};
