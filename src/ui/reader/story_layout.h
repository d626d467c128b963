#pragma once

#include "story_paragraph.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <utility>

// The story laid out at one width the way a wrapping plain Text lays out each paragraph: where every
// paragraph and visual line stands, so that a point resolves to a character and a paragraph can be drawn in
// slices of whole lines (only the slices on screen need an item). Lines are laid out on demand, from the top or
// from a place further down (startFrom): what is not laid out yet has an estimated place, so a screen does not wait
// for the whole story. The part above such a place is laid out apart and joined on once its lines meet the ones
// below; the joined part then moves by what the estimate above was off (shift).
class StoryLayout {
public:
    // A visual line: its paragraph, its characters and where it stands.
    struct Line {
        qsizetype paragraph;
        qsizetype start;
        qsizetype length;
        qreal top;
        qreal bottom;
    };
    struct Slice {
        qsizetype paragraph = 0;
        qsizetype start = 0;
        qsizetype length = 0;
        qreal top = 0;
        qreal bottom = 0;
    };
    static constexpr int linesPerSlice = 16;
    // Text laid out at a time within a long paragraph (a few dozen lines of a reader's page).
    static constexpr qsizetype windowCharacters = 2048;
    // How far above a place inside a paragraph layout starting there begins: a few lines, for the breaks to meet
    // those of the whole paragraph before the place.
    static constexpr qsizetype leadCharacters = 256;

    explicit StoryLayout(QList<StoryParagraph> paragraphs = {});

    // Starts over for a font, width and spacing; nothing is laid out until asked.
    void reset(const QFont& font, qreal width, qreal spacing);
    // Right after reset: lays out from near `position` of `paragraph` rather than from the top, the part above
    // at an estimated height until it is laid out too (layoutFor, layoutAbove).
    void startFrom(qsizetype paragraph, qsizetype position);
    // Lays out whole slices until they reach past `y`, or the story ends.
    void layoutUntil(qreal y);
    // Lays out the part above the place layout started from, if any, and joins it on.
    void layoutAbove();
    // Lays out for about `budgetMs` more, the part above first; true once the whole story is laid out.
    bool layoutFor(qint64 budgetMs);
    // Lays out until the line holding `position` of `paragraph` (or the paragraph's end) is laid out.
    void layoutThrough(qsizetype paragraph, qsizetype position);
    // Lays out until line `index` exists; false when the story ends before it.
    bool layoutLines(qsizetype index);
    bool isComplete() const;
    // Whether the part above the laid-out lines is still estimated, and where the laid-out lines start.
    bool isEstimatedAbove() const { return m_above != nullptr; }
    qreal laidTop() const { return m_lines.isEmpty() ? m_y : m_lines.constFirst().top; }
    // How far the laid-out lines have moved down since reset (up when negative): what joining the part above
    // corrected; the index of every line and slice changes with it.
    qreal shift() const { return m_shift; }
    qsizetype laidLines() const { return m_lines.size(); }
    const Line& line(qsizetype index) const { return m_lines.at(index); }
    // The line holding character `position` of `paragraph` (a wrapped line owns the blank at its end), once laid
    // out through it; -1 when the paragraph is not laid out yet or has no lines (no width).
    qsizetype lineOf(qsizetype paragraph, qsizetype position) const;
    // The last laid-out line starting at or above y; -1 above the story.
    qsizetype lineAt(qreal y) const;
    // The horizontal place of the characters [from, to) of laid-out line `index`.
    std::pair<qreal, qreal> span(qsizetype index, qsizetype from, qsizetype to) const;

    const QList<StoryParagraph>& paragraphs() const { return m_paragraphs; }
    // Exact for what is laid out, estimated below it.
    qreal top(qsizetype paragraph) const { return m_extent.at(paragraph).top; }
    qreal bottom(qsizetype paragraph) const { return m_extent.at(paragraph).bottom; }
    qreal height() const { return m_height; }
    // The slices laid out so far, top to bottom.
    const QList<Slice>& slices() const { return m_slices; }
    // The slices [first, last) that reach into the band from `from` to `to`.
    std::pair<qsizetype, qsizetype> slicesWithin(qreal from, qreal to) const;

    // The paragraph and the character under a point; nothing between paragraphs, outside the story, or
    // below what is laid out.
    std::optional<std::pair<qsizetype, qsizetype>> characterAt(QPointF point) const;
    std::optional<TappedWord> wordAt(QPointF point) const;

private:
    struct Placed {
        qreal top;
        qreal bottom;
        qsizetype firstLine;
    };

    // The story's part from which the next line is laid out: its paragraph and character.
    std::pair<qsizetype, qsizetype> next() const;
    qsizetype placedEnd() const { return m_firstParagraph + m_placed.size(); }
    bool layoutLine();
    // One step of the part above; false once it is joined on.
    bool layoutLineAbove();
    void join(qsizetype line);
    void rebuildSlices();
    // Line `index` alone, shaped as within its paragraph.
    std::unique_ptr<QTextLayout> shape(qsizetype index) const;
    void openWindow(qsizetype start, qsizetype size);
    void addToSlice(const Line& line);
    void closeSlice();
    void estimateRest();
    // How many lines `characters` take at the average line laid out so far.
    qreal estimatedLines(qsizetype characters) const;

    QList<StoryParagraph> m_paragraphs;
    // Where layout started: m_placed begins with this paragraph, its lines at this character.
    qsizetype m_firstParagraph = 0;
    qsizetype m_firstCharacter = 0;
    // The part above, laid out from the top in steps until its lines meet these; its estimated places.
    std::unique_ptr<StoryLayout> m_above;
    QList<Placed> m_estimatedAbove;
    qreal m_estimatedFirstTop = 0;
    qreal m_shift = 0;
    QFont m_font;
    qreal m_width = 0;
    qreal m_spacing = 0;
    // Paragraphs laid out so far (the last one may still be open), their lines and closed slices.
    QList<Placed> m_placed;
    QList<Line> m_lines;
    QList<Slice> m_slices;
    std::unique_ptr<QTextLayout> m_open;
    qsizetype m_windowStart = 0;
    qsizetype m_windowEnd = 0;
    int m_linesInWindow = 0;
    Slice m_openSlice;
    int m_openSliceLines = 0;
    qreal m_y = 0;
    qsizetype m_laidCharacters = 0;
    qreal m_lineHeight = 0;
    qreal m_averageCharWidth = 1;
    // Every paragraph's place: m_placed, then estimates.
    QList<Placed> m_extent;
    qreal m_height = 0;
};
