#pragma once

#include <QString>

// Whether the whole text is an e-mail address: ASCII word characters, dots and hyphens before "@",
// dotted parts after it and a top-level part of 2 to 4 characters.
bool isEmail(const QString& text);
