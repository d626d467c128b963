/*
 * Finds the word a keyboard move leads to. Moves by word and to the story's ends search only the
 * paragraphs' text, split at blanks; moves by line first make the layout reach the line, then look
 * for words starting on it. Both hand their find to go(), so a search that finds nothing leaves
 * the cursor where it was. The word is kept as offsets into the text, not as a line, so it
 * outlives a new layout but must be cleared when the paragraphs are replaced.
 */
#include "word_cursor.h"

#include <algorithm>

namespace {

bool isWord(QStringView piece)
{
    return !clearWord(piece.toString()).isEmpty();
}

using Word = WordCursor::Word;

// The first word of the paragraph starting at or after `position` (inside a piece, the next piece's).
std::optional<Word> firstWordFrom(const StoryLayout& layout, qsizetype paragraph, qsizetype position)
{
    const QString& text = layout.paragraphs().at(paragraph).text();
    qsizetype start = std::max<qsizetype>(position, 0);
    // A position inside a piece skips the rest of it: in "one two", 1 moves on to the blank at 3,
    // and the loop finds "two" at 4.
    if (start > 0 && start < text.size() && text.at(start - 1) != u' ') {
        start = text.indexOf(u' ', start);
        if (start < 0)
            return std::nullopt;
    }
    while (start < text.size()) {
        if (text.at(start) == u' ') {
            ++start;
            continue;
        }
        qsizetype end = text.indexOf(u' ', start);
        if (end < 0)
            end = text.size();
        if (isWord(QStringView(text).sliced(start, end - start)))
            return Word { paragraph, start, end - start };
        start = end;
    }
    return std::nullopt;
}

// The last word of the paragraph starting before `position`.
std::optional<Word> lastWordBefore(const StoryLayout& layout, qsizetype paragraph, qsizetype position)
{
    const QString& text = layout.paragraphs().at(paragraph).text();
    // Starting one short of the position makes a word's own start lead to the word before it: in
    // "one two", 4 gives "one" while 5 gives "two".
    for (qsizetype last = std::min(position, text.size()) - 1; last >= 0;) {
        if (text.at(last) == u' ') {
            --last;
            continue;
        }
        // lastIndexOf() takes -1 as the last character, so a one-character piece at the start of
        // the text needs its own case. With no blank before the piece the search gives -1, and
        // adding 1 makes the start 0.
        const qsizetype start = last == 0 ? 0 : text.lastIndexOf(u' ', last - 1) + 1;
        qsizetype end = text.indexOf(u' ', start);
        if (end < 0)
            end = text.size();
        if (isWord(QStringView(text).sliced(start, end - start)))
            return Word { paragraph, start, end - start };
        last = start - 1;
    }
    return std::nullopt;
}

} // namespace

WordCursor::WordCursor(StoryLayout& layout)
    : m_layout(layout)
{
}

bool WordCursor::move(Move move)
{
    const qsizetype paragraphs = m_layout.paragraphs().size();
    if (paragraphs == 0)
        return false;
    const auto storyEnd = [&] { return previousBefore(paragraphs - 1, m_layout.paragraphs().last().text().size()); };
    if (!m_word)
        return go(move == Move::StoryEnd ? storyEnd() : nextFrom(0, 0));

    const Word word = *m_word;
    switch (move) {
    case Move::Previous:
        return go(previousBefore(word.paragraph, word.start));
    case Move::Next:
        return go(nextFrom(word.paragraph, word.start + word.length));
    case Move::StoryStart:
        return go(nextFrom(0, 0));
    case Move::StoryEnd:
        return go(storyEnd());
    case Move::LineStart:
    case Move::LineEnd: {
        const qsizetype line = lineOfWord(word);
        return line >= 0 && go(lineEnd(line, move == Move::LineEnd));
    }
    case Move::Up:
    case Move::Down: {
        qsizetype line = lineOfWord(word);
        if (line == 0 && move == Move::Up && m_layout.isEstimatedAbove()) {
            m_layout.layoutAbove();
            line = lineOfWord(word);
        }
        if (line < 0)
            return false;
        // Set by the first of a run of vertical moves: a word drawn from 100 to 140 aims at 120,
        // and that holds until another kind of move succeeds.
        if (!m_goal) {
            const QRectF first = rects().value(0);
            m_goal = first.center().x();
        }
        // Lines without a word (a lone dash, an empty paragraph) are passed over.
        if (move == Move::Up) {
            for (qsizetype above = line - 1; above >= 0; --above) {
                if (const auto found = onLine(above, *m_goal))
                    return go(found, true);
            }
        } else {
            for (qsizetype below = line + 1; m_layout.layoutLines(below); ++below) {
                if (const auto found = onLine(below, *m_goal))
                    return go(found, true);
            }
        }
        return false;
    }
    }
    return false;
}

