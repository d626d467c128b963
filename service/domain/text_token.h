#pragma once

#include <QString>

// A piece of text between blanks, split into its word and the punctuation stuck to it:
// "¿Dónde" → "¿", "Dónde", ""; "apple.\"" → "", "apple", ".\"".
struct TextToken {
    QString lead; // before the first letter or digit
    QString word; // from the first to the last letter or digit; empty when there is none
    QString trail; // after the last letter or digit; the whole piece when it has no word

    static TextToken of(QStringView piece);

    QString text() const { return lead + word + trail; }
    // The mark that ends a sentence here (".", "!", "?" or "…", closing quotes and brackets aside); null if none.
    QChar closingMark() const;
    // Puts the mark in place of the closing mark, or adds it before any closing quotes and brackets.
    void setClosingMark(QChar mark);
};
