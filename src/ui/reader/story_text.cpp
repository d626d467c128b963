#include "story_text.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    return QStringView(u"áéíóúÁÉÍÓÚüÜñÑ").contains(c);
}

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

QString clearWord(const QString& piece)
{
    QString word;
    word.reserve(piece.size());
    // Code unit by code unit, as the pattern does without the unicode flag: surrogates never match.
    for (const QChar c : piece) {
        if (isWordChar(c))
            word.append(c);
    }
    return word;
}

StoryParagraph::StoryParagraph(const QStringList& lines)
    : m_lines(lines)
    , m_text(lines.join(u' '))
{
    m_lineStarts.reserve(lines.size());
    qsizetype start = 0;
    for (const QString& line : lines) {
        m_lineStarts.append(start);
        start += line.size() + 1;
    }
}

std::optional<TappedWord> StoryParagraph::wordAt(qsizetype position) const
{
    if (m_lines.isEmpty() || position < 0 || position > m_text.size())
        return std::nullopt;
    const qsizetype start = position == 0 ? 0 : m_text.lastIndexOf(u' ', position - 1) + 1;
    qsizetype end = m_text.indexOf(u' ', position);
    if (end < 0)
        end = m_text.size();
    // The blank that ends a line's last run still belongs to that line.
    const auto line = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), start) - m_lineStarts.cbegin() - 1;
    return TappedWord { clearWord(m_text.sliced(start, end - start)), m_lines.at(line) };
}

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
    m_lines.append({ start, length, m_y });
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

    // Only this line is shaped again: a line's glyphs stand the same alone as within its paragraph.
    QTextLayout text(layoutText(m_paragraphs.at(paragraph).text().sliced(line->start, line->length)), m_font);
    text.setTextOption(textOption(QTextOption::NoWrap));
    text.beginLayout();
    QTextLine shaped = text.createLine();
    text.endLayout();
    // Past the line's end is still its last character (on a wrapped line, the blank at the wrap).
    const qsizetype column = std::clamp<qsizetype>(
        shaped.xToCursor(point.x(), QTextLine::CursorOnCharacter), 0, std::max<qsizetype>(line->length - 1, 0));
    return std::pair { paragraph, line->start + column };
}

std::optional<TappedWord> StoryLayout::wordAt(QPointF point) const
{
    const auto character = characterAt(point);
    if (!character)
        return std::nullopt;
    return m_paragraphs.at(character->first).wordAt(character->second);
}

int StoryRowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StoryRowModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case ContentRole:
        return row.content;
    case TopRole:
        return row.top;
    case BottomRole:
        return row.bottom;
    default:
        return {};
    }
}

QHash<int, QByteArray> StoryRowModel::roleNames() const
{
    return { { ContentRole, "content" }, { TopRole, "textTop" }, { BottomRole, "textBottom" } };
}

void StoryRowModel::reset(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void StoryRowModel::move(const QList<Row>& rows)
{
    Q_ASSERT(rows.size() == m_rows.size());
    m_rows = rows;
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { TopRole, BottomRole });
}

void StoryRowModel::insert(qsizetype at, const QList<Row>& rows)
{
    if (rows.isEmpty())
        return;
    beginInsertRows({}, int(at), int(at + rows.size() - 1));
    m_rows.insert(at, rows.size(), {});
    std::copy(rows.cbegin(), rows.cend(), m_rows.begin() + at);
    endInsertRows();
}

void StoryRowModel::remove(qsizetype at, qsizetype count)
{
    if (count <= 0)
        return;
    beginRemoveRows({}, int(at), int(at + count - 1));
    m_rows.remove(at, count);
    endRemoveRows();
}

StoryText::StoryText(QQuickItem* parent)
    : QQuickItem(parent)
{
    // viewportItem() then finds the nearest scroll view rather than the window.
    setFlag(ItemObservesViewport);
    m_rest.setSingleShot(true);
    m_rest.setInterval(0);
    connect(&m_rest, &QTimer::timeout, this, &StoryText::layoutMore);
}

void StoryText::setParagraphs(const QVariantList& paragraphs)
{
    m_source = paragraphs;
    QList<StoryParagraph> story;
    story.reserve(paragraphs.size());
    for (const QVariant& lines : paragraphs)
        story.append(StoryParagraph(lines.toStringList()));
    m_layout = StoryLayout(std::move(story));
    m_paragraphsReplaced = true;
    invalidate();
    Q_EMIT paragraphsChanged();
}

void StoryText::setFont(const QFont& font)
{
    if (font == m_font)
        return;
    m_font = font;
    invalidate();
    Q_EMIT fontChanged();
}

