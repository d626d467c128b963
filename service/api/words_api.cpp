#include "words_api.h"

#include "domain/accounts.h"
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
    router.add("GET", u"/api/stories/{}/words", [this](const ApiRequest& request) { return list(request); });
    router.add("DELETE", u"/api/stories/{}/words/{}", [this](const ApiRequest& request) { return remove(request); });
    router.add("POST", u"/api/stories/{}/words/add", [this](const ApiRequest& request) { return addEntry(request); });
}

HttpReply WordsApi::list(const ApiRequest& request)
{
    const UserRecord user = m_accounts.requireCaller(request.authKey);
    const QString& lang = request.argument(0);
    checks::pathLanguage(lang);
    QJsonArray words;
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

HttpReply WordsApi::addEntry(const ApiRequest& request)
{
    // Every member of the entry is checked; its meaning and part of speech are not kept.
    const JsonBody entry = request.json();
    CollectedWord word;
    word.word = entry.string("word"_L1).trimmed().toLower();
    entry.string("meaning"_L1);
    entry.string("partOfSpeech"_L1);
    const QString translation = entry.string("translation"_L1);
    for (const JsonBody& example : entry.objects("examples"_L1))
        word.examples.append({ std::nullopt, example.string("text"_L1), example.string("translation"_L1) });
    const UserRecord user = m_accounts.requireCaller(request.authKey);
    checks::pathLanguage(request.argument(0));
    if (word.word.isEmpty())
        throw HttpError(400);
    // Refused before any of them is looked up.
    if (word.examples.size() > WordStore::mostExamplesPerWord)
        throw tooManyExamples();
    checks::notLongerThan(word.word, checks::longestWord, u"Слово слишком длинное"_s);
    checks::notLongerThan(translation, checks::longestSentence, u"Перевод слишком длинный"_s);
    for (const WordExampleRecord& example : std::as_const(word.examples)) {
        checks::notLongerThan(example.text, checks::longestSentence, u"Пример слишком длинный"_s);
        checks::notLongerThan(example.translation, checks::longestSentence, u"Перевод примера слишком длинный"_s);
    }
    if (!translation.isEmpty())
        word.translations.append(translation);
    switch (m_words.collect(user.id, request.argument(0), word)) {
    case WordStore::Collected::Done:
        break;
    case WordStore::Collected::TooManyWords:
        throw tooManyWords();
    case WordStore::Collected::TooManyExamples:
        throw tooManyExamples();
    }
    return HttpReply::result(true);
}

Refusal WordsApi::tooManyWords()
{
    return Refusal(400,
        u"Собрано слишком много слов: не больше %1 на язык. Удалите ненужные."_s.arg(WordStore::mostWordsPerLanguage));
}

Refusal WordsApi::tooManyExamples()
{
    return Refusal(400, u"Слишком много примеров: у слова их может быть не больше %1."_s.arg(WordStore::mostExamplesPerWord));
}
