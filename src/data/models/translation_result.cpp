/*
 * Turns the JSON of a translation into plain values. Each key read here is required, also the two
 * whose values are dropped, so an answer that lacks one throws FormatError.
 */
#include "translation_result.h"

#include "wire_read.h"

using namespace Qt::StringLiterals;

TranslationExample TranslationExample::fromJson(const QJsonObject& json)
{
    TranslationExample example;
    example.example = wire::string(json, "example"_L1);
    example.translation = wire::string(json, "translation"_L1);
    return example;
}

TranslationResult TranslationResult::fromJson(const QJsonObject& json)
{
    TranslationResult result;
    result.wordTranslations = wire::strings(json, "wordTranslations"_L1);
    wire::string(json, "partOfSpeech"_L1); // must be a string; not kept
    result.infinitive = wire::string(json, "infinitive"_L1);
    // An empty array is accepted, but one item that is not a string refuses the whole translation.
    result.infinitiveTranslations = wire::strings(json, "infinitiveTranslations"_L1);
    wire::string(json, "singleForm"_L1); // must be a string; not kept
    result.sentenceTranslaton = wire::string(json, "sentenceTranslaton"_L1);
    // A malformed example is skipped and logged, and the others stay.
    result.examples = wire::list<TranslationExample>(json, "examples"_L1);
    return result;
}
