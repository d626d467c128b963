#pragma once

#include "data/models/looked_up_word.h"

#include <QByteArray>

// The words as CSV that flash-card and spreadsheet programs import: UTF-8, a header row, then per word its headword,
// its translations and its examples, each example on its own line with its translation. A cell that a spreadsheet
// would read as a formula starts with an apostrophe.
QByteArray wordsCsv(const QList<LookedUpWord>& words);
