#pragma once

#include "story_file.h"

#include <QHash>

// Writes new stories from a language's writing templates: an opening, a middle and a closing, where "{title}"
// stands for the story's title, and for personal stories one line per collected word, where "{word}" stands for it.
class StoryWriter {
public:
    struct Templates {
        QString personalTitle;
        QStringList opening;
        QStringList middle;
        QStringList wordLines;
        QStringList closing;

        // Sections "[personal title]", "[opening]", "[middle]", "[words]", "[closing]", each followed by its
        // lines; "#" starts a comment. Throws ContentError when a section is missing or empty.
        static Templates parse(const QString& text);
    };

    explicit StoryWriter(QHash<QString, Templates> templatesByLanguage);

    // A public story with that title; the story has no id, language or owner yet.
    StoryRecord writePublic(const QString& lang, qint64 level, const QString& title) const;
    // A personal story built around the words.
    StoryRecord writePersonal(const QString& lang, qint64 level, const QStringList& words) const;

private:
    QHash<QString, Templates> m_templates;
};
