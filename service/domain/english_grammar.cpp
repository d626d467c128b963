/*
 * Supplies the English checks that work on a CorrectionDraft: the choice of "a" or "an", agreement
 * of the verb with a pronoun, and the recognition of questions. Articles are chosen by the sound
 * of the next word, judged from its spelling with two lists of exceptions. Agreement is only a
 * table here, which fixSubjectAgreement applies.
 */
#include "english_grammar.h"

#include "correction_draft.h"
#include "subject_agreement.h"
#include "word_case.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace english {
namespace {

    // Openings of words whose first letter does not give their first sound.
    const QStringList silentH { u"hour"_s, u"honest"_s, u"honour"_s, u"honor"_s, u"heir"_s };
    // The openings are long enough to leave other words alone: "united" matches "unit" and takes
    // "a", while "uninteresting" matches none and takes "an" by its first letter.
    const QStringList vowelLetterConsonantSound { u"unic"_s, u"unif"_s, u"unio"_s, u"uniq"_s, u"unis"_s, u"unit"_s,
        u"univ"_s, u"use"_s, u"usu"_s, u"uti"_s, u"ura"_s, u"ure"_s, u"eu"_s, u"ewe"_s, u"one"_s, u"once"_s, u"ufo"_s };

    // The word may not be empty, as its first character is read; fixArticles skips empty words
    // before calling. The exception lists go first, since the letter alone would misjudge "hour"
    // and "university".
    bool startsWithVowelSound(const QString& word)
    {
        const QString lower = word.toLower();
        const auto opens = [&lower](const QString& opening) { return lower.startsWith(opening); };
        if (std::ranges::any_of(silentH, opens))
            return true;
        if (std::ranges::any_of(vowelLetterConsonantSound, opens))
            return false;
        return u"aeiou"_s.contains(lower.front());
    }

    // Persons: I, you, he/she/it, we, they.
    const AgreementRules agreement {
        .persons { { u"i"_s, 0 }, { u"you"_s, 1 }, { u"he"_s, 2 }, { u"she"_s, 2 }, { u"it"_s, 2 }, { u"we"_s, 3 },
            { u"they"_s, 4 } },
        .pluralPersons { 1, 3, 4 },
        .conjugations {
            { u"to be"_s, { u"am"_s, u"are"_s, u"is"_s, u"are"_s, u"are"_s }, {} },
            { u"to have"_s, { u"have"_s, u"have"_s, u"has"_s, u"have"_s, u"have"_s }, {} },
            { u"to be"_s, { u"was"_s, u"were"_s, u"was"_s, u"were"_s, u"were"_s }, { u"were"_s } },
        },
        .auxiliaries { u"do"_s, u"does"_s, u"did"_s, u"can"_s, u"could"_s, u"will"_s, u"would"_s, u"shall"_s,
            u"should"_s, u"may"_s, u"might"_s, u"must"_s, u"let"_s },
        .conjunctions { u"and"_s },
    };

} // namespace

void fixArticles(CorrectionDraft& draft)
{
    // Stops one token early because each article is judged by the token after it. Written as index
    // + 1, the test also holds for an empty draft.
    for (qsizetype index = 0; index + 1 < draft.size(); ++index) {
        const QString article = draft[index].word.toLower();
        const QString& next = draft[index + 1].word;
        // A trail on the article, as in "a, apple", separates it from the next word, so the pair
        // is left alone.
        if ((article != u"a" && article != u"an") || !draft[index].trail.isEmpty() || next.isEmpty())
            continue;
        const bool needsAn = startsWithVowelSound(next);
        // Both sides agree when the article is right already. For "a apple" needsAn is true and
        // the article is not "an", so the code goes on to replace it.
        if (needsAn == (article == u"an"))
            continue;
        const QString right = withCaseOf(needsAn ? u"an"_s : u"a"_s, draft[index].word);
        draft.replaceWord(index, right,
            needsAn ? u"Перед «%1» нужен артикль «an»: слово начинается с гласного звука."_s.arg(next)
                    : u"Перед «%1» нужен артикль «a»: слово начинается с согласного звука."_s.arg(next));
    }
}

void fixAgreement(CorrectionDraft& draft)
{
    fixSubjectAgreement(draft, agreement);
}

// The second word matters only after "what": "What a day" gives false, "What day" gives true. Case
// is ignored in both words.
bool opensQuestion(const QString& firstWord, const QString& secondWord)
{
    // An opening word outside this list, such as "do" or "will", gives false.
    static const QStringList openers { u"what"_s, u"where"_s, u"when"_s, u"why"_s, u"who"_s, u"whom"_s, u"whose"_s,
        u"which"_s, u"how"_s, u"is"_s, u"are"_s, u"am"_s, u"was"_s, u"were"_s, u"does"_s, u"did"_s, u"can"_s,
        u"could"_s, u"would"_s, u"should"_s, u"shall"_s };
    const QString first = firstWord.toLower();
    // "What a day!" exclaims.
    const bool exclaims = first == u"what" && (secondWord.toLower() == u"a" || secondWord.toLower() == u"an");
    return openers.contains(first) && !exclaims;
}

} // namespace english
