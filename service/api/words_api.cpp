/*
 * Lists, removes and adds a user's collected words. List and remove run straight through: caller,
 * language, store. Adding takes two steps: addEntry has a worker parse the body with readEntry,
 * then collect runs on this object's thread to check the caller and the limits and to write to the
 * store. A malformed body is therefore answered with 400 before the key is looked at.
 */
#include "words_api.h"

#include "domain/accounts.h"
#include "failure_reply.h"
#include "http/api_errors.h"
#include "request_checks.h"
#include "storage/word_store.h"
#include "wire_format.h"

using namespace Qt::StringLiterals;

WordsApi::WordsApi(Accounts& accounts, WordStore& words)
    : m_accounts(accounts)
    , m_words(words)
{
}

void WordsApi::addRoutes(Router& router)
{
    // The first placeholder is a language code, which each handler checks with pathLanguage; in
    // the DELETE route the second is the word.
    router.add("GET", u"/api/stories/{}/words", [this](const ApiRequest& request) { return list(request); });
    router.add("DELETE", u"/api/stories/{}/words/{}", [this](const ApiRequest& request) { return remove(request); });
    router.addDeferred("POST", u"/api/stories/{}/words/add",
        [this](const ApiRequest& request, const PendingReply& reply) { addEntry(request, reply); });
}

HttpReply WordsApi::list(const ApiRequest& request)
{
    const UserRecord user = m_accounts.requireCaller(request.authKey);
    const QString& lang = request.argument(0);
    checks::pathLanguage(lang);
    QJsonArray words;
    // Without a storyId in the query the filter is empty and the list is not narrowed to a story.
    for (const CollectedWord& word : m_words.words(user.id, lang, request.query.value(u"storyId"_s)))
        words.append(WireFormat::lookedUpWord(word));
    return HttpReply::result(words);
}

HttpReply WordsApi::remove(const ApiRequest& request)
{
    const UserRecord user = m_accounts.requireCaller(request.authKey);
    checks::pathLanguage(request.argument(0));
    if (!m_words.remove(user.id, request.argument(0), request.argument(1)))
        throw HttpError(404);
    return HttpReply::result(true);
}

std::optional<WordsApi::Entry> WordsApi::readEntry(const QByteArray& body)
{
    // Every member of the entry is checked; its meaning and part of speech are not kept.
    try {
        const JsonBody json = JsonBody::parse(body);
        Entry entry;
        // " Haus " and "haus" become the same word. A blank one becomes empty and is left for
        // collect to refuse.
        entry.word.word = json.string("word"_L1).trimmed().toLower();
        // Called for the exception alone: without these two calls an entry with a malformed
        // meaning or part of speech would be accepted.
        json.string("meaning"_L1);
        json.string("partOfSpeech"_L1);
        entry.translation = json.string("translation"_L1);
        // All are checked, but one over the cap is enough to refuse the entry: thousands kept would be freed on the
        // event loop.
        for (const JsonBody& example : json.objects("examples"_L1)) {
            // Built before the size test so that the members of examples past the cap are checked
            // as well.
            WordExampleRecord record { std::nullopt, example.string("text"_L1), example.string("translation"_L1) };
            // The <= lets the list grow to one over the cap. With a cap of 3, the fourth example
            // is kept and the fifth dropped, so collect still sees 4 > 3 and refuses. With < the
            // excess would be cut off silently.
            if (entry.word.examples.size() <= WordStore::mostExamplesPerWord)
                entry.word.examples.append(std::move(record));
        }
        return entry;
    } catch (const HttpError&) {
        // Only a malformed body becomes an empty result. Another exception travels through the
        // future and is thrown again by result() in addEntry.
        return std::nullopt;
    }
}

// The body, key and language are copied into the lambdas, as the work goes on after this handler
// has returned.
void WordsApi::addEntry(const ApiRequest& request, const PendingReply& reply)
{
    // A body within the limit may hold thousands of examples: it is read off the event loop.
    m_background.run([body = request.body] { return readEntry(body); },
        [this, reply, authKey = request.authKey, lang = request.argument(0)](
            const QFuture<std::optional<Entry>>& read) {
            try {
                if (!read.result())
                    throw HttpError(400);
                reply.send(collect(*read.result(), authKey, lang));
            } catch (...) {
                reply.send(replyToFailure(std::current_exception()));
            }
        });
}

HttpReply WordsApi::collect(Entry entry, const QByteArray& authKey, const QString& lang)
{
    // Refers to the by-value parameter, so the translation added below changes only this call's
    // copy.
    CollectedWord& word = entry.word;
    const UserRecord user = m_accounts.requireCaller(authKey);
    checks::pathLanguage(lang);
    if (word.word.isEmpty())
        throw HttpError(400);
    // Refused before any of them is looked up.
    if (word.examples.size() > WordStore::mostExamplesPerWord)
        throw tooManyExamples();
    checks::notLongerThan(word.word, checks::longestWord, u"Слово слишком длинное"_s);
    checks::notLongerThan(entry.translation, checks::longestSentence, u"Перевод слишком длинный"_s);
    for (const WordExampleRecord& example : std::as_const(word.examples)) {
        checks::notLongerThan(example.text, checks::longestSentence, u"Пример слишком длинный"_s);
        checks::notLongerThan(example.translation, checks::longestSentence, u"Перевод примера слишком длинный"_s);
    }
    // A translation is optional: an empty one leaves the list empty instead of adding a blank item
    // to it.
    if (!entry.translation.isEmpty())
        word.translations.append(entry.translation);
    // TooManyExamples is still possible after the count above, as the word may already hold
    // examples from before. There is no default case, so a new outcome needs its own case here, or
    // it would be answered as success.
    switch (m_words.collect(user.id, lang, word)) {
    case WordStore::Collected::Done:
        break;
    case WordStore::Collected::TooManyWords:
        throw tooManyWords();
    case WordStore::Collected::TooManyExamples:
        throw tooManyExamples();
    }
    return HttpReply::result(true);
}

// Returns the refusal instead of throwing it, so the throw stays visible at the call, here and in
// ToolsApi::translate.
Refusal WordsApi::tooManyWords()
{
    return Refusal(400,
        u"Собрано слишком много слов: не больше %1 на язык. Удалите ненужные."_s.arg(WordStore::mostWordsPerLanguage));
}

Refusal WordsApi::tooManyExamples()
{
    return Refusal(400, u"Слишком много примеров: у слова их может быть не больше %1."_s.arg(WordStore::mostExamplesPerWord));
}
