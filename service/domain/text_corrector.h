#pragma once

#include <QStringList>

class Glossary;

struct CorrectedText {
    QString text;
    QStringList tips; // one per change, in Russian, in the order of the text
};

// A rule-based corrector: white space, the capital letter that opens a sentence, the closing punctuation, and for
// English and Spanish the articles and the agreement of the commonest verbs with a personal pronoun. A lone
// sentence may go without a closing full stop, as a short answer does; a question may not.
class TextCorrector {
public:
    // glossary: of the text's language, for the genders of Spanish nouns
    static CorrectedText correct(const QString& lang, const QString& text, const Glossary& glossary);
};
