/*
 * Converts dictionary entries from JSON and back, with the same member names in both directions so
 * that an entry can be returned to the service. An entry delegates its examples to
 * DictionaryExample both ways.
 */
#include "dictionary.h"

#include "wire_read.h"

using namespace Qt::StringLiterals;

DictionaryExample DictionaryExample::fromJson(const QJsonObject& json)
{
    DictionaryExample example;
    example.text = wire::string(json, "text"_L1);
    example.translation = wire::string(json, "translation"_L1);
    return example;
}

// The order of the add() calls is the order of the members in the text.
JsonObjectWriter DictionaryExample::toJson() const
{
    return JsonObjectWriter().add(u"text", text).add(u"translation", translation);
}

Dictionary Dictionary::fromJson(const QJsonObject& json)
{
    Dictionary entry;
    entry.word = wire::string(json, "word"_L1);
    entry.meaning = wire::string(json, "meaning"_L1);
    entry.partOfSpeech = wire::string(json, "partOfSpeech"_L1);
    entry.translation = wire::string(json, "translation"_L1);
    entry.examples = wire::list<DictionaryExample>(json, "examples"_L1);
    return entry;
}

JsonObjectWriter Dictionary::toJson() const
{
    // The examples become writers first, since a nested list is added as a whole; without examples
    // the member is still written, as an empty array.
    QList<JsonObjectWriter> exampleObjects;
    for (const DictionaryExample& example : examples)
        exampleObjects.append(example.toJson());
    return JsonObjectWriter()
        .add(u"word", word)
        .add(u"meaning", meaning)
        .add(u"partOfSpeech", partOfSpeech)
        .add(u"translation", translation)
        .add(u"examples", exampleObjects);
}
