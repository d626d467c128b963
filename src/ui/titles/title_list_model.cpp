#include "title_list_model.h"

using namespace Qt::StringLiterals;

void TitleListModel::setTitles(const QStringList& titles)
{
    replaceItems(m_titles, titles, [](const QString& title) { return title; });
}

int TitleListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant TitleListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != TitleRole)
        return {};
    return m_titles[index.row()];
}

QHash<int, QByteArray> TitleListModel::roleNames() const
{
    return { { TitleRole, "title"_ba } };
}
