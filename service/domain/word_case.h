#pragma once

#include <QString>

// The replacement written in the case of the word it replaces: "An" for "A", "HAVE" for "HAS", "have" for "has".
QString withCaseOf(const QString& replacement, const QString& original);
// The word with its first letter in upper case.
QString capitalized(const QString& word);
