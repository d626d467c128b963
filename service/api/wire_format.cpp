/*
 * Maps stored records and tool results to the JSON that clients read. The key strings are a
 * contract: changing one here breaks clients even though everything still compiles. Lists are
 * always written, empty ones as [], and a missing optional is written as null, so a reader finds
 * the same keys in every object of a kind. Nested arrays are built first and then placed in the
 * returned object.
 */
#include "wire_format.h"

#include "base/public_address.h"

using namespace Qt::StringLiterals;

// isRead is passed in because it depends on the reader, and the address because the record holds
// no link to its cover.
QJsonObject WireFormat::story(const StoryRecord& story, bool isRead, const PublicAddress& address)
{
    QJsonArray paragraphs;
    // Each paragraph becomes an object, not a bare array: a paragraph of lines A and B is written
    // as {"lines": ["A", "B"]}.
    for (const QStringList& lines : story.paragraphs)
        paragraphs.append(QJsonObject { { u"lines"_s, QJsonArray::fromStringList(lines) } });
    // Only whether the story has an owner is sent, as isPrivate; the owner's id stays in the
    // service.
    return {
        { u"id"_s, story.id },
        { u"title"_s, story.title },
        { u"paragraphs"_s, paragraphs },
        { u"level"_s, story.level },
        { u"image"_s, address.coverUrl(story.id) },
        { u"verbs"_s, QJsonArray::fromStringList(story.verbs) },
        { u"adjectives"_s, QJsonArray::fromStringList(story.adjectives) },
        { u"isRead"_s, isRead },
        { u"isPrivate"_s, story.ownerId.has_value() },
    };
}

QJsonObject WireFormat::lookedUpWord(const CollectedWord& word)
{
    QJsonArray examples;
    for (const WordExampleRecord& example : word.examples) {
        // An example that came from no story, such as one added with a dictionary entry, has a
        // null storyId.
        examples.append(QJsonObject {
            { u"storyId"_s, example.storyId ? QJsonValue(*example.storyId) : QJsonValue(QJsonValue::Null) },
            { u"translation"_s, example.translation },
            { u"text"_s, example.text },
        });
    }
    return {
        { u"word"_s, word.word },
        { u"translations"_s, QJsonArray::fromStringList(word.translations) },
        { u"examples"_s, examples },
        { u"infinitive"_s, word.infinitive },
        { u"singleForm"_s, word.singleForm },
        { u"isUsedInStory"_s, word.isUsedInStory },
    };
}

QJsonObject WireFormat::translation(const WordTranslation& translation)
{
    QJsonArray examples;
    // The example's text goes under "example" here but under "text" in dictionaryEntry, though
    // both start from a UsageExample. The two cannot share a helper without changing what one
    // route sends.
    for (const UsageExample& example : translation.examples)
        examples.append(QJsonObject { { u"example"_s, example.text }, { u"translation"_s, example.translation } });
    return {
        { u"wordTranslations"_s, QJsonArray::fromStringList(translation.wordTranslations) },
        { u"partOfSpeech"_s, translation.partOfSpeech },
        { u"infinitive"_s, translation.infinitive },
        { u"infinitiveTranslations"_s, QJsonArray::fromStringList(translation.infinitiveTranslations) },
        { u"singleForm"_s, translation.singleForm },
        { u"sentenceTranslaton"_s, translation.sentenceTranslation },
        { u"examples"_s, examples },
    };
}

QJsonObject WireFormat::correction(const TextCorrection& correction)
{
    return {
        { u"text"_s, correction.text },
        { u"tips"_s, QJsonArray::fromStringList(correction.tips) },
        { u"translation"_s, correction.translation },
    };
}

QJsonObject WireFormat::dictionaryEntry(const DictionaryEntry& entry)
{
    QJsonArray examples;
    for (const UsageExample& example : entry.examples)
        examples.append(QJsonObject { { u"text"_s, example.text }, { u"translation"_s, example.translation } });
    return {
        { u"word"_s, entry.word },
        { u"meaning"_s, entry.meaning },
        { u"partOfSpeech"_s, entry.partOfSpeech },
        { u"translation"_s, entry.translation },
        { u"examples"_s, examples },
    };
}

QJsonObject WireFormat::promoCode(const PromoCodeRecord& code)
{
    return { { u"promoCode"_s, code.code }, { u"numberOfCoins"_s, code.coins } };
}

QJsonObject WireFormat::coinAcquisition(const CoinAcquisition& acquisition)
{
    // An acquisition made without a promo code keeps the key, with null as its value.
    return {
        { u"date"_s, dateTime(acquisition.date) },
        { u"coins"_s, acquisition.coins },
        { u"promoCode"_s, acquisition.promoCode ? QJsonValue(*acquisition.promoCode) : QJsonValue(QJsonValue::Null) },
    };
}

QJsonObject WireFormat::coins(qint64 balance)
{
    // The key is the same as in coinAcquisition, but here it holds the whole balance, not the
    // amount gained.
    return { { u"coins"_s, balance } };
}

QString WireFormat::dateTime(const QDateTime& moment)
{
    // Converted first so that the text ends in Z: 12:30 at UTC+3 is written as 09:30:00.000Z. A
    // local time formatted directly would carry no offset, and the client could not place it.
    return moment.toUTC().toString(Qt::ISODateWithMs);
}
