/*
 * Parses template text section by section and copies each section into the set of every level it
 * covers. The line loop gathers content in lines or titles, and closeSection checks and stores it
 * when the next header or the end of the text comes. The table given records which level has which
 * section; it serves to refuse duplicates and, at the end, to find gaps. A result is returned only
 * when each level is complete, which lets the story writer use the lists without checking for
 * empty ones.
 */
#include "writing_templates.h"

#include "catalogue.h"
#include "content_error.h"

#include <QRegularExpression>
#include <QSet>

#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString personalTitle = u"personal title"_s;

using Lines = QList<TranslatedLine> WritingTemplates::Set::*;
// Ties a section name to the member it fills, so the header check and the storing share one table.
// The personal title is apart, as it is a plain string without a translation.
const std::array<std::pair<QString, Lines>, 4> translatedSections { {
    { u"opening"_s, &WritingTemplates::Set::opening },
    { u"middle"_s, &WritingTemplates::Set::middle },
    { u"words"_s, &WritingTemplates::Set::wordLines },
    { u"closing"_s, &WritingTemplates::Set::closing },
} };

struct Section {
    QString name;
    qsizetype firstLevel = 0;
    qsizetype lastLevel = 0;
    // Kept so that an error found when the section closes can still name its header line.
    qsizetype headerIndex = 0;
};

qsizetype levelOf(const QString& name, qsizetype lineIndex)
{
    const qsizetype level = Catalogue::levelNames().indexOf(name);
    if (level < 0)
        throw ContentError::atLine(lineIndex, u"unknown level \"%1\""_s.arg(name));
    return level;
}

// "[opening B1-C2]" → opening, levels 2 … 5; "[closing]" → every level.
Section sectionOf(const QString& header, qsizetype lineIndex)
{
    // The name takes only small letters and spaces, so a level can't be read as part of it:
    // "[personal title A2]" gives "personal title" and "A2". A level such as "B3" fails the whole
    // match.
    static const QRegularExpression pattern(u"\\A\\[([a-z ]+?)(?: ([A-C][12])(?:-([A-C][12]))?)?\\]\\z"_s);
    const QRegularExpressionMatch match = pattern.match(header);
    if (!match.hasMatch())
        throw ContentError::atLine(lineIndex, u"expected \"[section]\" or \"[section levels]\""_s);
    // Starts with the full range of levels, which stays when the header names none.
    Section section { match.captured(1), 0, Catalogue::levelNames().size() - 1, lineIndex };
    const bool isKnown = section.name == personalTitle
        || std::ranges::any_of(
            translatedSections, [&section](const auto& known) { return known.first == section.name; });
    if (!isKnown)
        throw ContentError::atLine(lineIndex, u"unknown section \"%1\""_s.arg(section.name));
    if (match.hasCaptured(2)) {
        section.firstLevel = levelOf(match.captured(2), lineIndex);
        // A single level is a range of one: "A2" gives 1 to 1.
        section.lastLevel = match.hasCaptured(3) ? levelOf(match.captured(3), lineIndex) : section.firstLevel;
    }
    if (section.lastLevel < section.firstLevel)
        throw ContentError::atLine(lineIndex, u"the levels run backwards"_s);
    return section;
}

} // namespace

WritingTemplates WritingTemplates::parse(const QString& text)
{
    const QStringList& levelNames = Catalogue::levelNames();
    WritingTemplates templates;
    templates.m_sets.resize(levelNames.size());
    QList<QSet<QString>> given(levelNames.size()); // the sections each level has
    std::optional<Section> current;
    TranslatedLines lines;
    QStringList titles;
    const auto closeSection = [&] {
        if (!current)
            return;
        // Throws when the section's last line has no translation. For the personal title it is
        // empty, as those lines go to titles.
        const QList<TranslatedLine> taken = lines.take();
        if (current->name == personalTitle ? titles.size() != 1 : taken.isEmpty())
            throw ContentError::atLine(current->headerIndex,
                current->name == personalTitle ? u"the personal title is one line"_s : u"the section is empty"_s);
        for (qsizetype level = current->firstLevel; level <= current->lastLevel; ++level) {
            // Overlapping ranges count as duplicates: "[middle A1-B1]" and "[middle B1]" clash at
            // B1.
            if (given[level].contains(current->name))
                throw ContentError::atLine(
                    current->headerIndex, u"[%1] is given twice for %2"_s.arg(current->name, levelNames[level]));
            given[level].insert(current->name);
            Set& set = templates.m_sets[level];
            if (current->name == personalTitle)
                set.personalTitle = titles.first();
            for (const auto& [name, section] : translatedSections) {
                if (name == current->name)
                    set.*section = taken;
            }
        }
        // take() has emptied lines already; titles must be emptied too, or the next personal title
        // would count this one as well.
        titles.clear();
    };

    const QStringList textLines = text.split(u'\n');
    for (qsizetype index = 0; index < textLines.size(); ++index) {
        const QString line = textLines[index].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A line starting with "[" is read as a header, so no template line can begin with it.
        if (line.startsWith(u'[')) {
            // Must come before current changes, since the gathered lines are stored under the old
            // section. At the first header there is none, and the call does nothing.
            closeSection();
            current = sectionOf(line, index);
        } else if (!current) {
            throw ContentError::atLine(index, u"a line comes before the first section"_s);
        } else if (current->name == personalTitle) {
            titles.append(line);
        } else {
            lines.add(line, index);
        }
    }
    // The last section has no header after it to close it.
    closeSection();

    for (qsizetype level = 0; level < levelNames.size(); ++level) {
        for (const QString& name : { personalTitle, u"opening"_s, u"middle"_s, u"words"_s, u"closing"_s }) {
            // A gap has no line of its own, so this error names the section and level instead.
            if (!given[level].contains(name))
                throw ContentError(u"[%1] is missing for %2"_s.arg(name, levelNames[level]).toStdString());
        }
    }
    return templates;
}
