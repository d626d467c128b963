#pragma once

#include <QHash>
#include <QStringList>

class CorrectionDraft;

// A verb by grammatical person, for the agreement check.
struct Conjugation {
    QString verb; // as a tip names it: "to be", "tener"
    QStringList forms; // by person
    QStringList tolerated; // forms never corrected, as they may be right in another mood: "if I were you"
};

// What the agreement check knows of a language.
struct AgreementRules {
    QHash<QString, qsizetype> persons; // subject pronouns in lower case, with their person
    QList<qsizetype> pluralPersons;
    QList<Conjugation> conjugations;
    QStringList auxiliaries; // after these a pronoun takes a bare verb: "does he have"
    QStringList conjunctions; // after these a pronoun may close a compound subject, which takes the plural
};

// Puts a verb of the rules right after a subject pronoun into the pronoun's person: "I has" → "I have". After a
// conjunction a plural verb stays ("you and I are"), and a singular one is put right only after a plural pronoun
// ("and they has" → "and they have").
void fixSubjectAgreement(CorrectionDraft& draft, const AgreementRules& rules);
