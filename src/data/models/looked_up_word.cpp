/*
 * Reads collected words from JSON and chooses what represents them: a headword and a leading
 * example. An example counts as coming from a story when its storyId holds a value, and both the
 * choice of the leading example and the sorting rest on that test.
 */
#include "looked_up_word.h"

#include "wire_read.h"

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

WordExample WordExample::fromJson(const QJsonObject& json)
{
    WordExample example;
    // Kept optional so that a missing id stays distinct from an empty one, which would count as a
    // story.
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

WordExample LookedUpWord::leadingExample() const
{
    const auto fromStory = std::find_if(
        examples.cbegin(), examples.cend(), [](const WordExample& example) { return example.storyId.has_value(); });
    // value(0) returns a default-constructed example for an empty list, where at(0) would be out
    // of range.
    return fromStory != examples.cend() ? *fromStory : examples.value(0);
}

// Changes the words in place and keeps the order within both groups: examples A, S1, B, S2, with
// S1 and S2 from stories, become S1, S2, A, B. leadingExample() gives the same example before and
// after.
void sortExamplesFromStoriesFirst(QList<LookedUpWord>& words)
{
    // Copied in two passes rather than partitioned in place: g++ 12 takes the swaps of std::stable_partition's
    // buffer for reads of uninitialised strings (a false warning at -O2).
    const auto fromStory = [](const WordExample& example) { return example.storyId.has_value(); };
    for (LookedUpWord& word : words) {
        QList<WordExample> ordered;
        ordered.reserve(word.examples.size());
        std::copy_if(word.examples.cbegin(), word.examples.cend(), std::back_inserter(ordered), fromStory);
        std::remove_copy_if(word.examples.cbegin(), word.examples.cend(), std::back_inserter(ordered), fromStory);
        word.examples = std::move(ordered);
    }
}
