#pragma once

#include <QList>
#include <QStringList>

#include <optional>

class Database;

struct WordExampleRecord {
    std::optional<QString> storyId; // the story the sentence comes from, if any
    QString text;
    QString translation;
};

struct CollectedWord {
    QString word;
    QStringList translations;
    QString infinitive;
    QString singleForm;
    bool isUsedInStory = false;
    QList<WordExampleRecord> examples;
};

// The words each user collected, per language, in the order collected.
class WordStore {
public:
    explicit WordStore(Database& database);

    // Adds the word, or merges it into the one collected before: new translations and examples are appended and
    // empty forms filled in. The word's mark of use in a story is left as it was.
    void collect(qint64 userId, const QString& lang, const CollectedWord& word);
    // With a story id, only the words that have an example from that story.
    QList<CollectedWord> words(qint64 userId, const QString& lang, const QString& storyId = {}) const;
    // False when the user has no such word in that language.
    bool remove(qint64 userId, const QString& lang, const QString& word);
    void markUsedInStory(qint64 userId, const QString& lang, const QStringList& words);

private:
    QList<WordExampleRecord> examplesOf(qint64 wordId) const;

    Database& m_database;
};
