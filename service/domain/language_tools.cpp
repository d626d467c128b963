/*
 * Answers word, correction and dictionary requests by choosing a glossary by language code and
 * copying what its entries say into result structures. glossaryOf is the one way to that data, and
 * an unknown language reads as a glossary without entries, so the callers need no check of their
 * own. gloss supplies the Russian text wherever translate and correct have none. The methods are
 * const and keep nothing between calls.
 */
#include "language_tools.h"

#include "text_corrector.h"
#include "text_token.h"
#include "word_case.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Decides whether a headword is reported as the singular form. Verbs report theirs as the
// infinitive instead, and the remaining parts of speech leave both fields empty.
bool hasSingleForm(PartOfSpeech part)
{
    switch (part) {
    case PartOfSpeech::Noun:
    case PartOfSpeech::Adjective:
    case PartOfSpeech::Pronoun:
    case PartOfSpeech::Article:
    case PartOfSpeech::Numeral:
        return true;
    default:
        return false;
    }
}

} // namespace

LanguageTools::LanguageTools(QHash<QString, Glossary> glossaries)
    : m_glossaries(std::move(glossaries))
{
}

WordTranslation LanguageTools::translate(
    const QString& lang, const QString& word, const QString& sentence, const QString& sentenceTranslation) const
{
    WordTranslation translation;
    // Filled in before the word is looked up, so an unknown word still brings back a translated
    // sentence.
    translation.sentenceTranslation = sentenceTranslation.isEmpty() ? gloss(lang, sentence) : sentenceTranslation;
    const QList<GlossaryEntry> entries = glossaryOf(lang).entriesOf(word);
    if (entries.isEmpty())
        return translation;
    // Refers into the local list, which entriesOf returns by value; the list must stay alive as
    // long as the entry is used.
    const GlossaryEntry& entry = entries.first();
    translation.wordTranslations = entry.translations;
    translation.partOfSpeech = entry.partOfSpeechName();
    if (entry.partOfSpeech == PartOfSpeech::Verb) {
        translation.infinitive = entry.headword;
        translation.infinitiveTranslations = entry.translations;
    } else if (hasSingleForm(entry.partOfSpeech)) {
        translation.singleForm = entry.headword;
    }
    for (const UsageExample& example : entry.examples) {
        // The comparison is exact: the same sentence with other spacing or case would still be
        // listed.
        if (example.text != sentence)
            translation.examples.append(example);
    }
    return translation;
}

TextCorrection LanguageTools::correct(const QString& lang, const QString& text) const
{
    const CorrectedText corrected = TextCorrector::correct(lang, text, glossaryOf(lang));
    return { corrected.text, corrected.tips, gloss(lang, corrected.text) };
}

QList<DictionaryEntry> LanguageTools::lookUp(const QString& lang, const QString& word) const
{
    QList<DictionaryEntry> found;
    for (const GlossaryEntry& entry : glossaryOf(lang).entriesOf(word)) {
        found.append({ entry.headword, entry.meaning, entry.partOfSpeechName(), entry.translations.join(u", "),
            entry.examples });
    }
    return found;
}

QString LanguageTools::gloss(const QString& lang, const QString& text) const
{
    static const QRegularExpression whiteSpace(u"\\s+"_s);
    const Glossary& glossary = glossaryOf(lang);
    QStringList glossed;
    // Stays true until a word has taken the capital. An article at the start is emptied and leaves
    // it set, so the capital falls on the word after it.
    bool opensSentence = true;
    for (const QString& piece : text.split(whiteSpace, Qt::SkipEmptyParts)) {
        TextToken token = TextToken::of(piece);
        token.lead.remove(u'¿').remove(u'¡'); // Russian has no opening marks
        if (const QList<GlossaryEntry> entries = glossary.entriesOf(token.word); !entries.isEmpty()) {
            const GlossaryEntry& entry = entries.first();
            // An entry other than an article needs at least one translation here, since first()
            // may not be called on an empty list.
            token.word = entry.partOfSpeech == PartOfSpeech::Article ? QString() : entry.translations.first();
        }
        if (opensSentence && !token.word.isEmpty()) {
            token.word = capitalized(token.word);
            opensSentence = false;
        }
        opensSentence = opensSentence || !token.closingMark().isNull();
        // An article without punctuation leaves nothing to write; skipping it avoids a double
        // space in the joined text.
        if (!token.text().isEmpty())
            glossed.append(token.text());
    }
    return glossed.join(u' ');
}

const Glossary& LanguageTools::glossaryOf(const QString& lang) const
{
    static const Glossary none;
    const auto found = m_glossaries.constFind(lang);
    return found == m_glossaries.constEnd() ? none : *found;
}
