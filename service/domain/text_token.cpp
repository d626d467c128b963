/*
 * Splits a piece at its first and last letter or digit, and finds or changes the sentence mark in
 * what trails the word. Reading and setting the mark both start from closingQuotesStart, so they
 * agree on its place.
 */
#include "text_token.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool isClosingQuote(QChar character)
{
    return u"\"')]»”’"_s.contains(character);
}

bool isSentenceMark(QChar character)
{
    return u".!?…"_s.contains(character);
}

// Where the closing quotes and brackets at the end of the trail begin.
qsizetype closingQuotesStart(const QString& trail)
{
    // For the trail ".\"" this gives 1, so the mark is at 0; a trail of quotes alone gives 0,
    // which means no mark.
    qsizetype start = trail.size();
    while (start > 0 && isClosingQuote(trail[start - 1]))
        --start;
    return start;
}

} // namespace

TextToken TextToken::of(QStringView piece)
{
    const auto isWordCharacter = [](QChar character) { return character.isLetterOrNumber(); };
    const auto first = std::ranges::find_if(piece, isWordCharacter);
    // Keeping a piece without a word in the trail lets closingMark find a lone "?".
    if (first == piece.end())
        return { QString(), QString(), piece.toString() };
    const qsizetype start = first - piece.begin();
    // Searching from the back keeps inner punctuation in the word: "don't!" has its last letter 1
    // from the end, so end is 5 and the word is "don't".
    const qsizetype end
        = piece.size() - (std::ranges::find_if(piece.crbegin(), piece.crend(), isWordCharacter) - piece.crbegin());
    return { piece.first(start).toString(), piece.sliced(start, end - start).toString(), piece.sliced(end).toString() };
}

QChar TextToken::closingMark() const
{
    const qsizetype quotes = closingQuotesStart(trail);
    return quotes > 0 && isSentenceMark(trail[quotes - 1]) ? trail[quotes - 1] : QChar();
}

void TextToken::setClosingMark(QChar mark)
{
    const qsizetype quotes = closingQuotesStart(trail);
    if (quotes > 0 && isSentenceMark(trail[quotes - 1]))
        trail[quotes - 1] = mark;
    else
        trail.insert(quotes, mark);
}
