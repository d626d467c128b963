#pragma once

#include "http/router.h"

class Accounts;
class Billing;
class Database;
class LanguageTools;
class PublicAddress;
class SpeechSynthesizer;
class WordStore;

// The paid language tools: word translation (which also collects the word), speech, correction and dictionary.
// Each charges its feature's price in one transaction with its work: a failure takes no coins and a refusal
// changes nothing.
class ToolsApi {
public:
    struct Parts {
        Database& database;
        WordStore& words;
        Accounts& accounts;
        Billing& billing;
        const LanguageTools& tools;
        const SpeechSynthesizer& speech;
        const PublicAddress& address;
    };

    explicit ToolsApi(Parts parts);

    void addRoutes(Router& router);

private:
    HttpReply translate(const ApiRequest& request);
    HttpReply synthesize(const ApiRequest& request);
    HttpReply correct(const ApiRequest& request);
    HttpReply lookUp(const ApiRequest& request);
    // The caller, after checking that the feature is on.
    qint64 callerOf(const ApiRequest& request, QStringView feature) const;

    Parts m_parts;
};
