#include "user_table_model.h"

#include "user_fields.h"

#include <QStringMatcher>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Past this many runs of removed or inserted rows, rewriting the rows in place costs a view less than the separate
// changes, which it gathers in a list sorted by row.
constexpr qsizetype maxRunsEditedInPlace = 64;

// The runs of rows in `rows` whose mark is false.
qsizetype unmarkedRuns(const QList<int>& rows, const QList<bool>& marked)
{
    qsizetype runs = 0;
    bool inRun = false;
    for (int at : rows) {
        runs += !marked[at] && !inRun;
        inRun = !marked[at];
    }
    return runs;
}

} // namespace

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
    m_lowerQuery = trimmed.toLower();
    m_query = trimmed;
    showOnly(matching());
    Q_EMIT queryChanged();
}

void UserTableModel::setUsers(const QList<QJsonObject>& users)
{
    const QList<User> before = std::exchange(m_users, {});
    const Addresses emailsBefore = std::exchange(m_emails, {});
    const QList<int> shownBefore = m_shown;
    m_source = users;
    m_users.reserve(users.size());
    for (const QJsonObject& record : users)
        m_users.append({ record, parseUserDate(record.value("lastTimeLogged"_L1)), false });
    // Equal instants keep the service's order.
    std::stable_sort(
        m_users.begin(), m_users.end(), [](const User& a, const User& b) { return a.lastLogged > b.lastLogged; });
    m_emails.starts.reserve(m_users.size() + 1);
    for (const User& user : std::as_const(m_users)) {
        m_emails.starts.append(m_emails.text.size());
        m_emails.text.append(jsonText(user.record.value("email"_L1)).toLower());
    }
    m_emails.starts.append(m_emails.text.size());
    const QList<int> next = matching();

    // The same users in the same order (a reload with no news) keep their rows and opened rows.
    const bool sameRows = next.size() == shownBefore.size()
        && std::equal(next.begin(), next.end(), shownBefore.begin(),
            [&](int a, int b) { return m_emails.at(a) == emailsBefore.at(b); });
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
    if (m_lowerQuery.isEmpty()) {
        rows.resize(m_users.size());
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    const QStringMatcher matcher(m_lowerQuery);
    const QStringView text(m_emails.text);
    const QList<qsizetype>& starts = m_emails.starts;
    qsizetype user = 0;
    for (qsizetype hit = matcher.indexIn(text); hit >= 0; hit = matcher.indexIn(text, hit)) {
        while (starts[user + 1] <= hit)
            ++user;
        // A hit that runs on into the next address is no match: the search goes on from its next letter.
        if (hit + m_lowerQuery.size() > starts[user + 1]) {
            ++hit;
            continue;
        }
        rows.append(int(user));
        hit = starts[++user]; // the rest of a matched address does not matter
    }
    return rows;
}

void UserTableModel::showOnly(const QList<int>& next)
{
    const qsizetype countBefore = m_shown.size();
    if (next == m_shown)
        return;
    QList<bool> kept(m_users.size(), false);
    for (int at : next)
        kept[at] = true;
    QList<bool> shownBefore(m_users.size(), false);
    for (int at : m_shown)
        shownBefore[at] = true;
    if (unmarkedRuns(m_shown, kept) + unmarkedRuns(next, shownBefore) > maxRunsEditedInPlace) {
        replaceRows(next);
        if (m_shown.size() != countBefore)
            Q_EMIT countChanged();
        return;
    }

    // Removals from the end: kept rows move behind the gap, a run of dropped rows is cut off the end.
    m_shownAfterGap.reserve(m_shown.size());
    while (!m_shown.isEmpty()) {
        if (kept[m_shown.constLast()]) {
            m_shownAfterGap.append(m_shown.takeLast());
            continue;
        }
        const qsizetype last = m_shown.size() - 1;
        qsizetype first = last;
        while (first > 0 && !kept[m_shown[first - 1]])
            --first;
        beginRemoveRows({}, int(first), int(last));
        m_shown.resize(first);
        endRemoveRows();
    }

    // Insertions from the front: what is left is in `next`, in order; the missing runs go in between.
    for (qsizetype at = 0; at < next.size();) {
        if (!m_shownAfterGap.isEmpty() && m_shownAfterGap.constLast() == next[at]) {
            m_shown.append(m_shownAfterGap.takeLast());
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < next.size() && !(!m_shownAfterGap.isEmpty() && m_shownAfterGap.constLast() == next[end]))
            ++end;
        const qsizetype row = m_shown.size();
        beginInsertRows({}, int(row), int(row + end - at - 1));
        m_shown.append(next.mid(at, end - at));
        endInsertRows();
        at = end;
    }
    Q_ASSERT(m_shownAfterGap.isEmpty());
    if (m_shown.size() != countBefore)
        Q_EMIT countChanged();
}

void UserTableModel::replaceRows(const QList<int>& next)
{
    // Rows changed in place keep a view's items, which only read their row again; removed and inserted rows would be
    // pooled and bound anew.
    const qsizetype common = std::min(m_shown.size(), next.size());
    if (m_shown.size() > common) {
        beginRemoveRows({}, int(common), int(m_shown.size()) - 1);
        m_shown.resize(common);
        endRemoveRows();
    }
    if (common > 0) {
        std::copy(next.begin(), next.begin() + common, m_shown.begin());
        Q_EMIT dataChanged(index(0), index(int(common) - 1));
    }
    if (next.size() > common) {
        beginInsertRows({}, int(common), int(next.size()) - 1);
        m_shown = next;
        endInsertRows();
    }
}

int UserTableModel::shownAt(qsizetype row) const
{
    return row < m_shown.size() ? m_shown[row] : m_shownAfterGap[m_shownAfterGap.size() - 1 - (row - m_shown.size())];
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
    return parent.isValid() ? 0 : int(m_shown.size() + m_shownAfterGap.size());
}

QVariant UserTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const User& user = m_users[shownAt(index.row())];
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
        return QVariant::fromValue(coinAcquisitions(user.record.value("coinAqusitions"_L1)));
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
