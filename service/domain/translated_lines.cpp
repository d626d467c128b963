/*
 * Works as a two-state reader: m_untranslatedIndex is -1 when the next line must be a text, and
 * otherwise the index of the text that waits for its translation. The caller adds lines one by one
 * and calls take at the end of each group.
 */
#include "translated_lines.h"

#include "content_error.h"

using namespace Qt::StringLiterals;

void TranslatedLines::add(const QString& line, qsizetype lineIndex)
{
    if (!line.startsWith(u'=')) {
        // The error names the earlier line, as that is the one left without a translation.
        if (m_untranslatedIndex >= 0)
            throw ContentError::atLine(m_untranslatedIndex, u"no translation (a line starting with \"=\") follows"_s);
        m_lines.append({ line, QString() });
        m_untranslatedIndex = lineIndex;
        return;
    }
    // Also refuses a second translation of the same line.
    if (m_untranslatedIndex < 0)
        throw ContentError::atLine(lineIndex, u"a translation must follow the line it translates"_s);
    const QString translation = line.sliced(1).trimmed();
    if (translation.isEmpty())
        throw ContentError::atLine(lineIndex, u"the translation is empty"_s);
    // A waiting index means the last pair exists and has no translation yet.
    m_lines.last().translation = translation;
    m_untranslatedIndex = -1;
}

QList<TranslatedLine> TranslatedLines::take()
{
    if (m_untranslatedIndex >= 0)
        throw ContentError::atLine(m_untranslatedIndex, u"no translation (a line starting with \"=\") follows"_s);
    return std::exchange(m_lines, {});
}

void appendParagraph(StoryRecord& story, const QList<TranslatedLine>& lines)
{
    QStringList texts;
    QStringList translations;
    for (const TranslatedLine& line : lines) {
        texts.append(line.text);
        translations.append(line.translation);
    }
    // The two lists run in parallel: translations[p][n] belongs to paragraphs[p][n].
    story.paragraphs.append(texts);
    story.translations.append(translations);
}
