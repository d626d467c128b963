#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class Database;

// A title for a coming public story: the English title administrators see, and the title in each language.
struct StoryTitle {
    QString title;
    QHash<QString, QString> byLanguage;

    QString in(const QString& lang) const { return byLanguage.value(lang, title); }
};

// The titles of the next public stories, in order; generating a story uses up the first.
class TitleStore {
public:
    explicit TitleStore(Database& database);

    QList<StoryTitle> all() const;
    void replaceAll(const QList<StoryTitle>& titles);
    std::optional<StoryTitle> takeFirst();

private:
    Database& m_database;
};
