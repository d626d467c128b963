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
    return !m_open && m_placed.size() == m_paragraphs.size();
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
    const qsizetype before = m_lines.size();
    const auto reached = [&] {
        if (m_placed.size() <= paragraph)
            return false;
        if (m_placed.size() - 1 > paragraph || !m_open)
            return true;
        const bool hasLines = m_placed.last().firstLine < m_lines.size();
        return hasLines && m_lines.constLast().start + m_lines.constLast().length > position;
    };
    while (!reached() && layoutLine()) { }
    if (m_lines.size() != before)
        estimateRest();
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
    if (paragraph >= m_placed.size())
        return -1;
    const auto first = m_lines.cbegin() + m_placed.at(paragraph).firstLine;
    const auto end = paragraph + 1 < m_placed.size() ? m_lines.cbegin() + m_placed.at(paragraph + 1).firstLine
                                                     : m_lines.cend();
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
    while (layoutLine() && clock.elapsed() < budgetMs) { }
    estimateRest();
    return isComplete();
}

// One more line (or a step towards it), or the end of a paragraph; false once the story is laid out.
bool StoryLayout::layoutLine()
{
    if (!m_open) {
        if (m_placed.size() == m_paragraphs.size())
            return false;
        if (!m_placed.isEmpty())
            m_y += m_spacing;
        m_placed.append({ m_y, m_y, m_lines.size() });
        openWindow(0, windowCharacters);
    }
    const QString& text = m_paragraphs.at(m_placed.size() - 1).text();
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
    m_lines.append({ m_placed.size() - 1, start, length, m_y, m_y + line.height() });
    if (m_openSliceLines == 0)
        m_openSlice = { m_placed.size() - 1, start, 0, m_y, m_y };
    m_y += line.height();
    m_laidCharacters += length;
    m_openSlice.length = start + length - m_openSlice.start;
    m_openSlice.bottom = m_y;
    m_placed.last().bottom = m_y;
    if (++m_openSliceLines == linesPerSlice)
        closeSlice();
    return true;
}

// Lays a paragraph out a window of text at a time: text analysis covers the whole text given to a layout,
// so a long paragraph given at once would delay its first line. Each window starts where a line starts, and
// greedy line breaking gives every line before the window's end the breaks of the whole paragraph.
void StoryLayout::openWindow(qsizetype start, qsizetype size)
{
    const QString& text = m_paragraphs.at(m_placed.size() - 1).text();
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

// Below the laid-out part, paragraphs take as many lines as their length at the average line so far.
void StoryLayout::estimateRest()
{
    const qreal perLine = std::max(
        1.0, m_lines.isEmpty() ? m_width / m_averageCharWidth : qreal(m_laidCharacters) / qreal(m_lines.size()));
    const auto lines = [perLine](qsizetype characters) { return std::max(1.0, std::ceil(characters / perLine)); };
    m_extent = m_placed;
    qreal y = m_y;
    if (m_open) {
        const qsizetype paragraph = m_placed.size() - 1;
        const bool hasLines = m_placed.last().firstLine < m_lines.size();
        const qsizetype laid = hasLines ? m_lines.constLast().start + m_lines.constLast().length : 0;
        const qsizetype rest = m_paragraphs.at(paragraph).text().size() - laid;
        if (rest > 0)
            y += lines(rest) * m_lineHeight;
        m_extent.last().bottom = y;
    }
    for (qsizetype p = m_placed.size(); p < m_paragraphs.size(); ++p) {
        y += m_spacing;
        const qreal top = y;
        y += lines(m_paragraphs.at(p).text().size()) * m_lineHeight;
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
    const qsizetype paragraph = std::prev(placed) - m_placed.cbegin();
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
