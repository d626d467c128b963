/*
 * Composes stories by filling placeholders in the template set that templatesFor picks by language
 * and level. Both kinds of story share the same path: filled handles one line, filledAll a whole
 * section, and appendParagraph adds the result with its translations. Nothing in the writer
 * changes while it writes, so calls don't depend on each other.
 */
#include "story_writer.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype wordLinesPerParagraph = 3;

TranslatedLine filled(const TranslatedLine& line, const QString& title, const StoryWord& word = {})
{
    const QString wordTranslation = word.translation.isEmpty() ? word.word : word.translation;
    // The template lines are shared by later stories, so the replacing is done on copies.
    return {
        QString(line.text).replace(u"{title}"_s, title).replace(u"{word}"_s, word.word),
        QString(line.translation)
            .replace(u"{title}"_s, title)
            .replace(u"{word}"_s, word.word)
            .replace(u"{translation}"_s, wordTranslation),
    };
}

// No word is passed here, so a "{word}" or "{translation}" in these sections is replaced with
// nothing.
QList<TranslatedLine> filledAll(const QList<TranslatedLine>& lines, const QString& title)
{
    QList<TranslatedLine> result;
    for (const TranslatedLine& line : lines)
        result.append(filled(line, title));
    return result;
}

} // namespace

StoryWriter::StoryWriter(QHash<QString, WritingTemplates> templatesByLanguage)
    : m_templates(std::move(templatesByLanguage))
{
}

// The language must be one given to the constructor. The set returned belongs to m_templates and
// lives as long as the writer.
const WritingTemplates::Set& StoryWriter::templatesFor(const QString& lang, qint64 level) const
{
    const auto found = m_templates.constFind(lang);
    Q_ASSERT(found != m_templates.constEnd());
    return found->forLevel(level);
}

StoryRecord StoryWriter::writePublic(const QString& lang, qint64 level, const QString& title) const
{
    const WritingTemplates::Set& templates = templatesFor(lang, level);
    StoryRecord story;
    story.title = title;
    story.level = level;
    for (const QList<TranslatedLine>* lines : { &templates.opening, &templates.middle, &templates.closing })
        appendParagraph(story, filledAll(*lines, title));
    return story;
}

StoryRecord StoryWriter::writePersonal(const QString& lang, qint64 level, const QList<StoryWord>& words) const
{
    const WritingTemplates::Set& templates = templatesFor(lang, level);
    StoryRecord story;
    story.title = templates.personalTitle;
    story.level = level;
    appendParagraph(story, filledAll(templates.opening, story.title));
    QList<TranslatedLine> wordParagraph;
    for (qsizetype index = 0; index < words.size(); ++index) {
        // The remainder starts the templates over when they run out: 2 templates and 5 words use
        // 0, 1, 0, 1, 0.
        wordParagraph.append(
            filled(templates.wordLines[index % templates.wordLines.size()], story.title, words[index]));
        // 7 words give paragraphs of 3, 3 and 1, and 6 give 3 and 3 with no empty one after them.
        // The exchange empties wordParagraph for the next group.
        if (wordParagraph.size() == wordLinesPerParagraph || index == words.size() - 1)
            appendParagraph(story, std::exchange(wordParagraph, {}));
    }
    appendParagraph(story, filledAll(templates.closing, story.title));
    return story;
}
