#include "story_text.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>

StoryText::StoryText(QQuickItem* parent)
    : QQuickItem(parent)
{
    // viewportItem() then finds the nearest scroll view rather than the window.
    setFlag(ItemObservesViewport);
    m_rest.setSingleShot(true);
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
    m_anchor.reset();
    m_cursor.clear();
    updateCursor();
    invalidate();
    Q_EMIT paragraphsChanged();
}

void StoryText::setFont(const QFont& font)
{
    if (font == m_font)
        return;
    holdTopLine();
    m_font = font;
    invalidate();
    Q_EMIT fontChanged();
}

void StoryText::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(spacing, m_spacing))
        return;
    holdTopLine();
    m_spacing = spacing;
    invalidate();
    Q_EMIT spacingChanged();
}

void StoryText::setCoveredTop(qreal covered)
{
    if (qFuzzyCompare(covered, m_coveredTop))
        return;
    m_coveredTop = covered;
    Q_EMIT coveredTopChanged();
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

// Before each frame: the lines on screen are laid out and have items, and once a frame showed them, a screen's
// height around them too; the rest of the story is laid out in short steps after the frame.
void StoryText::updatePolish()
{
    ensureLayout();
    const QRectF visible = visibleArea();
    if (visible.top() + m_coveredTop < m_layout.laidTop() && m_layout.isEstimatedAbove())
        keepingView([this] { m_layout.layoutAbove(); });
    if (m_cursorMoved)
        keepingView([this] { updateCursor(); });
    const qreal margin = m_aroundView ? visible.height() : 0;
    m_bandShown = m_aroundView;
    const qreal from = visible.top() - margin;
    const qreal to = visible.bottom() + margin;
    m_layout.layoutUntil(to);
    publish();
    showSlicesInView(from, to);
    if (!m_aroundView)
        layoutRestAfterFrame();
    else if (!m_layout.isComplete())
        m_rest.start(0);
}

// The rest waits until the frame showing the view is drawn: laying out meanwhile would take the processor from
// drawing it. A frame with nothing new to draw is never swapped, so the timer goes off after a while anyway.
void StoryText::layoutRestAfterFrame()
{
    m_rest.start(frameWaitMs);
    if (!window() || m_waitingForFrame)
        return;
    m_waitingForFrame = true;
    connect(window(), &QQuickWindow::frameSwapped, this, &StoryText::frameShown,
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void StoryText::frameShown()
{
    m_waitingForFrame = false;
    if (!m_layout.isComplete() || !m_aroundView)
        m_rest.start(0);
}

void StoryText::layoutMore()
{
    ensureLayout();
    m_aroundView = true;
    keepingView([this] {
        if (!m_layout.layoutFor(4))
            m_rest.start(0);
    });
    // Every change of height redraws the window: the height estimated so far and the paragraphs' places are handed
    // on now and then, not after every step.
    const bool refresh = !m_published.isValid() || m_published.hasExpired(publishIntervalMs);
    if (!m_bandShown || m_layout.isComplete() || refresh)
        polish();
}

// Runs a step of layout that may join the part above on: what is in view stays where it is on screen, and the
// items follow the lines' new indices.
template <typename Step> void StoryText::keepingView(Step step)
{
    const bool estimatedAbove = m_layout.isEstimatedAbove();
    const qreal shift = m_layout.shift();
    step();
    if (!estimatedAbove || m_layout.isEstimatedAbove())
        return;
    scrollBy(m_layout.shift() - shift);
    m_sliceModel.reset({});
    m_shown = { 0, 0 };
    m_publishedLines = -1;
    m_cursorMoved = m_cursor.word().has_value();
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

void StoryText::keyPressEvent(QKeyEvent* event)
{
    using Move = WordCursor::Move;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers == Qt::ControlModifier;
    const bool isHomeOrEnd = event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
    if (modifiers != Qt::NoModifier && !(control && isHomeOrEnd)) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        moveCursor(Move::Previous);
        break;
    case Qt::Key_Right:
        moveCursor(Move::Next);
        break;
    case Qt::Key_Up:
        moveCursor(Move::Up);
        break;
    case Qt::Key_Down:
        moveCursor(Move::Down);
        break;
    case Qt::Key_Home:
        moveCursor(control ? Move::StoryStart : Move::LineStart);
        break;
    case Qt::Key_End:
        moveCursor(control ? Move::StoryEnd : Move::LineEnd);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_cursor.word())
            Q_EMIT wordTapped(m_cursorWord.word, m_cursorWord.sentence);
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

// The cursor starts on the first word in view, and comes back into view with the focus.
void StoryText::focusInEvent(QFocusEvent* event)
{
    QQuickItem::focusInEvent(event);
    ensureLayout();
    if (!m_cursor.word()) {
        keepingView([this] { m_cursor.placeAt(visibleArea().top() + m_coveredTop); });
        updateCursor();
    }
    reveal();
    polish();
}

void StoryText::moveCursor(WordCursor::Move move)
{
    ensureLayout();
    bool moved = false;
    keepingView([&] { moved = m_cursor.move(move); });
    if (!moved)
        return;
    updateCursor();
    reveal();
    // The move may have laid out more of the story.
    polish();
}

// The word as a tap on it gives it, and where it is drawn.
void StoryText::updateCursor()
{
    m_cursorMoved = false;
    TappedWord word;
    QVariantList rects;
    if (const auto& place = m_cursor.word()) {
        word = m_layout.paragraphs().at(place->paragraph).wordAt(place->start).value_or(TappedWord());
        for (const QRectF& rect : m_cursor.rects())
            rects.append(rect);
    }
    m_cursorWord = word;
    m_cursorRects = rects;
    Q_EMIT cursorChanged();
}

// Scrolls the least that shows the cursor's word with half a line around it, below the covered top.
void StoryText::reveal()
{
    if (m_cursorRects.isEmpty())
        return;
    QRectF word;
    for (const QVariant& rect : std::as_const(m_cursorRects))
        word |= rect.toRectF();
    const QRectF visible = visibleArea().adjusted(0, m_coveredTop, 0, 0);
    const qreal margin = word.height() / 2;
    if (word.top() - margin < visible.top())
        scrollBy(word.top() - margin - visible.top());
    else if (word.bottom() + margin > visible.bottom())
        scrollBy(word.bottom() + margin - visible.bottom());
}

void StoryText::scrollBy(qreal distance)
{
    if (!m_viewport || m_viewport->metaObject()->indexOfProperty("contentY") < 0)
        return;
    m_viewport->setProperty("contentY", std::max(0.0, m_viewport->property("contentY").toReal() + distance));
}

// Notes the line at the top of the view before the layout starts over at another size.
void StoryText::holdTopLine()
{
    if (m_dirty || m_anchor || !m_viewport)
        return;
    const qreal y = visibleArea().top() + m_coveredTop;
    const qsizetype index = y > 0 ? m_layout.lineAt(y) : -1;
    if (index < 0)
        return; // the story's top is in view, and stays where it is
    const StoryLayout::Line& line = m_layout.line(index);
    m_anchor = Anchor { line.paragraph, line.start, (y - line.top) / (line.bottom - line.top), y };
}

void StoryText::restoreTopLine(const Anchor& anchor)
{
    m_layout.layoutThrough(anchor.paragraph, anchor.character);
    const qsizetype index = m_layout.lineOf(anchor.paragraph, anchor.character);
    if (index < 0)
        return;
    const StoryLayout::Line& line = m_layout.line(index);
    scrollBy(line.top + anchor.fraction * (line.bottom - line.top) - anchor.y);
}

void StoryText::invalidate()
{
    m_dirty = true;
    // The items go at once: following a new font, each would lay its text out again only to be replaced.
    m_sliceModel.reset({});
    m_shown = { 0, 0 };
    polish();
}

// Starts the layout over once per batch of changes.
void StoryText::ensureLayout()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    m_layout.reset(m_font, width(), m_spacing);
    m_cursorMoved = m_cursor.word().has_value();
    m_publishedLines = -1;
    m_aroundView = false;
    m_bandShown = false;
    // After a change of size, layout starts at the line that was at the top of the view.
    if (const std::optional<Anchor> anchor = std::exchange(m_anchor, std::nullopt)) {
        m_layout.startFrom(anchor->paragraph, anchor->character);
        restoreTopLine(*anchor);
    }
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
    setImplicitHeight(m_layout.height());
    // The paragraph items (for assistive technology) wait until the first frame of a new story or a new text size is
    // shown: that frame shows only the lines in view.
    if (!m_aroundView)
        return;
    const bool replaced = m_paragraphsReplaced || m_layout.paragraphs().size() != m_paragraphModel.rowCount();
    m_publishedLines = m_layout.laidLines();
    m_published.start();
    QList<StoryRowModel::Row> rows;
    rows.reserve(m_layout.paragraphs().size());
    for (qsizetype p = 0; p < m_layout.paragraphs().size(); ++p)
        rows.append({ m_layout.paragraphs().at(p).text(), m_layout.top(p), m_layout.bottom(p) });
    if (replaced)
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
