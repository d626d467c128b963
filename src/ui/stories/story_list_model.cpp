/*
 * Serves the carousel's stories to QML by row and role. The count, the role data and storyAt read
 * the one list that setStories hands to replaceItems with the story id as key.
 */
#include "story_list_model.h"

using namespace Qt::StringLiterals;

void StoryListModel::setStories(const QList<Story>& stories)
{
    replaceItems(m_stories, stories, [](const Story& story) { return story.id; });
}

// With three stories, rows -1 and 3 give a default StoryValue instead of reading past the list.
StoryValue StoryListModel::storyAt(int row) const
{
    return row >= 0 && row < m_stories.size() ? StoryValue(m_stories[row]) : StoryValue();
}

// The list is flat, so a valid parent has no children.
int StoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_stories.size());
}

QVariant StoryListModel::data(const QModelIndex& index, int role) const
{
    // Also rejects another model's index and a row past the end, which keeps the lookup below in
    // range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Story& story = m_stories[index.row()];
    switch (role) {
    case IdRole:
        return story.id;
    case TitleRole:
        return story.title;
    case ImageRole:
        return story.image;
    case LevelNameRole:
        return getLevelName(story);
    case IsReadRole:
        return story.isRead;
    case IsPrivateRole:
        return story.isPrivate;
    default:
        return {};
    }
}

QHash<int, QByteArray> StoryListModel::roleNames() const
{
    return { { IdRole, "storyId"_ba }, { TitleRole, "title"_ba }, { ImageRole, "image"_ba },
        { LevelNameRole, "levelName"_ba }, { IsReadRole, "isRead"_ba }, { IsPrivateRole, "isPrivate"_ba } };
}
