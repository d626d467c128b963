#pragma once

#include "storage/story_store.h"

#include <QList>
#include <QString>

// A line of content text and its Russian translation.
struct TranslatedLine {
    QString text;
    QString translation;
};

// Pairs the lines of a content text with their translations: each line is followed by one line that starts with
// "=" and holds its Russian translation.
//   Omar is a baker.
//   = Омар — пекарь.
class TranslatedLines {
public:
    // Adds a trimmed line that is neither blank nor a comment. Throws ContentError naming the line at fault.
    void add(const QString& line, qsizetype lineIndex);
    // The pairs read since the last call; throws ContentError when a line still lacks its translation.
    QList<TranslatedLine> take();

private:
    QList<TranslatedLine> m_lines;
    qsizetype m_untranslatedIndex = -1; // the line waiting for its translation, if any
};

// Adds the lines, with their translations, to the story as its next paragraph.
void appendParagraph(StoryRecord& story, const QList<TranslatedLine>& lines);
