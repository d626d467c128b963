/*
 * Parses a vocabulary file into entries and finds them by any of their forms. Entries sit in a
 * list in file order, and m_positionsByKey maps a normalised form to their positions in it, so
 * entries must not be removed or reordered once indexed. parse builds both; addExamplesFrom then
 * tops up the examples, and entriesOf answers lookups. Words must pass through keyOf on both the
 * storing and the searching side to meet.
 */
#include "glossary.h"

#include "content_error.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

struct PartOfSpeechName {
    QStringView code;
    PartOfSpeech part;
    QStringView russian;
};

// The one table for both directions: partOfSpeechOf searches it by code, partOfSpeechName by enum
// value. A new part of speech needs a row here, or the latter has no name to read.
constexpr std::array partOfSpeechNames {
    PartOfSpeechName { u"verb", PartOfSpeech::Verb, u"глагол" },
    PartOfSpeechName { u"noun", PartOfSpeech::Noun, u"существительное" },
    PartOfSpeechName { u"adj", PartOfSpeech::Adjective, u"прилагательное" },
    PartOfSpeechName { u"adv", PartOfSpeech::Adverb, u"наречие" },
    PartOfSpeechName { u"pron", PartOfSpeech::Pronoun, u"местоимение" },
    PartOfSpeechName { u"art", PartOfSpeech::Article, u"артикль" },
    PartOfSpeechName { u"num", PartOfSpeech::Numeral, u"числительное" },
    PartOfSpeechName { u"prep", PartOfSpeech::Preposition, u"предлог" },
    PartOfSpeechName { u"conj", PartOfSpeech::Conjunction, u"союз" },
    PartOfSpeechName { u"part", PartOfSpeech::Particle, u"частица" },
    PartOfSpeechName { u"interj", PartOfSpeech::Interjection, u"междометие" },
    PartOfSpeechName { u"name", PartOfSpeech::Name, u"имя собственное" },
};

// Empty items are dropped, so "run, , ran," gives "run" and "ran", and a blank field gives an
// empty list.
QStringList commaSeparated(const QString& value)
{
    QStringList items;
    for (const QString& item : value.split(u','))
        if (!item.trimmed().isEmpty())
            items.append(item.trimmed());
    return items;
}

// "noun f" → Noun, Feminine; throws ContentError for an unknown code.
std::pair<PartOfSpeech, Gender> partOfSpeechOf(const QString& field, qsizetype lineIndex)
{
    const QStringList words = field.split(u' ', Qt::SkipEmptyParts);
    // value(0) yields an empty string for a blank field; that matches no code, so the field is
    // refused below rather than read out of range.
    const auto known = std::ranges::find_if(
        partOfSpeechNames, [&words](const PartOfSpeechName& name) { return words.value(0) == name.code; });
    if (known == partOfSpeechNames.end() || words.size() > 2)
        throw ContentError::atLine(lineIndex, u"unknown part of speech \"%1\""_s.arg(field));
    if (words.size() == 1)
        return { known->part, Gender::None };
    static const QHash<QString, Gender> genders { { u"m"_s, Gender::Masculine }, { u"f"_s, Gender::Feminine },
        { u"mf"_s, Gender::Common } };
    // Only nouns may carry a gender: "verb m" is refused just like "noun x".
    if (known->part != PartOfSpeech::Noun || !genders.contains(words[1]))
        throw ContentError::atLine(lineIndex, u"unknown part of speech \"%1\""_s.arg(field));
    return { known->part, genders.value(words[1]) };
}

GlossaryEntry entryOf(const QString& line, qsizetype lineIndex)
{
    const QStringList fields = line.split(u'|');
    if (fields.size() != 4)
        throw ContentError::atLine(lineIndex, u"expected \"forms | part of speech | translations | meaning\""_s);
    GlossaryEntry entry;
    entry.forms = commaSeparated(fields[0]);
    // Also works when there are no forms, leaving the headword empty until the check below throws.
    entry.headword = entry.forms.value(0);
    std::tie(entry.partOfSpeech, entry.gender) = partOfSpeechOf(fields[1].trimmed(), lineIndex);
    entry.translations = commaSeparated(fields[2]);
    entry.meaning = fields[3].trimmed();
    if (entry.forms.isEmpty() || entry.translations.isEmpty() || entry.meaning.isEmpty())
        throw ContentError::atLine(lineIndex, u"the forms, the translations and the meaning may not be empty"_s);
    // A form made of punctuation alone would get an empty key, under which no word could be told
    // from another.
    for (const QString& form : std::as_const(entry.forms)) {
        if (Glossary::keyOf(form).isEmpty())
            throw ContentError::atLine(lineIndex, u"the form \"%1\" has no letters"_s.arg(form));
    }
    return entry;
}

UsageExample exampleOf(const QString& line, qsizetype lineIndex)
{
    const qsizetype separator = line.indexOf(u" = "_s);
    const UsageExample example { line.sliced(1, std::max<qsizetype>(separator - 1, 0)).trimmed(),
        separator < 0 ? QString() : line.sliced(separator + 3).trimmed() };
    if (example.text.isEmpty() || example.translation.isEmpty())
        throw ContentError::atLine(lineIndex, u"expected \"- example = translation\""_s);
    return example;
}

} // namespace

