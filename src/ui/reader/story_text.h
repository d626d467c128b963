#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QTimer>
#include <QVariantList>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

// Keeps only ASCII letters and digits and á é í ó ú Á É Í Ó Ú ü Ü ñ Ñ; a piece of punctuation alone gives "".
QString clearWord(const QString& piece);

// What a tap on a story word yields: the cleaned piece and the whole line it stands in.
struct TappedWord {
    QString word;
    QString sentence;
    friend bool operator==(const TappedWord&, const TappedWord&) = default;
};

// One paragraph as drawn: its lines joined by single blanks. Every line splits at each blank into runs of
// "piece + blank"; a run is found from a character position, so no per-word table is kept.
class StoryParagraph {
public:
    explicit StoryParagraph(const QStringList& lines);

    const QString& text() const { return m_text; }
    // The run holding the character at `position` (a run owns its trailing blank; the text's end belongs
    // to the last run). Positions outside 0 … text length, or a paragraph without lines, give nothing.
    std::optional<TappedWord> wordAt(qsizetype position) const;

private:
    QStringList m_lines;
    QString m_text;
    QList<qsizetype> m_lineStarts;
};

// The story laid out at one width the way a wrapping plain Text lays out each paragraph: where every
// paragraph and visual line stands, so that a point resolves to a character and a paragraph can be drawn in
// slices of whole lines (only the slices on screen need an item). Lines are laid out on demand, from the top:
// what is not laid out yet has an estimated place, so the first screen does not wait for the whole story.
class StoryLayout {
public:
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

    explicit StoryLayout(QList<StoryParagraph> paragraphs = {});

    // Starts over for a font, width and spacing; nothing is laid out until asked.
    void reset(const QFont& font, qreal width, qreal spacing);
    // Lays out whole slices until they reach past `y`, or the story ends.
    void layoutUntil(qreal y);
    // Lays out for about `budgetMs` more; true once the whole story is laid out.
    bool layoutFor(qint64 budgetMs);
    bool isComplete() const;
    qsizetype laidLines() const { return m_lines.size(); }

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
    struct Line {
        qsizetype start;
        qsizetype length;
        qreal top;
    };
    struct Placed {
        qreal top;
        qreal bottom;
        qsizetype firstLine;
    };

    bool layoutLine();
    void openWindow(qsizetype start, qsizetype size);
    void closeSlice();
    void estimateRest();

    QList<StoryParagraph> m_paragraphs;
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

// Rows for the text's items: their text and where they stand.
class StoryRowModel : public QAbstractListModel {
    Q_OBJECT

public:
    struct Row {
        QString content;
        qreal top = 0;
        qreal bottom = 0;
    };
    enum Role { ContentRole = Qt::UserRole, TopRole, BottomRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void reset(QList<Row> rows);
    // Same rows, new places.
    void move(const QList<Row>& rows);
    void insert(qsizetype at, const QList<Row>& rows);
    void remove(qsizetype at, qsizetype count);

private:
    QList<Row> m_rows;
};

// ClickableText's engine: lays the paragraphs out, keeps items only for the slices near the visible part of
// the nearest scroll view, and resolves taps to words. Its height is the story's height.
class StoryText : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // One list of lines per paragraph (a JS array of arrays of strings, or a list of string lists).
    Q_PROPERTY(QVariantList paragraphs READ paragraphs WRITE setParagraphs NOTIFY paragraphsChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    // One row per paragraph (its whole text and its place), and one per slice of lines to draw now.
    Q_PROPERTY(QAbstractListModel* paragraphModel READ paragraphModel CONSTANT)
    Q_PROPERTY(QAbstractListModel* sliceModel READ sliceModel CONSTANT)

public:
    explicit StoryText(QQuickItem* parent = nullptr);

    QVariantList paragraphs() const { return m_source; }
    void setParagraphs(const QVariantList& paragraphs);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    QAbstractListModel* paragraphModel() { return &m_paragraphModel; }
    QAbstractListModel* sliceModel() { return &m_sliceModel; }

    // Emits wordTapped for the run under (x, y); nothing between paragraphs.
    Q_INVOKABLE void tap(qreal x, qreal y);

Q_SIGNALS:
    void paragraphsChanged();
    void fontChanged();
    void spacingChanged();
    void wordTapped(const QString& word, const QString& sentence);

protected:
    void componentComplete() override;
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private Q_SLOTS:
    void viewportMoved();
    void layoutMore();

private:
    void invalidate();
    void ensureLayout();
    QRectF visibleArea() const;
    void publish();
    void showSlicesInView(qreal top, qreal bottom);
    void watchViewport();

    QVariantList m_source;
    QFont m_font;
    qreal m_spacing = 0;
    StoryLayout m_layout;
    bool m_dirty = true;
    bool m_paragraphsReplaced = true;
    StoryRowModel m_paragraphModel;
    StoryRowModel m_sliceModel;
    std::pair<qsizetype, qsizetype> m_shown { 0, 0 };
    qsizetype m_publishedLines = -1;
    QPointer<QQuickItem> m_viewport;
    QList<QMetaObject::Connection> m_viewportConnections;
    QTimer m_rest;
};
