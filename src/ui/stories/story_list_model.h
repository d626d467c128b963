#pragma once

#include "data/models/story.h"
#include "ui/components/keyed_list_model.h"
#include "ui/reader/story_value.h"

#include <QtQmlIntegration>

// The stories shown by the carousel, updated in place so the view keeps its page and its covers across states.
class StoryListModel : public KeyedListModel<Story> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the stories screen's state holder")

public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, ImageRole, LevelNameRole, IsReadRole, IsPrivateRole };

    using KeyedListModel::KeyedListModel;

    void setStories(const QList<Story>& stories) { setItems(stories); }
    const QList<Story>& stories() const { return items(); }
    // The story of a row, as the reader takes it.
    Q_INVOKABLE StoryValue storyAt(int row) const;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QString keyOf(const Story& story) const override { return story.id; }
};
