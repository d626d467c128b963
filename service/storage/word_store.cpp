#include "word_store.h"

#include "database.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

QString textsJson(const QStringList& texts)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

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

void WordStore::collect(qint64 userId, const QString& lang, const CollectedWord& word)
{
    QSqlQuery existing = m_database.run(
        u"SELECT id, translations, infinitive, single_form FROM words WHERE user_id = ? AND lang = ? AND word = ?"_s,
        { userId, lang, word.word });
    qint64 wordId = 0;
    if (existing.next()) {
        wordId = existing.value(0).toLongLong();
        QStringList translations = textsFrom(existing.value(1).toString());
        for (const QString& translation : word.translations) {
            if (!translations.contains(translation))
                translations.append(translation);
        }
        const QString infinitive = existing.value(2).toString();
        const QString singleForm = existing.value(3).toString();
        existing.finish();
        m_database.run(u"UPDATE words SET translations = ?, infinitive = ?, single_form = ? WHERE id = ?"_s,
            { textsJson(translations), infinitive.isEmpty() ? word.infinitive : infinitive,
                singleForm.isEmpty() ? word.singleForm : singleForm, wordId });
    } else {
        const QSqlQuery inserted = m_database.run(
            u"INSERT INTO words (user_id, lang, word, translations, infinitive, single_form) VALUES (?, ?, ?, ?, ?, ?)"_s,
            { userId, lang, word.word, textsJson(word.translations), word.infinitive, word.singleForm });
        wordId = inserted.lastInsertId().toLongLong();
    }

    for (const WordExampleRecord& example : word.examples) {
        QSqlQuery known
            = m_database.run(u"SELECT 1 FROM word_examples WHERE word_id = ? AND story_id IS ? AND text = ?"_s,
                { wordId, storyIdValue(example.storyId), example.text });
        const bool isKnown = known.next();
        known.finish();
        if (!isKnown) {
            m_database.run(u"INSERT INTO word_examples (word_id, story_id, text, translation) VALUES (?, ?, ?, ?)"_s,
                { wordId, storyIdValue(example.storyId), example.text, example.translation });
        }
    }
}

QList<CollectedWord> WordStore::words(qint64 userId, const QString& lang, const QString& storyId) const
{
    const QString select = u"SELECT id, word, translations, infinitive, single_form, used_in_story FROM words "
                           u"WHERE user_id = ? AND lang = ? "_s;
    QSqlQuery query = storyId.isEmpty()
        ? m_database.run(select + u"ORDER BY id"_s, { userId, lang })
        : m_database.run(select
                + u"AND EXISTS (SELECT 1 FROM word_examples WHERE word_id = words.id AND story_id = ?) ORDER BY id"_s,
            { userId, lang, storyId });
    QList<CollectedWord> words;
    while (query.next()) {
        words.append({
            .word = query.value(1).toString(),
            .translations = textsFrom(query.value(2).toString()),
            .infinitive = query.value(3).toString(),
            .singleForm = query.value(4).toString(),
            .isUsedInStory = query.value(5).toBool(),
            .examples = examplesOf(query.value(0).toLongLong()),
        });
    }
    return words;
}

QList<WordExampleRecord> WordStore::examplesOf(qint64 wordId) const
{
    QSqlQuery query = m_database.run(
        u"SELECT story_id, text, translation FROM word_examples WHERE word_id = ? ORDER BY id"_s, { wordId });
    QList<WordExampleRecord> examples;
    while (query.next()) {
        examples.append({
            .storyId = query.value(0).isNull() ? std::nullopt : std::optional(query.value(0).toString()),
            .text = query.value(1).toString(),
            .translation = query.value(2).toString(),
        });
    }
    return examples;
}

bool WordStore::remove(qint64 userId, const QString& lang, const QString& word)
{
    const QSqlQuery query
        = m_database.run(u"DELETE FROM words WHERE user_id = ? AND lang = ? AND word = ?"_s, { userId, lang, word });
    return query.numRowsAffected() == 1;
}

void WordStore::markUsedInStory(qint64 userId, const QString& lang, const QStringList& words)
{
    for (const QString& word : words) {
        m_database.run(u"UPDATE words SET used_in_story = 1 WHERE user_id = ? AND lang = ? AND word = ?"_s,
            { userId, lang, word });
    }
}
