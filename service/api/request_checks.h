#pragma once

#include <QString>

// Checks of request values shared by the endpoints.
namespace checks {

// A language named in the path: HttpError(404) unless the service offers it.
void pathLanguage(const QString& code);
// A language named in the body: Refusal(400) unless the service offers it.
void bodyLanguage(const QString& code);
// Refusal(400) unless the level is one of 0 … 5.
void level(qint64 level);
// The text trimmed; Refusal(400) with the message when nothing is left.
QString nonEmpty(const QString& text, const QString& message);

} // namespace checks
