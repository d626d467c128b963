/*
 * Keeps each user's words by language, with their example sentences in a second table. collect
 * works out what would change and checks the limits before its first write, so a refusal leaves
 * both tables as they were; newExamples removes the duplicates for it. words reads both tables
 * with one joined query and folds the rows back into records, which depends on the rows of a word
 * standing together.
 */
#include "word_store.h"

#include "database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

QString textsJson(const QStringList& texts)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

// Text that is not a JSON array gives an empty list, and an item that is not a string becomes an
// empty one.
QStringList textsFrom(const QString& json)
{
    QStringList texts;
    for (const QJsonValue& item : QJsonDocument::fromJson(json.toUtf8()).array())
        texts.append(item.toString());
    return texts;
}

QVariant storyIdValue(const std::optional<QString>& storyId)
{
    return storyId ? QVariant(*storyId) : QVariant();
}

} // namespace

WordStore::WordStore(Database& database)
    : m_database(database)
{
}

WordStore::Collected WordStore::collect(qint64 userId, const QString& lang, const CollectedWord& word)
{
    QSqlQuery existing = m_database.run(
        u"SELECT id, translations, infinitive, single_form FROM words WHERE user_id = ? AND lang = ? AND word = ?"_s,
        { userId, lang, word.word });
    qint64 wordId = 0;
    QList<WordExampleRecord> examples;
    if (existing.next()) {
        wordId = existing.value(0).toLongLong();
        QStringList translations = textsFrom(existing.value(1).toString());
        // Stored translations keep their order and unknown ones follow: a, b merged with b, c
        // gives a, b, c.
        for (const QString& translation : word.translations) {
            if (!translations.contains(translation))
                translations.append(translation);
        }
        const QString infinitive = existing.value(2).toString();
        const QString singleForm = existing.value(3).toString();
        // The columns are copied out above because the row cannot be read after this call, which
        // closes the SELECT before the further queries and the update.
        existing.finish();
        examples = newExamples(wordId, word.examples);
        // Only examples not kept yet count. With 19 kept and 2 sent, one of them known, 19 + 1 =
        // 20 passes; with both new, 21 is refused. A full word can still gain translations if no
        // new example comes along.
        if (exampleCount(wordId) + examples.size() > mostExamplesPerWord)
            return Collected::TooManyExamples;
        // A form already stored wins, even when the new one differs.
        m_database.run(u"UPDATE words SET translations = ?, infinitive = ?, single_form = ? WHERE id = ?"_s,
            { textsJson(translations), infinitive.isEmpty() ? word.infinitive : infinitive,
                singleForm.isEmpty() ? word.singleForm : singleForm, wordId });
    } else {
        existing.finish();
        // The test is >= because this word would be one more: at 999 it becomes the 1000th, at
        // 1000 it is refused. Words already collected take the branch above, so they can still be
        // merged at the limit.
        if (count(userId, lang) >= mostWordsPerLanguage)
            return Collected::TooManyWords;
        // The word has no row yet, and 0 tells newExamples to skip the lookup and only drop
        // repeats within the list.
        examples = newExamples(0, word.examples);
        if (examples.size() > mostExamplesPerWord)
            return Collected::TooManyExamples;
        const QSqlQuery inserted = m_database.run(
            u"INSERT INTO words (user_id, lang, word, translations, infinitive, single_form) VALUES (?, ?, ?, ?, ?, ?)"_s,
            { userId, lang, word.word, textsJson(word.translations), word.infinitive, word.singleForm });
        wordId = inserted.lastInsertId().toLongLong();
    }

    // Both branches have set wordId and passed their limits by now, so these inserts need no
    // further checks.
    for (const WordExampleRecord& example : std::as_const(examples)) {
        m_database.run(u"INSERT INTO word_examples (word_id, story_id, text, translation) VALUES (?, ?, ?, ?)"_s,
            { wordId, storyIdValue(example.storyId), example.text, example.translation });
    }
    return Collected::Done;
}

