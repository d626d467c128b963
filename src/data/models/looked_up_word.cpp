#include "looked_up_word.h"

#include "wire_read.h"

using namespace Qt::StringLiterals;

WordExample WordExample::fromJson(const QJsonObject& json)
{
    WordExample example;
    example.storyId = wire::optionalString(json, "storyId"_L1);
    example.translation = wire::string(json, "translation"_L1);
    example.text = wire::string(json, "text"_L1);
    return example;
}

LookedUpWord LookedUpWord::fromJson(const QJsonObject& json)
{
    LookedUpWord word;
    word.word = wire::string(json, "word"_L1);
    word.translations = wire::strings(json, "translations"_L1);
    word.examples = wire::list<WordExample>(json, "examples"_L1);
    word.infinitive = wire::string(json, "infinitive"_L1);
    word.singleForm = wire::string(json, "singleForm"_L1);
    word.isUsedInStory = wire::boolean(json, "isUsedInStory"_L1);
    return word;
}

QString LookedUpWord::findWord() const
{
    if (!infinitive.isEmpty())
        return infinitive;
    if (!singleForm.isEmpty())
        return singleForm;
    return word;
}
