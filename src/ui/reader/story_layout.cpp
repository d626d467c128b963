#include "story_layout.h"

#include <QElapsedTimer>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// As a plain Text lays out (Qt's own text rendering): unhinted design metrics, left aligned.
QTextOption textOption(QTextOption::WrapMode wrap)
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wrap);
    option.setUseDesignMetrics(true);
    return option;
}

// A plain Text takes a line feed for a line separator.
QString layoutText(QString text)
{
    return text.replace(u'\n', QChar::LineSeparator);
}

} // namespace

StoryLayout::StoryLayout(QList<StoryParagraph> paragraphs)
    : m_paragraphs(std::move(paragraphs))
{
    reset(QFont(), 0, 0);
}

void StoryLayout::reset(const QFont& font, qreal width, qreal spacing)
{
    m_font = font;
    m_width = width;
    m_spacing = spacing;
    m_firstParagraph = 0;
    m_firstCharacter = 0;
    m_above.reset();
    m_estimatedAbove.clear();
    m_estimatedFirstTop = 0;
    m_shift = 0;
    m_placed.clear();
    m_lines.clear();
    m_slices.clear();
    m_open.reset();
    m_windowStart = 0;
    m_windowEnd = 0;
    m_linesInWindow = 0;
    m_openSliceLines = 0;
    m_y = 0;
    m_laidCharacters = 0;
    // Without a width there is nothing to draw, and breaking at every character would be costly.
    if (width <= 0) {
        m_placed.fill({ 0, 0, 0 }, m_paragraphs.size());
        m_extent = m_placed;
        m_height = 0;
        return;
    }
    const QFontMetricsF metrics(font);
    m_lineHeight = std::ceil(metrics.height());
    m_averageCharWidth = std::max(1.0, metrics.averageCharWidth());
    estimateRest();
}

bool StoryLayout::isComplete() const
{
    return !m_above && !m_open && placedEnd() == m_paragraphs.size();
}

void StoryLayout::startFrom(qsizetype paragraph, qsizetype position)
{
    if (m_width <= 0 || !m_placed.isEmpty() || paragraph < 0 || paragraph >= m_paragraphs.size())
        return;
    // Inside a paragraph lines are laid out from a word a few lines above the place: the breaks there are a guess,
    // but the breaks of two starts meet within a few lines, so those in view are nearly always the final ones.
    const QString& text = m_paragraphs.at(paragraph).text();
    qsizetype character = 0;
    if (position > leadCharacters) {
        character = text.lastIndexOf(u' ', position - leadCharacters) + 1;
        while (character < position && text.at(character) == u' ')
            ++character;
    }
    if (paragraph == 0 && character == 0)
        return;
    qreal y = 0;
    for (qsizetype p = 0; p < paragraph; ++p) {
        const qreal top = y;
        y += estimatedLines(m_paragraphs.at(p).text().size()) * m_lineHeight;
        m_estimatedAbove.append({ top, y, -1 });
        y += m_spacing;
    }
    m_estimatedFirstTop = y;
    if (character > 0)
        y += estimatedLines(character) * m_lineHeight;
    m_firstParagraph = paragraph;
    m_firstCharacter = character;
    m_y = y;
    m_above = std::make_unique<StoryLayout>(m_paragraphs);
    m_above->reset(m_font, m_width, m_spacing);
    estimateRest();
}

void StoryLayout::layoutUntil(qreal y)
{
    const qsizetype before = m_lines.size();
    while ((m_slices.isEmpty() || m_slices.constLast().bottom <= y) && layoutLine()) { }
    if (m_lines.size() != before)
        estimateRest();
}

void StoryLayout::layoutThrough(qsizetype paragraph, qsizetype position)
{
    if (std::pair(paragraph, position) < std::pair(m_firstParagraph, m_firstCharacter))
        layoutAbove();
    const qsizetype before = m_lines.size();
    while (next() <= std::pair(paragraph, position) && layoutLine()) { }
    if (m_lines.size() != before)
        estimateRest();
}

void StoryLayout::layoutAbove()
{
    while (layoutLineAbove()) { }
}

