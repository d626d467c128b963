#pragma once

#include "glossary.h"

#include <QHash>
#include <QList>
#include <QStringList>

struct WordTranslation {
    QStringList wordTranslations;
    QString partOfSpeech;
    QString infinitive;
    QStringList infinitiveTranslations;
    QString singleForm;
    QString sentenceTranslation;
    QList<UsageExample> examples;
};

struct TextCorrection {
    QString text;
    QStringList tips; // in Russian
    QString translation;
};

struct DictionaryEntry {
    QString word;
    QString meaning;
    QString partOfSpeech;
    QString translation;
    QList<UsageExample> examples;
};

// The language work behind the paid tools, drawn from each language's glossary: word translation, word-by-word
// glosses, correction and dictionary look-up. A word is looked up by its key (Glossary::keyOf); where a form
// belongs to several entries, the first of the glossary speaks for it.
class LanguageTools {
public:
    explicit LanguageTools(QHash<QString, Glossary> glossaries);

    // The word's translations, part of speech, dictionary form and examples (without the sentence itself); an
    // unknown word has none. The sentence's translation is the one given, or else a gloss of the sentence.
    WordTranslation translate(
        const QString& lang, const QString& word, const QString& sentence, const QString& sentenceTranslation) const;
    // The corrected text, a tip per change, and a gloss of the corrected text.
    TextCorrection correct(const QString& lang, const QString& text) const;
    // The glossary entries having the word among their forms; none for an unknown word.
    QList<DictionaryEntry> lookUp(const QString& lang, const QString& word) const;
    // The text translated word by word with the first translation of each word: articles are left out, unknown
    // words stay as they are, punctuation stays in place.
    QString gloss(const QString& lang, const QString& text) const;

private:
    const Glossary& glossaryOf(const QString& lang) const;

    QHash<QString, Glossary> m_glossaries;
};
