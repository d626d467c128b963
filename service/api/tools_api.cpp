/*
 * Serves the four paid POST routes, with every collaborator reached through the references in
 * m_parts. Each handler reads its JSON, has callerOf identify the caller and check the feature,
 * then checks language and lengths, and only after that touches coins. Word translation and
 * dictionary return their reply directly and do their work inside the charging transaction. Speech
 * and correction finish in a callback that answers through a PendingReply, so there exceptions
 * must be turned into replies by hand.
 */
#include "tools_api.h"

#include "base/public_address.h"
#include "domain/accounts.h"
#include "domain/billing.h"
#include "domain/catalogue.h"
#include "domain/language_tools.h"
#include "domain/speech_synthesizer.h"
#include "failure_reply.h"
#include "http/api_errors.h"
#include "request_checks.h"
#include "storage/database.h"
#include "storage/story_store.h"
#include "storage/word_store.h"
#include "wire_format.h"
#include "words_api.h"

using namespace Qt::StringLiterals;

ToolsApi::ToolsApi(Parts parts)
    : m_parts(parts)
{
}

void ToolsApi::addRoutes(Router& router)
{
    // A handler that returns its reply goes in with add, one that answers through a PendingReply
    // with addDeferred. The lambdas hold this, so the object must outlive the router's use of
    // them.
    router.add("POST", u"/api/translate/word", [this](const ApiRequest& request) { return translate(request); });
    router.addDeferred("POST", u"/api/tts/synthesize",
        [this](const ApiRequest& request, const PendingReply& reply) { synthesize(request, reply); });
    router.addDeferred("POST", u"/api/translate/correct",
        [this](const ApiRequest& request, const PendingReply& reply) { correct(request, reply); });
    router.add("POST", u"/api/translate/dictionary", [this](const ApiRequest& request) { return lookUp(request); });
}

qint64 ToolsApi::callerOf(const ApiRequest& request, QStringView feature) const
{
    // The key comes before the feature: a request with a bad key fails on the key even when the
    // feature is switched off.
    const qint64 userId = m_parts.accounts.requireCaller(request.authKey).id;
    m_parts.billing.requireEnabled(feature);
    return userId;
}

QString ToolsApi::storyTranslation(qint64 userId, const QString& storyId, const QString& line) const
{
    // An empty id skips the store. A story the caller may not see gives the same empty text as one
    // that does not exist.
    const std::optional<StoryRecord> story = storyId.isEmpty() ? std::nullopt : m_parts.stories.find(storyId);
    return story && story->isVisibleTo(userId) ? story->translationOf(line) : QString();
}

HttpReply ToolsApi::translate(const ApiRequest& request)
{
    const JsonBody body = request.json();
    const QString word = body.string("word"_L1);
    const QString lang = body.string("langCode"_L1);
    // One trimmed value serves the story lookup, the translator and the stored example. A sentence
    // of spaces becomes empty here and so adds no example below.
    const QString sentence = body.string("sentence"_L1).trimmed();
    const QString storyId = body.string("storyId"_L1);
    const qint64 userId = callerOf(request, features::wordLookup);
    checks::bodyLanguage(lang);
    // The limit applies to the word as sent, before keyOf reduces it.
    checks::notLongerThan(word, checks::longestWord, u"Слово слишком длинное"_s);
    checks::notLongerThan(sentence, checks::longestSentence, u"Предложение слишком длинное"_s);
    // The key, not the raw word, is what gets translated and stored. A word that is not empty may
    // still have an empty key, so the check is on the key.
    const QString cleanWord = Glossary::keyOf(word);
    if (cleanWord.isEmpty())
        throw Refusal(400, u"Не указано слово для перевода."_s);

    // The charge comes first: when it throws, nothing is translated or collected.
    const WordTranslation translation = m_parts.database.inTransaction([&] {
        m_parts.billing.charge(userId, features::wordLookup);
        WordTranslation translated
            = m_parts.tools.translate(lang, cleanWord, sentence, storyTranslation(userId, storyId, sentence));
        CollectedWord collected;
        collected.word = cleanWord;
        collected.translations = translated.wordTranslations;
        collected.infinitive = translated.infinitive;
        collected.singleForm = translated.singleForm;
        if (!sentence.isEmpty()) {
            collected.examples.append({ storyId.isEmpty() ? std::nullopt : std::optional(storyId), sentence,
                translated.sentenceTranslation });
        }
        WordStore::Collected kept = m_parts.words.collect(userId, lang, collected);
        if (kept == WordStore::Collected::TooManyExamples) {
            // The word keeps the examples it has; it is still translated.
            collected.examples.clear();
            // With no examples left to add, only the word limit can still stop this second call,
            // so the check after it serves both attempts.
            kept = m_parts.words.collect(userId, lang, collected);
        }
        // Thrown inside the transaction so that the charge is undone with it; after the lambda had
        // returned, the caller would have paid for a refused word.
        if (kept == WordStore::Collected::TooManyWords)
            throw WordsApi::tooManyWords();
        return translated;
    });
    return HttpReply::result(WireFormat::translation(translation));
}

