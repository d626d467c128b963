#pragma once

#include "translated_lines.h"

#include <QList>

// A language's templates for the story writer, for each level. In a line "{title}" stands for the story's title
// and "{word}" for a collected word; in a translation "{translation}" stands for the word's Russian translation.
class WritingTemplates {
public:
    struct Set {
        QString personalTitle;
        QList<TranslatedLine> opening;
        QList<TranslatedLine> middle;
        QList<TranslatedLine> wordLines;
        QList<TranslatedLine> closing;
    };

    // Sections "[<name>]" for every level, or "[<name> <levels>]" for some ("A2", "B1-C2"), each followed by its
    // lines. Names: "personal title" (one line), then "opening", "middle", "words" and "closing", whose lines are
    // each followed by a translation line (see TranslatedLines). Every level needs every section once; "#" starts
    // a comment. Throws ContentError naming the line at fault.
    static WritingTemplates parse(const QString& text);

    // level: 0 … 5 for A1 … C2
    const Set& forLevel(qint64 level) const { return m_sets.at(level); }

private:
    QList<Set> m_sets; // by level
};