bool StoryLayout::layoutLines(qsizetype index)
{
    const qsizetype before = m_lines.size();
    while (m_lines.size() <= index && layoutLine()) { }
    if (m_lines.size() != before)
        estimateRest();
    return index < m_lines.size();
}

qsizetype StoryLayout::lineOf(qsizetype paragraph, qsizetype position) const
{
    const qsizetype index = paragraph - m_firstParagraph;
    if (index < 0 || index >= m_placed.size())
        return -1;
    const auto first = m_lines.cbegin() + m_placed.at(index).firstLine;
    const auto end
        = index + 1 < m_placed.size() ? m_lines.cbegin() + m_placed.at(index + 1).firstLine : m_lines.cend();
    const auto after
        = std::upper_bound(first, end, position, [](qsizetype at, const Line& line) { return at < line.start; });
    if (after == first)
        return -1;
    return std::prev(after) - m_lines.cbegin();
}

qsizetype StoryLayout::lineAt(qreal y) const
{
    const auto after
        = std::upper_bound(m_lines.cbegin(), m_lines.cend(), y, [](qreal at, const Line& line) { return at < line.top; });
    return after == m_lines.cbegin() ? -1 : std::prev(after) - m_lines.cbegin();
}

std::pair<qreal, qreal> StoryLayout::span(qsizetype index, qsizetype from, qsizetype to) const
{
    const auto text = shape(index);
    const QTextLine shaped = text->lineAt(0);
    const Line& line = m_lines.at(index);
    return { shaped.cursorToX(int(from - line.start)), shaped.cursorToX(int(to - line.start)) };
}

std::unique_ptr<QTextLayout> StoryLayout::shape(qsizetype index) const
{
    // A line's glyphs stand the same alone as within its paragraph.
    const Line& line = m_lines.at(index);
    auto text = std::make_unique<QTextLayout>(
        layoutText(m_paragraphs.at(line.paragraph).text().sliced(line.start, line.length)), m_font);
    text->setTextOption(textOption(QTextOption::NoWrap));
    text->beginLayout();
    text->createLine();
    text->endLayout();
    return text;
}

bool StoryLayout::layoutFor(qint64 budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    while ((layoutLineAbove() || layoutLine()) && clock.elapsed() < budgetMs) { }
    estimateRest();
    return isComplete();
}

std::pair<qsizetype, qsizetype> StoryLayout::next() const
{
    if (!m_open)
        return { placedEnd(), m_placed.isEmpty() ? m_firstCharacter : 0 };
    const bool hasLines = m_placed.last().firstLine < m_lines.size();
    return { placedEnd() - 1, hasLines ? m_lines.constLast().start + m_lines.constLast().length : m_windowStart };
}

// One more line (or a step towards it), or the end of a paragraph; false once the story is laid out.
bool StoryLayout::layoutLine()
{
    if (!m_open) {
        if (placedEnd() == m_paragraphs.size())
            return false;
        const bool first = m_placed.isEmpty();
        if (!first)
            m_y += m_spacing;
        m_placed.append({ m_y, m_y, m_lines.size() });
        openWindow(first ? m_firstCharacter : 0, windowCharacters);
    }
    const qsizetype paragraph = placedEnd() - 1;
    const QString& text = m_paragraphs.at(paragraph).text();
    QTextLine line = m_open->createLine();
    if (!line.isValid()) {
        m_open->endLayout();
        m_open.reset();
        closeSlice();
        return true;
    }
    line.setLineWidth(m_width);
    const qsizetype start = m_windowStart + line.textStart();
    const qsizetype length = line.textLength();
    if (start + length == m_windowEnd && m_windowEnd < text.size()) {
        // The window's end may have cut this line short: it starts the next window (a wider one if the
        // line filled this window alone).
        const qsizetype size = m_linesInWindow == 0 ? 2 * (m_windowEnd - m_windowStart) : windowCharacters;
        m_open->endLayout();
        openWindow(start, size);
        return true;
    }
    ++m_linesInWindow;
    m_lines.append({ paragraph, start, length, m_y, m_y + line.height() });
    addToSlice(m_lines.constLast());
    m_y += line.height();
    m_laidCharacters += length;
    m_placed.last().bottom = m_y;
    return true;
}