void StoryText::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(spacing, m_spacing))
        return;
    m_spacing = spacing;
    invalidate();
    Q_EMIT spacingChanged();
}

void StoryText::tap(qreal x, qreal y)
{
    ensureLayout();
    m_layout.layoutUntil(y);
    if (const auto word = m_layout.wordAt({ x, y }))
        Q_EMIT wordTapped(word->word, word->sentence);
}

void StoryText::componentComplete()
{
    QQuickItem::componentComplete();
    watchViewport();
    polish();
}

// Before each frame: the lines on screen and a screen's height around them are laid out and have items;
// the rest of the story is laid out in short steps after the frame.
void StoryText::updatePolish()
{
    ensureLayout();
    const QRectF visible = visibleArea();
    const qreal from = visible.top() - visible.height();
    const qreal to = visible.bottom() + visible.height();
    m_layout.layoutUntil(to);
    publish();
    showSlicesInView(from, to);
    if (!m_layout.isComplete())
        m_rest.start();
}

void StoryText::layoutMore()
{
    ensureLayout();
    if (!m_layout.layoutFor(4))
        m_rest.start();
    polish();
}

void StoryText::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        invalidate();
    else
        polish();
}

void StoryText::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange || change == ItemParentHasChanged)
        watchViewport();
}

void StoryText::invalidate()
{
    m_dirty = true;
    polish();
}

// Starts the layout over once per batch of changes.
void StoryText::ensureLayout()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    m_layout.reset(m_font, width(), m_spacing);
    m_publishedLines = -1;
    m_sliceModel.reset({});
    m_shown = { 0, 0 };
}

// The part of this item inside the nearest scroll view (or the window); all of it outside a window.
QRectF StoryText::visibleArea() const
{
    if (!m_viewport)
        return { 0, 0, width(), height() };
    return mapRectFromItem(m_viewport, m_viewport->clipRect());
}

// Hands the story's height and the paragraphs' places on once more of it is laid out.
void StoryText::publish()
{
    if (m_layout.laidLines() == m_publishedLines)
        return;
    m_publishedLines = m_layout.laidLines();
    setImplicitHeight(m_layout.height());
    QList<StoryRowModel::Row> rows;
    rows.reserve(m_layout.paragraphs().size());
    for (qsizetype p = 0; p < m_layout.paragraphs().size(); ++p)
        rows.append({ m_layout.paragraphs().at(p).text(), m_layout.top(p), m_layout.bottom(p) });
    if (m_paragraphsReplaced || rows.size() != m_paragraphModel.rowCount())
        m_paragraphModel.reset(std::move(rows));
    else
        m_paragraphModel.move(rows);
    m_paragraphsReplaced = false;
}

// Keeps items for the slices within the band, adding and dropping rows at the ends so that items already
// shown stay.
void StoryText::showSlicesInView(qreal top, qreal bottom)
{
    const auto [from, to] = m_layout.slicesWithin(top, bottom);
    auto [first, last] = m_shown;
    const auto rows = [this](qsizetype begin, qsizetype end) {
        QList<StoryRowModel::Row> slices;
        for (qsizetype s = begin; s < end; ++s) {
            const StoryLayout::Slice& slice = m_layout.slices().at(s);
            slices.append({ m_layout.paragraphs().at(slice.paragraph).text().sliced(slice.start, slice.length),
                slice.top, slice.bottom });
        }
        return slices;
    };
    if (first == last || to <= first || from >= last) {
        if (first != last || from != to)
            m_sliceModel.reset(rows(from, to));
    } else {
        if (from > first)
            m_sliceModel.remove(0, from - first);
        if (to < last)
            m_sliceModel.remove(to - std::max(first, from), last - to);
        if (from < first)
            m_sliceModel.insert(0, rows(from, first));
        if (to > last)
            m_sliceModel.insert(m_sliceModel.rowCount(), rows(last, to));
    }
    m_shown = { from, to };
}

void StoryText::viewportMoved()
{
    polish();
}

// Scrolling moves the viewport's content, not this item: follow the viewport to know what is on screen.
void StoryText::watchViewport()
{
    for (const auto& connection : std::as_const(m_viewportConnections))
        disconnect(connection);
    m_viewportConnections.clear();
    m_viewport = window() ? viewportItem() : nullptr;
    if (!m_viewport)
        return;
    const QMetaMethod moved = metaObject()->method(metaObject()->indexOfSlot("viewportMoved()"));
    for (const char* signal : { "contentYChanged()", "contentHeightChanged()", "heightChanged()" }) {
        const int index = m_viewport->metaObject()->indexOfSignal(signal);
        if (index >= 0)
            m_viewportConnections.append(connect(m_viewport, m_viewport->metaObject()->method(index), this, moved));
    }
}
