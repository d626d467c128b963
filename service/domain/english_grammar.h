#pragma once

class CorrectionDraft;
class QString;

// Grammar checks of English texts.
namespace english {

// "a" before a consonant sound, "an" before a vowel sound: "a apple" → "an apple", "an house" → "a house".
void fixArticles(CorrectionDraft& draft);
// "to be" and "to have" after a personal pronoun: "I has" → "I have", "they is" → "they are".
void fixAgreement(CorrectionDraft& draft);
// Whether a sentence opening with these words asks a question: "Where is …", "Does she …".
bool opensQuestion(const QString& firstWord, const QString& secondWord);

} // namespace english
