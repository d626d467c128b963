/*
 * Carries the letter case of one word over to another.
 */
#include "word_case.h"

QString withCaseOf(const QString& replacement, const QString& original)
{
    // A single capital is not taken as all capitals, so "A" gives "An", not "AN".
    if (original.size() > 1 && original == original.toUpper())
        return replacement.toUpper();
    return !original.isEmpty() && original.front().isUpper() ? capitalized(replacement) : replacement;
}

QString capitalized(const QString& word)
{
    return word.isEmpty() ? word : word.front().toUpper() + word.sliced(1);
}
