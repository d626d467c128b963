/*
 * Reads stories from JSON and turns a level number into its name. A missing key or a wrong type
 * throws FormatError out of the reader, but a malformed paragraph is only skipped and logged.
 */
#include "story.h"

#include "wire_read.h"

#include <array>

using namespace Qt::StringLiterals;

Paragraph Paragraph::fromJson(const QJsonObject& json)
{
    return { wire::strings(json, "lines"_L1) };
}

Story Story::fromJson(const QJsonObject& json)
{
    Story story;
    story.id = wire::string(json, "id"_L1);
    story.title = wire::string(json, "title"_L1);
    story.paragraphs = wire::list<Paragraph>(json, "paragraphs"_L1);
    // Any integer is accepted here; the range matters only to getLavelName.
    story.level = wire::integer(json, "level"_L1);
    story.image = wire::string(json, "image"_L1);
    story.verbs = wire::strings(json, "verbs"_L1);
    story.adjectives = wire::strings(json, "adjectives"_L1);
    story.isRead = wire::boolean(json, "isRead"_L1);
    story.isPrivate = wire::boolean(json, "isPrivate"_L1);
    return story;
}

// Changes only the copy, so the original keeps its read mark.
Story Story::read(bool isRead) const
{
    Story copy = *this;
    copy.isRead = isRead;
    return copy;
}

QString getLavelName(qint64 level)
{
    static constexpr std::array names { "A1", "A2", "B1", "B2", "C1", "C2" };
    // Level 2 gives "B1", while -1 and 6 would index outside the six names.
    if (level < 0 || level >= qint64(names.size()))
        return {};
    return QString::fromLatin1(names[size_t(level)]);
}

QString getLevelName(const Story& story)
{
    return getLavelName(story.level);
}
