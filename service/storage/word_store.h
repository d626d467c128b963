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

// The words each user collected, per language, in the order collected. What one user may keep is capped, so that
// no request grows a list that every later request of that user has to read.
class WordStore {
public:
    static constexpr qsizetype mostWordsPerLanguage = 1000;
    static constexpr qsizetype mostExamplesPerWord = 20;

    enum class Collected {
        Done,
        TooManyWords, // the word is new and the user has mostWordsPerLanguage in the language
        TooManyExamples, // the word would have more than mostExamplesPerWord examples
    };

    explicit WordStore(Database& database);

    // Adds the word, or merges it into the one collected before: new translations and examples are appended and
    // empty forms filled in. The word's mark of use in a story is left as it was. Nothing changes unless Done.
    [[nodiscard]] Collected collect(qint64 userId, const QString& lang, const CollectedWord& word);
    qsizetype count(qint64 userId, const QString& lang) const;
    // With a story id, only the words that have an example from that story.
    QList<CollectedWord> words(qint64 userId, const QString& lang, const QString& storyId = {}) const;
    // False when the user has no such word in that language.
    bool remove(qint64 userId, const QString& lang, const QString& word);
    void markUsedInStory(qint64 userId, const QString& lang, const QStringList& words);

private:
    // The examples of the word not kept yet, each once.
    QList<WordExampleRecord> newExamples(qint64 wordId, const QList<WordExampleRecord>& examples) const;
    qsizetype exampleCount(qint64 wordId) const;

    Database& m_database;
};
