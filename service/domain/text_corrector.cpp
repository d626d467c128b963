/*
 * Runs a text through a chain of fixes on one CorrectionDraft, which holds the tokens and gathers
 * the tips. Grammar fixes depend on the language, while capitals and closing punctuation are
 * handled for all languages, with extra rules for English and Spanish. Each step sees the words as
 * the steps before it left them.
 */
#include "text_corrector.h"

#include "correction_draft.h"
#include "english_grammar.h"
#include "spanish_grammar.h"
#include "word_case.h"

using namespace Qt::StringLiterals;

namespace {

void capitalizeSentences(CorrectionDraft& draft)
{
    for (const CorrectionDraft::Sentence& sentence : draft.sentences()) {
        const QString word = draft[sentence.first].word;
        // A sentence that opens with a digit or is already capitalized is not touched, so it gets
        // no tip.
        if (!word.isEmpty() && word.front().isLower()) {
            draft.replaceWord(sentence.first, capitalized(word),
                u"Предложение начинается с заглавной буквы: «%1» → «%2»."_s.arg(word, capitalized(word)));
        }
    }
}

// The closing mark the sentence asks for: "?" for a question, "!" for a Spanish exclamation; null when any will do.
QChar wantedMark(const CorrectionDraft& draft, const CorrectionDraft::Sentence& sentence, const QString& lang)
{
    // Spanish shows its intent by the opening mark, English by its first two words; for other
    // languages no mark is asked for.
    const TextToken& first = draft[sentence.first];
    if (lang == u"es")
        return first.lead.contains(u'¿') ? u'?' : first.lead.contains(u'¡') ? u'!' : QChar();
    const QString second = sentence.last > sentence.first ? draft[sentence.first + 1].word : QString();
    return lang == u"en" && english::opensQuestion(first.word, second) ? u'?' : QChar();
}

void fixClosingPunctuation(CorrectionDraft& draft, const QString& lang)
{
    const qsizetype lastToken = draft.size() - 1;
    // In "Hello !" the mark is a token without a word. It is joined to "Hello" before the
    // sentences are read, so that the loop below finds it on the word it closes.
    if (lastToken > 0 && draft[lastToken].word.isEmpty() && !draft[lastToken].closingMark().isNull()) {
        draft.joinToPrevious(lastToken);
        draft.note(lastToken - 1, u"Перед знаком препинания пробел не нужен."_s);
    }
    const QList<CorrectionDraft::Sentence> sentences = draft.sentences();
    for (qsizetype index = 0; index < sentences.size(); ++index) {
        const CorrectionDraft::Sentence& sentence = sentences[index];
        // A reference into the draft: setting the mark changes the token directly, so the tip has
        // to be noted separately.
        TextToken& closing = draft[sentence.last];
        const QChar mark = closing.closingMark();
        const QChar wanted = wantedMark(draft, sentence, lang);
        // Only a missing mark or a full stop gives way: "Where is he." gets "?", but "Where is
        // he!" keeps its mark.
        if (!wanted.isNull() && mark != wanted && (mark.isNull() || mark == u'.')) {
            closing.setClosingMark(wanted);
            draft.note(sentence.last,
                wanted == u'?' ? u"Вопрос заканчивается знаком «?»."_s : u"Восклицание заканчивается знаком «!»."_s);
        } else if (lang == u"es" && wanted.isNull() && (mark == u'?' || mark == u'!')) {
            // The reverse case: the closing mark is there and the opening one is not, so "Hola?"
            // becomes "¿Hola?".
            draft[sentence.first].lead.prepend(mark == u'?' ? u'¿' : u'¡');
            draft.note(sentence.first,
                mark == u'?' ? u"В испанском вопрос открывается знаком «¿»."_s
                             : u"В испанском восклицание открывается знаком «¡»."_s);
        } else if (index == sentences.size() - 1 && index > 0 && mark.isNull()) {
            // Reached only by the last of several sentences: "Sí. Bueno" gets a full stop, "Bueno"
            // alone does not.
            closing.setClosingMark(u'.');
            draft.note(sentence.last, u"Текст из нескольких предложений заканчивается точкой, как и они."_s);
        }
    }
}

} // namespace

CorrectedText TextCorrector::correct(const QString& lang, const QString& text, const Glossary& glossary)
{
    CorrectionDraft draft(text);
    // Grammar goes first because it may change the words whose capitals and question form are
    // looked at afterwards.
    if (lang == u"en") {
        english::fixArticles(draft);
        english::fixAgreement(draft);
    } else if (lang == u"es") {
        spanish::fixArticles(draft, glossary);
        spanish::fixAgreement(draft);
    }
    capitalizeSentences(draft);
    fixClosingPunctuation(draft, lang);
    return { draft.text(), draft.tips() };
}
