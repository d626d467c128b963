/*
 * Looks at each pair of neighbouring words, a pronoun and what follows it, and replaces the second
 * when the rules give another form for that person. The language comes in only through the rules,
 * so the loop holds no words of its own.
 */
#include "subject_agreement.h"

#include "correction_draft.h"
#include "word_case.h"

#include <algorithm>

using namespace Qt::StringLiterals;

void fixSubjectAgreement(CorrectionDraft& draft, const AgreementRules& rules)
{
    for (qsizetype index = 0; index + 1 < draft.size(); ++index) {
        const auto person = rules.persons.constFind(draft[index].word.toLower());
        const QString before = index > 0 ? draft[index - 1].word.toLower() : QString();
        // Punctuation between the two words separates them: in "I, has" the verb is left alone.
        const bool isSubjectOfNextWord = draft[index].trail.isEmpty() && draft[index + 1].lead.isEmpty();
        if (person == rules.persons.constEnd() || !isSubjectOfNextWord || rules.auxiliaries.contains(before))
            continue;
        const QString verb = draft[index + 1].word.toLower();
        const auto conjugation = std::ranges::find_if(
            rules.conjugations, [&verb](const Conjugation& candidate) { return candidate.forms.contains(verb); });
        if (conjugation == rules.conjugations.end())
            continue;
        // The person is an index into forms, so each conjugation needs a form for every person in
        // the rules.
        const QString& right = conjugation->forms[*person];
        if (verb == right || conjugation->tolerated.contains(verb))
            continue;
        if (rules.conjunctions.contains(before)) {
            const bool isPluralVerb = std::ranges::any_of(
                rules.pluralPersons, [&](qsizetype plural) { return conjugation->forms[plural] == verb; });
            // "and she are" stays, as the subject may be compound; "and he am" stays too, since
            // the right form is unclear; "and they has" goes on to be corrected.
            if (isPluralVerb || !rules.pluralPersons.contains(*person))
                continue;
        }
        draft.replaceWord(index + 1, withCaseOf(right, draft[index + 1].word),
            u"С подлежащим «%1» глагол %2 стоит в форме «%3», а не «%4»."_s.arg(
                draft[index].word, conjugation->verb, right, draft[index + 1].word));
    }
}