bool WordCursor::placeAt(qreal y)
{
    if (m_layout.paragraphs().isEmpty())
        return false;
    m_layout.layoutUntil(y);
    qsizetype first = std::max<qsizetype>(m_layout.lineAt(y), 0);
    // A line that ends exactly at y does not reach below it: with a bottom of 20 and a y of 20,
    // the search starts on the next line.
    if (first < m_layout.laidLines() && m_layout.line(first).bottom <= y)
        ++first;
    for (qsizetype line = first; m_layout.layoutLines(line); ++line) {
        if (const auto found = lineEnd(line, false))
            return go(found);
    }
    // No word starts from there on, so the story's last word is taken; this fails only when the
    // story has no word at all.
    return go(previousBefore(m_layout.paragraphs().size() - 1, m_layout.paragraphs().last().text().size()));
}

void WordCursor::clear()
{
    m_word.reset();
    m_goal.reset();
}

QList<QRectF> WordCursor::rects() const
{
    if (!m_word)
        return {};
    const Word& word = *m_word;
    const qsizetype end = word.start + word.length;
    QList<QRectF> rects;
    for (qsizetype index = lineOfWord(word); index >= 0 && m_layout.layoutLines(index); ++index) {
        const StoryLayout::Line& line = m_layout.line(index);
        if (line.paragraph != word.paragraph || line.start >= end)
            break;
        // Clips the word to this line: characters 10 to 35 over lines starting at 0 and 30 give
        // the spans 10 to 30 and 30 to 35.
        const auto [left, right]
            = m_layout.span(index, std::max(word.start, line.start), std::min(end, line.start + line.length));
        rects.append(QRectF(QPointF(left, line.top), QPointF(right, line.bottom)));
    }
    return rects;
}

std::optional<Word> WordCursor::nextFrom(qsizetype paragraph, qsizetype position) const
{
    for (qsizetype p = paragraph; p < m_layout.paragraphs().size(); ++p) {
        if (const auto found = firstWordFrom(m_layout, p, p == paragraph ? position : 0))
            return found;
    }
    return std::nullopt;
}

std::optional<Word> WordCursor::previousBefore(qsizetype paragraph, qsizetype position) const
{
    for (qsizetype p = paragraph; p >= 0; --p) {
        // Earlier paragraphs are searched from their end, and those without a word are passed
        // over.
        const qsizetype before = p == paragraph ? position : m_layout.paragraphs().at(p).text().size();
        if (const auto found = lastWordBefore(m_layout, p, before))
            return found;
    }
    return std::nullopt;
}

// The layout has to reach the word before its line can be looked up, so const callers such as
// rects() may extend the layout too. Callers take a negative index as no line.
qsizetype WordCursor::lineOfWord(const Word& word) const
{
    m_layout.layoutThrough(word.paragraph, word.start);
    return m_layout.lineOf(word.paragraph, word.start);
}

// The word starting on the line nearest to x, if the line starts any.
std::optional<Word> WordCursor::onLine(qsizetype index, qreal x) const
{
    const StoryLayout::Line& line = m_layout.line(index);
    std::optional<Word> nearest;
    qreal distance = 0;
    for (auto word = firstWordFrom(m_layout, line.paragraph, line.start);
         word && word->start < line.start + line.length;
         word = firstWordFrom(m_layout, line.paragraph, word->start + word->length)) {
        const auto [left, right] = m_layout.span(index, word->start, word->start + word->length);
        // Zero when x is within the word, otherwise the gap to its nearer edge. For an x of 50,
        // words over 0 to 40 and 56 to 90 are 10 and 6 away, so the second wins; on a tie the
        // earlier word stays.
        const qreal away = x < left ? left - x : std::max(0.0, x - right);
        if (!nearest || away < distance) {
            nearest = word;
            distance = away;
        }
    }
    return nearest;
}

// The first or last word starting on the line.
std::optional<Word> WordCursor::lineEnd(qsizetype index, bool last) const
{
    const StoryLayout::Line& line = m_layout.line(index);
    const qsizetype end = line.start + line.length;
    const auto found = last ? lastWordBefore(m_layout, line.paragraph, end)
                            : firstWordFrom(m_layout, line.paragraph, line.start);
    // A word broken over lines belongs to the line it starts on: one starting at 10 is rejected
    // for its continuation line starting at 30.
    if (!found || found->start < line.start || found->start >= end)
        return std::nullopt;
    return found;
}

bool WordCursor::go(const std::optional<Word>& word, bool keepGoal)
{
    if (!word)
        return false;
    m_word = word;
    if (!keepGoal)
        m_goal.reset();
    return true;
}
