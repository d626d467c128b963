#include "story_writer.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype wordLinesPerParagraph = 3;

QStringList filled(const QStringList& lines, const QString& placeholder, const QString& value)
{
    QStringList result;
    for (const QString& line : lines)
        result.append(QString(line).replace(placeholder, value));
    return result;
}

} // namespace

StoryWriter::Templates StoryWriter::Templates::parse(const QString& text)
{
    QHash<QString, QStringList> sections;
    QString current;
    for (const QString& rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']'))
            current = line.sliced(1, line.size() - 2);
        else if (current.isEmpty())
            throw ContentError("writing templates: a line comes before the first section");
        else
            sections[current].append(line);
    }
    for (const QString& name : { u"personal title"_s, u"opening"_s, u"middle"_s, u"words"_s, u"closing"_s }) {
        if (sections.value(name).isEmpty())
            throw ContentError(u"writing templates: the section [%1] is missing"_s.arg(name).toStdString());
    }
    return { sections[u"personal title"_s].first(), sections[u"opening"_s], sections[u"middle"_s], sections[u"words"_s],
        sections[u"closing"_s] };
}

StoryWriter::StoryWriter(QHash<QString, Templates> templatesByLanguage)
    : m_templates(std::move(templatesByLanguage))
{
}

StoryRecord StoryWriter::writePublic(const QString& lang, qint64 level, const QString& title) const
{
    const Templates templates = m_templates.value(lang);
    StoryRecord story;
    story.title = title;
    story.level = level;
    story.paragraphs = { filled(templates.opening, u"{title}"_s, title), filled(templates.middle, u"{title}"_s, title),
        filled(templates.closing, u"{title}"_s, title) };
    return story;
}

StoryRecord StoryWriter::writePersonal(const QString& lang, qint64 level, const QStringList& words) const
{
    const Templates templates = m_templates.value(lang);
    StoryRecord story;
    story.title = templates.personalTitle;
    story.level = level;
    story.paragraphs.append(filled(templates.opening, u"{title}"_s, story.title));
    QStringList wordParagraph;
    for (qsizetype index = 0; index < words.size(); ++index) {
        const QString& line = templates.wordLines[index % templates.wordLines.size()];
        wordParagraph.append(QString(line).replace(u"{word}"_s, words[index]));
        if (wordParagraph.size() == wordLinesPerParagraph) {
            story.paragraphs.append(wordParagraph);
            wordParagraph.clear();
        }
    }
    if (!wordParagraph.isEmpty())
        story.paragraphs.append(wordParagraph);
    story.paragraphs.append(filled(templates.closing, u"{title}"_s, story.title));
    return story;
}
