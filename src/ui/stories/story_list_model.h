#pragma once

#include "data/models/story.h"
#include "ui/reader/story_value.h"

#include <QAbstractListModel>
#include <QtQmlIntegration>

// The stories shown by the carousel. Updates are applied as removals, insertions and changed rows where
// possible, so the view keeps its page and its covers across states.
class StoryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the stories screen's state holder")

public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, ImageRole, LevelNameRole, IsReadRole, IsPrivateRole };

    using QAbstractListModel::QAbstractListModel;

    void setStories(const QList<Story>& stories);
    const QList<Story>& stories() const { return m_stories; }
    // The story of a row, as the reader takes it.
    Q_INVOKABLE StoryValue storyAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // Removes the rows missing from the new list and inserts the new ones; false when the order differs.
    bool applyAsEdits(const QList<Story>& stories);

    QList<Story> m_stories;
};
