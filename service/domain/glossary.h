#pragma once

#include <QHash>
#include <QList>
#include <QStringList>

// A sentence that shows a word in use, and its Russian translation.
struct UsageExample {
    QString text;
    QString translation;

    friend bool operator==(const UsageExample&, const UsageExample&) = default;
};

enum class PartOfSpeech {
    Verb,
    Noun,
    Adjective,
    Adverb,
    Pronoun,
    Article,
    Numeral,
    Preposition,
    Conjunction,
    Particle,
    Interjection,
    Name,
};

enum class Gender { None, Masculine, Feminine, Common };

struct GlossaryEntry {
    QString headword; // the dictionary form: the infinitive of a verb, the singular of a noun
    QStringList forms; // as written, the headword first
    PartOfSpeech partOfSpeech = PartOfSpeech::Noun;
    Gender gender = Gender::None; // of a noun, in a language with genders
    QStringList translations; // Russian
    QString meaning; // a short definition, in the language of the entry
    QList<UsageExample> examples;

    // Its part of speech in Russian, with the gender of a noun: "существительное, женский род".
    QString partOfSpeechName() const;
};

// The vocabulary of one language: one entry per dictionary form, part of speech and gender, found by any of its
// forms.
class Glossary {
public:
    static constexpr qsizetype examplesPerEntry = 2;

    // Reads a glossary file. "#" starts a comment line; blank lines are skipped. An entry is one line
    //   <headword>, <other forms> | <part of speech> | <translations> | <meaning>
    // with the forms and the Russian translations comma-separated, followed by up to two example lines
    //   - <example> = <its translation>
    // Parts of speech: verb, noun (with m, f or mf for a gender), adj, adv, pron, art, num, prep, conj, part,
    // interj, name. Throws ContentError naming the line at fault.
    static Glossary parse(const QString& text);

    // A word as the glossary knows it: its letters and digits, lower-cased ("Don't!" → "dont").
    static QString keyOf(QStringView word);
    // The keys of the words of a text, split at white space; pieces without letters are left out.
    static QStringList keysIn(QStringView text);

    // Gives every entry short of examples sentences in which one of its forms stands, a form that no other entry
    // has: first the sentences given, then the examples of the other entries; in order, without repeats, up to two.
    void addExamplesFrom(const QList<UsageExample>& sentences);

    // The entries having the word (any spelling of a key) among their forms, in the order of the file.
    QList<GlossaryEntry> entriesOf(QStringView word) const;
    const QList<GlossaryEntry>& entries() const { return m_entries; }

private:
    void index(qsizetype position);

    QList<GlossaryEntry> m_entries;
    QHash<QString, QList<qsizetype>> m_positionsByKey;
};
