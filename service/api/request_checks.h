#pragma once

#include <QString>

// Checks of request values shared by the endpoints.
namespace checks {

// The longest values taken, in characters.
constexpr qsizetype longestWord = 100;
constexpr qsizetype longestSentence = 1000; // a line of a story, an example or a translation
constexpr qsizetype longestTextToCorrect = 5000;
constexpr qsizetype longestEmail = 254; // as RFC 5321 allows

// A language named in the path: HttpError(404) unless the service offers it.
void pathLanguage(const QString& code);
// A language named in the body: Refusal(400) unless the service offers it.
void bodyLanguage(const QString& code);
// Refusal(400) unless the level is one of 0 … 5.
void level(qint64 level);
// The text trimmed; Refusal(400) with the message when nothing is left.
QString nonEmpty(const QString& text, const QString& message);
// Refusal(400) when the text is longer than longest; tooLong starts the message ("Слово слишком длинное").
void notLongerThan(const QString& text, qsizetype longest, const QString& tooLong);

} // namespace checks
