#pragma once

#include "data/models/story.h"
#include "ui/components/keyed_list_model.h"
#include "ui/components/story_value.h"

#include <QtQmlIntegration>

// The stories shown by the carousel, updated in place so the view keeps its page and its covers across states.
class StoryListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the stories screen's state holder")

public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, ImageRole, LevelNameRole, IsReadRole, IsPrivateRole };

    using KeyedListModel::KeyedListModel;

    void setStories(const QList<Story>& stories);
    const QList<Story>& stories() const { return m_stories; }
    // The story of a row, as the reader takes it.
    Q_INVOKABLE StoryValue storyAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Story> m_stories;
};
