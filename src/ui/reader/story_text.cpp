#include "story_text.h"

#include <algorithm>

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
