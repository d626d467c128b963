/*
 * Holds a list of rows and announces each change in the way attached views need: a reset makes
 * them rebuild, insert and remove let the other items stay, and a move only refreshes places.
 */
#include "story_row_model.h"

#include <algorithm>

int StoryRowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StoryRowModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case ContentRole:
        return row.content;
    case TopRole:
        return row.top;
    case BottomRole:
        return row.bottom;
    default:
        return {};
    }
}

QHash<int, QByteArray> StoryRowModel::roleNames() const
{
    return { { ContentRole, "content" }, { TopRole, "textTop" }, { BottomRole, "textBottom" } };
}

void StoryRowModel::reset(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void StoryRowModel::move(const QList<Row>& rows)
{
    Q_ASSERT(rows.size() == m_rows.size());
    // The content is replaced too but not announced below, so the rows must carry the same texts
    // in the same order. StoryText::publish() resets the model instead when the paragraphs were
    // replaced.
    m_rows = rows;
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { TopRole, BottomRole });
}

void StoryRowModel::insert(qsizetype at, const QList<Row>& rows)
{
    // An empty range would announce a last row before its first. Two rows inserted at 3 are
    // announced as 3 to 4.
    if (rows.isEmpty())
        return;
    beginInsertRows({}, int(at), int(at + rows.size() - 1));
    m_rows.insert(at, rows.size(), {});
    std::copy(rows.cbegin(), rows.cend(), m_rows.begin() + at);
    endInsertRows();
}

void StoryRowModel::remove(qsizetype at, qsizetype count)
{
    if (count <= 0)
        return;
    beginRemoveRows({}, int(at), int(at + count - 1));
    m_rows.remove(at, count);
    endRemoveRows();
}
