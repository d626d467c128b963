#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct WordExample {
    std::optional<QString> storyId;
    QString translation;
    QString text;

    static WordExample fromJson(const QJsonObject& json);
    friend bool operator==(const WordExample&, const WordExample&) = default;
};

// A word the service collected for the user.
struct LookedUpWord {
    QString word;
    QStringList translations;
    QList<WordExample> examples;
    QString infinitive;
    QString singleForm;
    bool isUsedInStory = false;

    static LookedUpWord fromJson(const QJsonObject& json);
    // The headword shown for the word: its infinitive, else its singular form, else the word itself.
    QString findWord() const;
    // The example shown first: the first from a story, else the first; an empty one when there is none.
    WordExample leadingExample() const;
    friend bool operator==(const LookedUpWord&, const LookedUpWord&) = default;
};

// Puts each word's examples from a story before the others.
void sortExamplesFromStoriesFirst(QList<LookedUpWord>& words);