void ToolsApi::synthesize(const ApiRequest& request, const PendingReply& reply)
{
    const JsonBody body = request.json();
    const QString lang = body.string("lang"_L1);
    const QString text = body.string("text"_L1);
    const qint64 userId = callerOf(request, features::audio);
    checks::bodyLanguage(lang);
    // Unlike the word in translate, the text is measured after cleaning, so the limit applies to
    // what is spoken.
    const QString cleanText = checks::nonEmpty(text, u"Нет текста для озвучки."_s);
    checks::notLongerThan(cleanText, SpeechSynthesizer::longestText, u"Текст для озвучки слишком длинный"_s);
    // Paid before espeak-ng starts, so that one coin starts one process; given back when no speech comes of it.
    m_parts.database.inTransaction([&] { m_parts.billing.charge(userId, features::audio); });
    // The return value only says whether the job was taken; the speech itself arrives in the
    // callback. The callback copies reply and userId because this call's locals are gone once it
    // returns.
    const bool accepted = m_parts.speech.synthesize(
        lang, cleanText, userId, [this, reply, userId](const SpeechSynthesizer::Speech& speech) {
            // speechMade reports a failure by throwing, and the catch turns that into the reply
            // the client is waiting for.
            try {
                reply.send(speechMade(userId, speech));
            } catch (...) {
                reply.send(replyToFailure(std::current_exception()));
            }
        });
    if (!accepted) {
        // The charge was committed in its own transaction above, so the throw below would not undo
        // it.
        m_parts.billing.refund(userId, features::audio);
        throw Refusal(429, u"Дождитесь окончания прошлой озвучки."_s);
    }
}

HttpReply ToolsApi::speechMade(qint64 userId, const SpeechSynthesizer::Speech& speech)
{
    // Only a kept file is served: a failure leaves none and gives the price back.
    if (!m_parts.speech.keep(speech)) {
        m_parts.billing.refund(userId, features::audio);
        throw Refusal(500, u"Не удалось озвучить текст. Попробуйте ещё раз позже."_s);
    }
    return HttpReply::result(QJsonObject { { u"audioUrl"_s, m_parts.address.audioUrl(speech.fileName) } });
}

void ToolsApi::correct(const ApiRequest& request, const PendingReply& reply)
{
    const JsonBody body = request.json();
    const QString text = body.string("text"_L1);
    const QString lang = body.string("langCode"_L1);
    const qint64 userId = callerOf(request, features::correction);
    checks::bodyLanguage(lang);
    const QString cleanText = checks::nonEmpty(text, u"Нет текста для проверки."_s);
    checks::notLongerThan(cleanText, checks::longestTextToCorrect, u"Текст для проверки слишком длинный"_s);
    // This only spares the worker a text the caller cannot pay for. It takes nothing, and the
    // balance may change while the worker runs, so the charge in the callback decides.
    m_parts.billing.requireBalance(userId, features::correction);
    // The longest text takes some 0.1 s to correct in a debug build, too long to hold up every other request. The
    // worker has its own share of the glossaries.
    m_background.run([tools = m_parts.tools, lang, cleanText] { return tools.correct(lang, cleanText); },
        [this, reply, userId](const QFuture<TextCorrection>& corrected) {
            try {
                // An exception from the worker comes out here, before the charge, so a failed
                // correction costs nothing. If the coins were spent meanwhile, the charge throws
                // and the correction is not sent.
                const TextCorrection correction = corrected.result();
                m_parts.database.inTransaction([&] { m_parts.billing.charge(userId, features::correction); });
                reply.send(HttpReply::result(WireFormat::correction(correction)));
            } catch (...) {
                reply.send(replyToFailure(std::current_exception()));
            }
        });
}

HttpReply ToolsApi::lookUp(const ApiRequest& request)
{
    const JsonBody body = request.json();
    const QString word = body.string("word"_L1);
    const QString lang = body.string("langCode"_L1);
    const qint64 userId = callerOf(request, features::dictionary);
    checks::bodyLanguage(lang);
    const QString cleanWord = checks::nonEmpty(word, u"Не указано слово для поиска."_s);
    checks::notLongerThan(cleanWord, checks::longestWord, u"Слово слишком длинное"_s);
    // An empty list is an ordinary result: it is charged and answered as an empty array. The JSON
    // is built after the transaction has ended.
    const QList<DictionaryEntry> entries = m_parts.database.inTransaction([&] {
        m_parts.billing.charge(userId, features::dictionary);
        return m_parts.tools.lookUp(lang, cleanWord);
    });
    QJsonArray result;
    for (const DictionaryEntry& entry : entries)
        result.append(WireFormat::dictionaryEntry(entry));
    return HttpReply::result(result);
}