// The part above takes a line, or is joined on once the place it lays out from is one these lines start at: from
// there on both lines agree. Having passed what is laid out here, it takes over.
bool StoryLayout::layoutLineAbove()
{
    if (!m_above)
        return false;
    const auto at = m_above->next();
    if (at >= std::pair(m_firstParagraph, m_firstCharacter)) {
        const auto same = std::lower_bound(m_lines.cbegin(), m_lines.cend(), at,
            [](const Line& line, const auto& place) { return std::pair(line.paragraph, line.start) < place; });
        if (same != m_lines.cend() && std::pair(same->paragraph, same->start) == at) {
            join(same - m_lines.cbegin());
            return false;
        }
        if (at >= next()) {
            const auto above = std::move(m_above);
            const qsizetype first = m_lines.isEmpty() ? -1 : above->lineOf(m_lines.first().paragraph, m_lines.first().start);
            const qreal shift = m_shift + (first < 0 ? 0 : above->line(first).top - m_lines.first().top);
            *this = std::move(*above);
            m_shift = shift;
            estimateRest();
            return false;
        }
    }
    if (!m_above->layoutLine())
        m_above.reset(); // cannot happen: the part above ends where these lines start
    return true;
}

// The part above, then these lines from `line` on moved by what the part above was estimated off.
void StoryLayout::join(qsizetype line)
{
    StoryLayout& above = *m_above;
    const bool sharedParagraph = above.m_open != nullptr;
    const qreal top = above.m_y + (!sharedParagraph && !above.m_placed.isEmpty() ? m_spacing : 0);
    const qreal delta = top - m_lines.at(line).top;
    const qsizetype firstLineDelta = above.m_lines.size() - line;

    QList<Line> lines = std::move(above.m_lines);
    lines.reserve(lines.size() + m_lines.size() - line);
    qsizetype characters = above.m_laidCharacters;
    for (auto kept = m_lines.cbegin() + line; kept != m_lines.cend(); ++kept) {
        lines.append({ kept->paragraph, kept->start, kept->length, kept->top + delta, kept->bottom + delta });
        characters += kept->length;
    }
    QList<Placed> placed = std::move(above.m_placed);
    for (qsizetype index = m_lines.at(line).paragraph - m_firstParagraph; index < m_placed.size(); ++index) {
        const Placed& paragraph = m_placed.at(index);
        if (sharedParagraph && placed.size() == m_firstParagraph + index + 1)
            placed.last().bottom = paragraph.bottom + delta;
        else
            placed.append({ paragraph.top + delta, paragraph.bottom + delta, paragraph.firstLine + firstLineDelta });
    }
    m_lines = std::move(lines);
    m_placed = std::move(placed);
    m_laidCharacters = characters;
    m_y += delta;
    m_shift += delta;
    m_firstParagraph = 0;
    m_firstCharacter = 0;
    m_estimatedAbove.clear();
    m_above.reset();
    rebuildSlices();
    estimateRest();
}

void StoryLayout::addToSlice(const Line& line)
{
    if (m_openSliceLines > 0 && m_openSlice.paragraph != line.paragraph)
        closeSlice();
    if (m_openSliceLines == 0)
        m_openSlice = { line.paragraph, line.start, 0, line.top, line.top };
    m_openSlice.length = line.start + line.length - m_openSlice.start;
    m_openSlice.bottom = line.bottom;
    if (++m_openSliceLines == linesPerSlice)
        closeSlice();
}

// The slices that laying out from the top gives these lines.
void StoryLayout::rebuildSlices()
{
    m_slices.clear();
    m_openSliceLines = 0;
    for (const Line& line : std::as_const(m_lines))
        addToSlice(line);
    if (!m_open || m_openSlice.paragraph != placedEnd() - 1)
        closeSlice();
}

