#pragma once

#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

class Database;

struct StoryRecord {
    QString id;
    QString lang;
    QString title;
    qint64 level = 0; // 0 … 5 for A1 … C2
    QList<QStringList> paragraphs; // each a list of lines
    QList<QStringList> translations; // the Russian translation of each line, paragraph by paragraph
    QStringList verbs;
    QStringList adjectives;
    std::optional<qint64> ownerId; // the one reader of a personal story; none for a public story

    bool isVisibleTo(std::optional<qint64> userId) const { return !ownerId || ownerId == userId; }
    // The translation of one of its lines; empty when the line is not the story's.
    QString translationOf(const QString& line) const;
};

// Stories in the order they were added, removed ones kept out of sight, and each user's read marks.
class StoryStore {
public:
    explicit StoryStore(Database& database);

    // Adds a public story of the content, or updates its text; a removed story stays removed.
    void upsertPublic(const StoryRecord& story);
    void insert(const StoryRecord& story);
    std::optional<StoryRecord> find(const QString& id) const;
    // The public stories of the language and the user's own personal ones.
    QList<StoryRecord> visibleTo(const QString& lang, std::optional<qint64> userId) const;
    // False when there is no such story in that language.
    bool remove(const QString& lang, const QString& id);

    void setRead(qint64 userId, const QString& storyId, bool isRead);
    QSet<QString> readStoryIds(qint64 userId) const;

private:
    Database& m_database;
};