// Drops an example when an earlier one in the list, or a stored one of this word, has the same
// story and text. The translation is not compared, so a known sentence with another translation is
// not added. The rest keep their order.
QList<WordExampleRecord> WordStore::newExamples(qint64 wordId, const QList<WordExampleRecord>& examples) const
{
    // A story id is never empty, so an empty one stands for none.
    QSet<std::pair<QString, QString>> seen;
    QList<WordExampleRecord> fresh;
    for (const WordExampleRecord& example : examples) {
        const std::pair<QString, QString> key { example.storyId.value_or(QString()), example.text };
        if (seen.contains(key))
            continue;
        seen.insert(key);
        if (wordId != 0) {
            // The story is compared with IS because = is never true for null, and an example
            // without a story would then look new each time.
            QSqlQuery known
                = m_database.run(u"SELECT 1 FROM word_examples WHERE word_id = ? AND story_id IS ? AND text = ?"_s,
                    { wordId, storyIdValue(example.storyId), example.text });
            if (known.next())
                continue;
        }
        fresh.append(example);
    }
    return fresh;
}

qsizetype WordStore::exampleCount(qint64 wordId) const
{
    QSqlQuery query = m_database.run(u"SELECT COUNT(*) FROM word_examples WHERE word_id = ?"_s, { wordId });
    return query.next() ? query.value(0).toLongLong() : 0;
}

qsizetype WordStore::count(qint64 userId, const QString& lang) const
{
    QSqlQuery query = m_database.run(u"SELECT COUNT(*) FROM words WHERE user_id = ? AND lang = ?"_s, { userId, lang });
    return query.next() ? query.value(0).toLongLong() : 0;
}

QList<CollectedWord> WordStore::words(qint64 userId, const QString& lang, const QString& storyId) const
{
    // One statement for the words and their examples, in the order kept.
    const QString select = u"SELECT words.id, word, translations, infinitive, single_form, used_in_story, "
                           u"word_examples.id, word_examples.story_id, text, translation "
                           u"FROM words LEFT JOIN word_examples ON word_examples.word_id = words.id "
                           u"WHERE user_id = ? AND lang = ? "_s;
    // Sorting by word id first keeps the rows of a word together, as the loop below needs; the
    // example id then orders its sentences.
    const QString order = u"ORDER BY words.id, word_examples.id"_s;
    // The story filter is a subquery with its own alias, not a condition on the joined examples,
    // so a matching word comes with all its examples, those from other stories included.
    QSqlQuery query = storyId.isEmpty()
        ? m_database.run(select + order, { userId, lang })
        : m_database.run(select
                + u"AND EXISTS (SELECT 1 FROM word_examples AS e WHERE e.word_id = words.id AND e.story_id = ?) "_s
                + order,
            { userId, lang, storyId });
    QList<CollectedWord> words;
    qint64 lastWordId = 0;
    while (query.next()) {
        const qint64 wordId = query.value(0).toLongLong();
        // A word with three examples arrives as three rows with the same id, and only the first of
        // them opens a record. The starting value 0 differs from the id of any stored word, so the
        // first row opens one too.
        if (wordId != lastWordId) {
            lastWordId = wordId;
            words.append({
                .word = query.value(1).toString(),
                .translations = textsFrom(query.value(2).toString()),
                .infinitive = query.value(3).toString(),
                .singleForm = query.value(4).toString(),
                .isUsedInStory = query.value(5).toBool(),
                .examples = {},
            });
        }
        // The left join still gives such a word one row, with null example columns; without this
        // test it would get a blank example.
        if (query.value(6).isNull())
            continue; // a word without examples
        words.last().examples.append({
            .storyId = query.value(7).isNull() ? std::nullopt : std::optional(query.value(7).toString()),
            .text = query.value(8).toString(),
            .translation = query.value(9).toString(),
        });
    }
    return words;
}

bool WordStore::remove(qint64 userId, const QString& lang, const QString& word)
{
    const QSqlQuery query
        = m_database.run(u"DELETE FROM words WHERE user_id = ? AND lang = ? AND word = ?"_s, { userId, lang, word });
    return query.numRowsAffected() == 1;
}

void WordStore::markUsedInStory(qint64 userId, const QString& lang, const QStringList& words)
{
    // A word the user has not collected matches no row and is passed over.
    for (const QString& word : words) {
        m_database.run(u"UPDATE words SET used_in_story = 1 WHERE user_id = ? AND lang = ? AND word = ?"_s,
            { userId, lang, word });
    }
}
