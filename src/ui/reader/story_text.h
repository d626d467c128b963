#pragma once

#include "story_layout.h"
#include "story_row_model.h"
#include "word_cursor.h"

#include <QElapsedTimer>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariantList>
#include <QtQmlIntegration>

#include <utility>

// ClickableText's engine: lays the paragraphs out, keeps items only for the slices near the visible part of
// the nearest scroll view, and resolves taps to words. Its height is the story's height, estimated where the story
// is not laid out yet.
// With focus it keeps a word cursor: the arrows, Home and End (with Ctrl, the story's ends) move it, scrolling
// the view to keep it in sight; Return, Enter and Space report its word as a tap on it would. A change of font or
// spacing keeps the line at the top of the view at the top.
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
    // How much of the scroll view's top other items cover (a pinned bar): words under it count as out of view.
    Q_PROPERTY(qreal coveredTop READ coveredTop WRITE setCoveredTop NOTIFY coveredTopChanged)
    // The cursor's word as a tap on it reports it, and where it is drawn (one rectangle per line it spans);
    // empty before the text first takes focus.
    Q_PROPERTY(QString cursorWord READ cursorWord NOTIFY cursorChanged)
    Q_PROPERTY(QString cursorSentence READ cursorSentence NOTIFY cursorChanged)
    Q_PROPERTY(QVariantList cursorRects READ cursorRects NOTIFY cursorChanged)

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
    qreal coveredTop() const { return m_coveredTop; }
    void setCoveredTop(qreal covered);
    QString cursorWord() const { return m_cursorWord.word; }
    QString cursorSentence() const { return m_cursorWord.sentence; }
    QVariantList cursorRects() const { return m_cursorRects; }

    // Emits wordTapped for the run under (x, y); nothing between paragraphs.
    Q_INVOKABLE void tap(qreal x, qreal y);

Q_SIGNALS:
    void paragraphsChanged();
    void fontChanged();
    void spacingChanged();
    void coveredTopChanged();
    void cursorChanged();
    void wordTapped(const QString& word, const QString& sentence);

protected:
    void componentComplete() override;
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private Q_SLOTS:
    void viewportMoved();
    void layoutMore();
    void frameShown();

private:
    // A place in the text that a change of size keeps at the same spot of the view: a fraction of the way down
    // the line starting at `character`, from `y` of this item.
    struct Anchor {
        qsizetype paragraph;
        qsizetype character;
        qreal fraction;
        qreal y;
    };

    void invalidate();
    void layoutRestAfterFrame();
    template <typename Step> void keepingView(Step step);
    void holdTopLine();
    void restoreTopLine(const Anchor& anchor);
    void moveCursor(WordCursor::Move move);
    void updateCursor();
    void reveal();
    void scrollBy(qreal distance);
    void ensureLayout();
    QRectF visibleArea() const;
    void publish();
    void showSlicesInView(qreal top, qreal bottom);
    void watchViewport();

    QVariantList m_source;
    QFont m_font;
    qreal m_spacing = 0;
    StoryLayout m_layout;
    WordCursor m_cursor { m_layout };
    TappedWord m_cursorWord;
    QVariantList m_cursorRects;
    bool m_cursorMoved = false; // its rectangles are out of date
    qreal m_coveredTop = 0;
    std::optional<Anchor> m_anchor;
    bool m_dirty = true;
    // Whether items are kept for a screen's height around the view too, not only for the view, and whether
    // they were made.
    bool m_aroundView = false;
    bool m_bandShown = false;
    static constexpr qint64 publishIntervalMs = 200;
    static constexpr int frameWaitMs = 100;
    bool m_waitingForFrame = false;
    QElapsedTimer m_published;
    bool m_paragraphsReplaced = true;
    StoryRowModel m_paragraphModel;
    StoryRowModel m_sliceModel;
    std::pair<qsizetype, qsizetype> m_shown { 0, 0 };
    qsizetype m_publishedLines = -1;
    QPointer<QQuickItem> m_viewport;
    QList<QMetaObject::Connection> m_viewportConnections;
    QTimer m_rest;
};
