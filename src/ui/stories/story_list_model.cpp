#include "story_list_model.h"

#include <QSet>

using namespace Qt::StringLiterals;

void StoryListModel::setStories(const QList<Story>& stories)
{
    if (!applyAsEdits(stories)) {
        beginResetModel();
        m_stories = stories;
        endResetModel();
        return;
    }
    const QList<Story> previous = std::exchange(m_stories, stories);
    for (qsizetype row = 0; row < m_stories.size(); ++row) {
        if (m_stories[row] != previous[row])
            Q_EMIT dataChanged(index(int(row)), index(int(row)));
    }
}

bool StoryListModel::applyAsEdits(const QList<Story>& stories)
{
    QSet<QString> kept;
    for (const Story& story : stories)
        kept.insert(story.id);
    for (qsizetype row = m_stories.size() - 1; row >= 0; --row) {
        if (!kept.contains(m_stories[row].id)) {
            beginRemoveRows({}, int(row), int(row));
            m_stories.removeAt(row);
            endRemoveRows();
        }
    }
    // The rows before `row` already match; each new story missing there is inserted in place.
    for (qsizetype row = 0; row < stories.size(); ++row) {
        if (row < m_stories.size() && m_stories[row].id == stories[row].id)
            continue;
        if (m_stories.size() >= stories.size())
            return false; // the remaining old rows cannot all match: the order changed
        beginInsertRows({}, int(row), int(row));
        m_stories.insert(row, stories[row]);
        endInsertRows();
    }
    return m_stories.size() == stories.size();
}

StoryValue StoryListModel::storyAt(int row) const
{
    return row >= 0 && row < m_stories.size() ? StoryValue(m_stories[row]) : StoryValue();
}

int StoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_stories.size());
}

QVariant StoryListModel::data(const QModelIndex& index, int role) const
{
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
