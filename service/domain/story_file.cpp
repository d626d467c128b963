/*
 * Builds a StoryRecord from one text in two loops that share a line index: the header loop stops
 * at the first blank line, and the text loop goes on from there. TranslatedLines pairs the text
 * lines, and closeParagraph moves the finished pairs into the story. Problems found here are
 * thrown through fail, so the caller gets a complete story or none.
 */
#include "story_file.h"

#include "catalogue.h"
#include "translated_lines.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fail(qsizetype lineIndex, const QString& problem)
{
    throw ContentError::atLine(lineIndex, problem);
}

QStringList commaSeparated(const QString& value)
{
    QStringList items;
    for (const QString& item : value.split(u','))
        if (!item.trimmed().isEmpty())
            items.append(item.trimmed());
    return items;
}

} // namespace

StoryRecord StoryFile::parse(const QString& text)
{
    const QStringList lines = text.split(u'\n');
    StoryRecord story;
    QSet<QString> keysSeen;
    qsizetype index = 0;
    // Stops on the blank line itself; the text loop then closes an empty paragraph there, which
    // adds nothing.
    for (; index < lines.size() && !lines[index].trimmed().isEmpty(); ++index) {
        const QString line = lines[index].trimmed();
        if (line.startsWith(u'#'))
            continue;
        const qsizetype colon = line.indexOf(u':');
        // A colon at position 0 would give an empty key. Later colons belong to the value: "title:
        // A: B" gives "A: B".
        if (colon <= 0)
            fail(index, u"expected \"key: value\""_s);
        const QString key = line.first(colon).trimmed();
        const QString value = line.sliced(colon + 1).trimmed();
        if (keysSeen.contains(key))
            fail(index, u"\"%1\" given twice"_s.arg(key));
        keysSeen.insert(key);
        if (key == u"title") {
            story.title = value;
        } else if (key == u"level") {
            story.level = Catalogue::levelNames().indexOf(value);
            if (story.level < 0)
                fail(index, u"level must be one of %1"_s.arg(Catalogue::levelNames().join(u", ")));
        } else if (key == u"verbs") {
            story.verbs = commaSeparated(value);
        } else if (key == u"adjectives") {
            story.adjectives = commaSeparated(value);
        } else {
            fail(index, u"unknown key \"%1\""_s.arg(key));
        }
    }
    // A title key with an empty value counts as missing too.
    if (story.title.isEmpty())
        fail(0, u"the title is missing"_s);
    if (!keysSeen.contains(u"level"_s))
        fail(0, u"the level is missing"_s);

    TranslatedLines paragraph;
    const auto closeParagraph = [&story, &paragraph] {
        // take() throws when the last line still lacks its translation; an empty result comes from
        // several blank lines in a row.
        if (const QList<TranslatedLine> lines = paragraph.take(); !lines.isEmpty())
            appendParagraph(story, lines);
    };
    for (; index < lines.size(); ++index) {
        const QString line = lines[index].trimmed();
        if (line.startsWith(u'#'))
            continue;
        if (line.isEmpty())
            closeParagraph();
        else
            paragraph.add(line, index);
    }
    // The last paragraph need not have a blank line after it.
    closeParagraph();
    if (story.paragraphs.isEmpty())
        fail(index - 1, u"the story has no text"_s);
    return story;
}