// Lays a paragraph out a window of text at a time: text analysis covers the whole text given to a layout,
// so a long paragraph given at once would delay its first line. Each window starts where a line starts, and
// greedy line breaking gives every line before the window's end the breaks of the whole paragraph.
void StoryLayout::openWindow(qsizetype start, qsizetype size)
{
    const QString& text = m_paragraphs.at(placedEnd() - 1).text();
    m_windowStart = start;
    m_windowEnd = std::min(text.size(), start + size);
    m_linesInWindow = 0;
    m_open = std::make_unique<QTextLayout>(layoutText(text.sliced(start, m_windowEnd - start)), m_font);
    m_open->setTextOption(textOption(QTextOption::WrapAtWordBoundaryOrAnywhere));
    m_open->beginLayout();
}

void StoryLayout::closeSlice()
{
    if (m_openSliceLines == 0)
        return;
    m_slices.append(m_openSlice);
    m_openSliceLines = 0;
}

qreal StoryLayout::estimatedLines(qsizetype characters) const
{
    const qreal perLine = std::max(
        1.0, m_lines.isEmpty() ? m_width / m_averageCharWidth : qreal(m_laidCharacters) / qreal(m_lines.size()));
    return std::max(1.0, std::ceil(qreal(characters) / perLine));
}

// Outside the laid-out part, paragraphs take as many lines as their length at the average line so far (above it,
// as estimated when layout started there).
void StoryLayout::estimateRest()
{
    m_extent = m_estimatedAbove;
    m_extent.append(m_placed);
    if (m_firstCharacter > 0 && !m_placed.isEmpty())
        m_extent[m_firstParagraph].top = m_estimatedFirstTop;
    qreal y = m_y;
    if (m_open) {
        const qsizetype rest = m_paragraphs.at(placedEnd() - 1).text().size() - next().second;
        if (rest > 0)
            y += estimatedLines(rest) * m_lineHeight;
        m_extent.last().bottom = y;
    }
    for (qsizetype p = m_extent.size(); p < m_paragraphs.size(); ++p) {
        y += m_spacing;
        const qreal top = y;
        y += estimatedLines(m_paragraphs.at(p).text().size()) * m_lineHeight;
        m_extent.append({ top, y, -1 });
    }
    m_height = y;
}

std::pair<qsizetype, qsizetype> StoryLayout::slicesWithin(qreal from, qreal to) const
{
    const auto first = std::upper_bound(
        m_slices.cbegin(), m_slices.cend(), from, [](qreal y, const Slice& slice) { return y < slice.bottom; });
    const auto last
        = std::lower_bound(first, m_slices.cend(), to, [](const Slice& slice, qreal y) { return slice.top < y; });
    return { first - m_slices.cbegin(), last - m_slices.cbegin() };
}

std::optional<std::pair<qsizetype, qsizetype>> StoryLayout::characterAt(QPointF point) const
{
    const auto placed = std::upper_bound(m_placed.cbegin(), m_placed.cend(), point.y(),
        [](qreal y, const Placed& paragraph) { return y < paragraph.top; });
    if (placed == m_placed.cbegin() || point.y() >= std::prev(placed)->bottom)
        return std::nullopt;
    const qsizetype paragraph = m_firstParagraph + (std::prev(placed) - m_placed.cbegin());
    const auto linesEnd = placed == m_placed.cend() ? m_lines.cend() : m_lines.cbegin() + placed->firstLine;
    const auto line = std::prev(std::upper_bound(m_lines.cbegin() + std::prev(placed)->firstLine, linesEnd, point.y(),
        [](qreal y, const Line& line) { return y < line.top; }));

    // Only this line is shaped again.
    const auto text = shape(line - m_lines.cbegin());
    // Past the line's end is still its last character (on a wrapped line, the blank at the wrap).
    const qsizetype column = std::clamp<qsizetype>(text->lineAt(0).xToCursor(point.x(), QTextLine::CursorOnCharacter),
        0, std::max<qsizetype>(line->length - 1, 0));
    return std::pair { paragraph, line->start + column };
}

std::optional<TappedWord> StoryLayout::wordAt(QPointF point) const
{
    const auto character = characterAt(point);
    if (!character)
        return std::nullopt;
    return m_paragraphs.at(character->first).wordAt(character->second);
}
