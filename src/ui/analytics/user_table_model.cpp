#include "user_table_model.h"

#include "user_fields.h"

#include <algorithm>

using namespace Qt::StringLiterals;

void UserTableModel::followUsers(const QList<QJsonObject>& users)
{
    if (users.isSharedWith(m_source) || (users.isEmpty() && m_source.isEmpty()))
        return;
    setUsers(users);
}

void UserTableModel::setQuery(const QString& query)
{
    const QString trimmed = query.trimmed();
    if (trimmed == m_query)
        return;
    m_query = trimmed;
    m_lowerQuery = trimmed.toLower();
    showOnly(matching());
    Q_EMIT queryChanged();
}

void UserTableModel::setUsers(const QList<QJsonObject>& users)
{
    const QList<User> before = std::exchange(m_users, {});
    const QList<int> shownBefore = m_shown;
    m_source = users;
    m_users.reserve(users.size());
    for (const QJsonObject& record : users) {
        m_users.append({ record, jsonText(record.value("email"_L1)).toLower(),
            parseUserDate(record.value("lastTimeLogged"_L1)), false });
    }
    // Equal instants keep the service's order.
    std::stable_sort(m_users.begin(), m_users.end(),
        [](const User& a, const User& b) { return a.lastLogged > b.lastLogged; });
    const QList<int> next = matching();

    // The same users in the same order (a reload with no news) keep their rows and opened rows.
    const bool sameRows = next.size() == shownBefore.size()
        && std::equal(next.begin(), next.end(), shownBefore.begin(),
            [&](int a, int b) { return m_users[a].lowerEmail == before[b].lowerEmail; });
    if (sameRows) {
        for (qsizetype row = 0; row < next.size(); ++row)
            m_users[next[row]].expanded = before[shownBefore[row]].expanded;
        m_shown = next;
        if (!m_shown.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_shown.size()) - 1));
        return;
    }
    beginResetModel();
    m_shown = next;
    endResetModel();
    Q_EMIT countChanged();
}

QList<int> UserTableModel::matching() const
{
    QList<int> rows;
    rows.reserve(m_users.size());
    for (qsizetype at = 0; at < m_users.size(); ++at) {
        if (m_users[at].lowerEmail.contains(m_lowerQuery))
            rows.append(int(at));
    }
    return rows;
}

void UserTableModel::showOnly(const QList<int>& next)
{
    const qsizetype countBefore = m_shown.size();
    QList<bool> kept(m_users.size(), false);
    for (int at : next)
        kept[at] = true;
    // Removals from the end, so the rows before each run keep their numbers.
    for (qsizetype row = m_shown.size() - 1; row >= 0;) {
        if (kept[m_shown[row]]) {
            --row;
            continue;
        }
        const qsizetype last = row;
        while (row >= 0 && !kept[m_shown[row]])
            --row;
        beginRemoveRows({}, int(row + 1), int(last));
        m_shown.remove(row + 1, last - row);
        endRemoveRows();
    }
    // What is left is in `next`, in order; the missing runs go in between.
    qsizetype row = 0;
    for (qsizetype at = 0; at < next.size();) {
        if (row < m_shown.size() && m_shown[row] == next[at]) {
            ++row;
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < next.size() && !(row < m_shown.size() && m_shown[row] == next[end]))
            ++end;
        beginInsertRows({}, int(row), int(row + end - at - 1));
        m_shown.insert(row, end - at, 0);
        std::copy(next.begin() + at, next.begin() + end, m_shown.begin() + row);
        endInsertRows();
        row += end - at;
        at = end;
    }
    if (m_shown.size() != countBefore)
        Q_EMIT countChanged();
}

void UserTableModel::setExpanded(int row, bool expanded)
{
    if (row < 0 || row >= m_shown.size() || m_users[m_shown[row]].expanded == expanded)
        return;
    m_users[m_shown[row]].expanded = expanded;
    Q_EMIT dataChanged(index(row), index(row), { ExpandedRole });
}

int UserTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant UserTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const User& user = m_users[m_shown[index.row()]];
    const auto text = [&user](QLatin1StringView key) { return jsonText(user.record.value(key)); };
    switch (role) {
    case EmailRole:
        return text("email"_L1);
    case LastTimeLoggedRole:
        return text("lastTimeLogged"_L1);
    case SignedInRole:
        return text("signedIn"_L1);
    case CoinsRole:
        return text("coins"_L1);
    case PlatformRole: {
        const QString platform = text("platform"_L1);
        return platform.isEmpty() ? u"-"_s : platform;
    }
    case AcquisitionsRole:
        return coinAcquisitions(user.record.value("coinAqusitions"_L1));
    case ExpandedRole:
        return user.expanded;
    default:
        return {};
    }
}

QHash<int, QByteArray> UserTableModel::roleNames() const
{
    return { { EmailRole, "email"_ba }, { LastTimeLoggedRole, "lastTimeLogged"_ba }, { SignedInRole, "signedIn"_ba },
        { CoinsRole, "coins"_ba }, { PlatformRole, "platform"_ba }, { AcquisitionsRole, "acquisitions"_ba },
        { ExpandedRole, "expanded"_ba } };
}