QString GlossaryEntry::partOfSpeechName() const
{
    // Dereferenced without a check, so the part of speech must have a row in the table.
    const auto named = std::ranges::find(partOfSpeechNames, partOfSpeech, &PartOfSpeechName::part);
    const QString name = named->russian.toString();
    switch (gender) {
    case Gender::None:
        return name;
    case Gender::Masculine:
        return name + u", мужской род"_s;
    case Gender::Feminine:
        return name + u", женский род"_s;
    case Gender::Common:
        return name + u", общий род"_s;
    }
    return name;
}

Glossary Glossary::parse(const QString& text)
{
    Glossary glossary;
    // The same headword may return as another part of speech or gender, so "run" can be both a
    // verb and a noun, but not two verbs.
    QSet<QString> seen; // headword, part of speech and gender
    const QStringList lines = text.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = lines[index].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A leading "-" marks an example of the latest entry, so the order of lines matters and an
        // entry cannot itself begin with "-".
        if (!line.startsWith(u'-')) {
            GlossaryEntry entry = entryOf(line, index);
            const QString identity
                = u"%1 %2 %3"_s.arg(entry.headword).arg(int(entry.partOfSpeech)).arg(int(entry.gender));
            if (seen.contains(identity))
                throw ContentError::atLine(
                    index, u"\"%1\" has an entry of this part of speech and gender already"_s.arg(entry.headword));
            seen.insert(identity);
            glossary.m_entries.append(std::move(entry));
            // Follows the append, because index reads the forms from the stored entry; the local
            // one has been moved from.
            glossary.index(glossary.m_entries.size() - 1);
        } else if (glossary.m_entries.isEmpty()) {
            throw ContentError::atLine(index, u"an example comes before the first entry"_s);
        } else if (glossary.m_entries.last().examples.size() == examplesPerEntry) {
            throw ContentError::atLine(index, u"an entry has at most %1 examples"_s.arg(examplesPerEntry));
        } else {
            glossary.m_entries.last().examples.append(exampleOf(line, index));
        }
    }
    return glossary;
}

QString Glossary::keyOf(QStringView word)
{
    // Keeps letters and digits in lower case and drops the rest, so "Don't" and "dont," share the
    // key "dont", and "well-known" becomes "wellknown".
    QString key;
    for (const QChar character : word) {
        if (character.isLetterOrNumber())
            key.append(character.toLower());
    }
    return key;
}

QStringList Glossary::keysIn(QStringView text)
{
    QStringList keys;
    // Splits at blanks only, so a hyphenated word stays one key. A piece without letters or
    // digits, such as a lone dash, gives none.
    for (const QStringView piece : text.split(u' ', Qt::SkipEmptyParts)) {
        if (const QString key = keyOf(piece); !key.isEmpty())
            keys.append(key);
    }
    return keys;
}

void Glossary::addExamplesFrom(const QList<UsageExample>& sentences)
{
    // Story sentences come first and so fill the free places before examples borrowed from other
    // entries. The pool is a copy completed before any entry changes, so examples added below are
    // not gone through again.
    QList<UsageExample> pool = sentences;
    for (const GlossaryEntry& entry : std::as_const(m_entries))
        pool.append(entry.examples);
    for (const UsageExample& sentence : std::as_const(pool)) {
        // A set, so a sentence with both "run" and "ran" is offered once to the entry that has
        // both forms.
        QSet<qsizetype> shown;
        for (const QString& key : keysIn(sentence.text)) {
            const QList<qsizetype> positions = m_positionsByKey.value(key);
            if (positions.size() == 1)
                shown.insert(positions.first());
        }
        for (const qsizetype position : std::as_const(shown)) {
            QList<UsageExample>& examples = m_entries[position].examples;
            // The pool also holds the entry's own examples, so the check for duplicates keeps them
            // from being added again.
            if (examples.size() < examplesPerEntry && !examples.contains(sentence))
                examples.append(sentence);
        }
    }
}

QList<GlossaryEntry> Glossary::entriesOf(QStringView word) const
{
    QList<GlossaryEntry> found;
    // An unknown word gives an empty list. Otherwise the entries come in file order, since
    // positions were added in ascending order.
    for (const qsizetype position : m_positionsByKey.value(keyOf(word)))
        found.append(m_entries[position]);
    return found;
}

void Glossary::index(qsizetype position)
{
    // Forms such as "Run" and "run" share a key. Collecting keys in a set records the position
    // once; twice would make the key look shared to addExamplesFrom, and entriesOf would return
    // the entry twice.
    QSet<QString> keys;
    for (const QString& form : std::as_const(m_entries[position].forms))
        keys.insert(keyOf(form));
    for (const QString& key : std::as_const(keys))
        m_positionsByKey[key].append(position);
}
