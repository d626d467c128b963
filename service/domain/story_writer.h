#pragma once

#include "storage/story_store.h"
#include "writing_templates.h"

#include <QHash>

// A collected word as a personal story uses it.
struct StoryWord {
    QString word;
    QString translation; // Russian; empty when unknown
};

// Writes new stories, with the Russian translation of every line, from the writing templates of the language and
// level: a public story is the opening, the middle and the closing; a personal story is the opening, one word
// line per collected word (the lines taken in turn, three to a paragraph) and the closing.
class StoryWriter {
public:
    explicit StoryWriter(QHash<QString, WritingTemplates> templatesByLanguage);

    // A public story with that title; the story has no id, language or owner yet.
    StoryRecord writePublic(const QString& lang, qint64 level, const QString& title) const;
    // A personal story built around the words; a word without a translation stands for itself in the translation.
    StoryRecord writePersonal(const QString& lang, qint64 level, const QList<StoryWord>& words) const;

private:
    const WritingTemplates::Set& templatesFor(const QString& lang, qint64 level) const;

    QHash<QString, WritingTemplates> m_templates;
};
