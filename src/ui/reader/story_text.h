#pragma once

#include "story_layout.h"
#include "story_row_model.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariantList>
#include <QtQmlIntegration>

#include <utility>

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
