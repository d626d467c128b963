/*
 * Corrects Spanish drafts in place, attaching a Russian tip to each article it changes.
 * fixArticles looks at neighbouring words and takes the noun's gender from the glossary, leaving
 * the article alone when the gender is unclear. fixAgreement only hands this file's table of
 * pronouns and verb forms to the shared agreement check.
 */
#include "spanish_grammar.h"

#include "correction_draft.h"
#include "glossary.h"
#include "subject_agreement.h"
#include "word_case.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace spanish {
namespace {

    // Feminine nouns that take "un" because they open with a stressed "a".
    const QStringList stressedA { u"agua"_s, u"águila"_s, u"alma"_s, u"arma"_s, u"área"_s, u"aula"_s, u"ala"_s,
        u"ave"_s, u"hacha"_s, u"hambre"_s, u"hada"_s, u"ancla"_s, u"arca"_s };

    // The gender of the noun as a singular (its headword), when the glossary gives just one.
    std::optional<Gender> genderOf(const QString& word, const Glossary& glossary)
    {
        std::optional<Gender> gender;
        for (const GlossaryEntry& entry : glossary.entriesOf(word)) {
            // A plural also finds its entry, but its key differs from the headword's: "casas" is
            // passed over, "casa" is not.
            if (entry.partOfSpeech != PartOfSpeech::Noun || Glossary::keyOf(entry.headword) != Glossary::keyOf(word))
                continue;
            // Entries that disagree, as for a noun whose meaning changes with its gender, give no
            // answer.
            if (gender && *gender != entry.gender)
                return std::nullopt;
            gender = entry.gender;
        }
        // Without a matching entry the optional is empty, equals neither value, and is returned
        // empty below.
        if (gender == Gender::None || gender == Gender::Common)
            return std::nullopt;
        return gender;
    }

    // Persons: yo, tú, él …, nosotros …, vosotros …, ellos ….
    const AgreementRules agreement {
        .persons { { u"yo"_s, 0 }, { u"tú"_s, 1 }, { u"él"_s, 2 }, { u"ella"_s, 2 }, { u"usted"_s, 2 },
            { u"nosotros"_s, 3 }, { u"nosotras"_s, 3 }, { u"vosotros"_s, 4 }, { u"vosotras"_s, 4 }, { u"ellos"_s, 5 },
            { u"ellas"_s, 5 }, { u"ustedes"_s, 5 } },
        .pluralPersons { 3, 4, 5 },
        .conjugations {
            { u"ser"_s, { u"soy"_s, u"eres"_s, u"es"_s, u"somos"_s, u"sois"_s, u"son"_s }, {} },
            { u"estar"_s, { u"estoy"_s, u"estás"_s, u"está"_s, u"estamos"_s, u"estáis"_s, u"están"_s }, {} },
            { u"tener"_s, { u"tengo"_s, u"tienes"_s, u"tiene"_s, u"tenemos"_s, u"tenéis"_s, u"tienen"_s }, {} },
            { u"haber"_s, { u"he"_s, u"has"_s, u"ha"_s, u"hemos"_s, u"habéis"_s, u"han"_s }, {} },
        },
        .auxiliaries {},
        .conjunctions { u"y"_s, u"e"_s, u"o"_s, u"u"_s, u"ni"_s },
    };

} // namespace

void fixArticles(CorrectionDraft& draft, const Glossary& glossary)
{
    // Stops one short of the end because the next word is read; written as a sum, it also holds
    // for an empty draft.
    for (qsizetype index = 0; index + 1 < draft.size(); ++index) {
        const QString article = draft[index].word.toLower();
        // Punctuation after the article parts it from the next word, so the two are not judged
        // together.
        if ((article != u"un" && article != u"una") || !draft[index].trail.isEmpty())
            continue;
        const QString& noun = draft[index + 1].word;
        const std::optional<Gender> gender = genderOf(noun, glossary);
        if (!gender)
            continue;
        const bool takesUn = *gender == Gender::Masculine || stressedA.contains(noun.toLower());
        // True when the article is already right. For "una agua" takesUn is true but the article
        // is not "un", so it is replaced.
        if (takesUn == (article == u"un"))
            continue;
        const QString right = takesUn ? u"un"_s : u"una"_s;
        const QString tip = *gender == Gender::Masculine
            ? u"«%1» — существительное мужского рода, поэтому «un %1»."_s.arg(noun)
            : takesUn ? u"«%1» — женского рода, но начинается с ударного «a», поэтому «un %1»."_s.arg(noun)
                      : u"«%1» — существительное женского рода, поэтому «una %1»."_s.arg(noun);
        // Takes over the case of the word replaced: "Un casa" becomes "Una casa".
        draft.replaceWord(index, withCaseOf(right, draft[index].word), tip);
    }
}

// The person numbers 0 to 5 in the table match the order of the six forms of each verb: "yo" is 0,
// and form 0 of "tener" is "tengo". A new verb must list its forms in that order.
void fixAgreement(CorrectionDraft& draft)
{
    fixSubjectAgreement(draft, agreement);
}

} // namespace spanish
