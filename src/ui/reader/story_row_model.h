/*
 * A flat list model whose rows pair a string with a vertical extent; StoryText keeps one for whole
 * paragraphs and one for the slices it draws.
 */
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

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
    // The range must lie within the rows; a count of zero or less changes nothing and notifies no
    // view.
    void remove(qsizetype at, qsizetype count);

private:
    QList<Row> m_rows;
};
