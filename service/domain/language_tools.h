#pragma once

#include <QList>
#include <QStringList>

struct WordTranslation {
    QStringList wordTranslations;
    QString partOfSpeech;
    QString infinitive;
    QStringList infinitiveTranslations;
    QString singleForm;
    QString sentenceTranslation;
    QList<std::pair<QString, QString>> examples; // example, its translation
};

struct TextCorrection {
    QString text;
    QStringList tips; // in Russian
    QString translation;
};

struct DictionaryExample {
    QString text;
    QString translation;
};

struct DictionaryEntry {
    QString word;
    QString meaning;
    QString partOfSpeech;
    QString translation;
    QList<DictionaryExample> examples;
};

// The language work behind the paid tools, kept apart so it can be replaced whole. This version knows no
// vocabulary: it answers every call in its form, with the word itself and empty translations, and corrects only
// spacing, the capital letter at the start and the closing punctuation.
class LanguageTools {
public:
    WordTranslation translate(const QString& lang, const QString& word, const QString& sentence) const;
    TextCorrection correct(const QString& lang, const QString& text) const;
    QList<DictionaryEntry> lookUp(const QString& lang, const QString& word) const;
};
