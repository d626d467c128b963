#pragma once

class CorrectionDraft;
class Glossary;

// Grammar checks of Spanish texts.
namespace spanish {

// "un" before a masculine noun, "una" before a feminine one, as the glossary gives their genders:
// "un casa" → "una casa"; "un" also before a feminine noun that opens with a stressed "a" ("un agua").
void fixArticles(CorrectionDraft& draft, const Glossary& glossary);
// ser, estar, tener and haber in the present after a personal pronoun: "yo tiene" → "yo tengo".
void fixAgreement(CorrectionDraft& draft);

} // namespace spanish
