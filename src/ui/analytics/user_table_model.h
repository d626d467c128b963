#pragma once

#include "ui/components/keyed_list_model.h"

#include <QJsonObject>
#include <QtQmlIntegration>

// The users table: the users sorted once per load (last log-in, newest first; dates parsed once) and
// filtered in place by the query, so each keystroke only removes, inserts or rewrites rows and a view keeps its items.
// A query is looked for once in one text of every lower-case address, which is far quicker than address by address.
class UserTableModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the analytics state holder")
    // Stored trimmed; rows whose e-mail contains it, in any letter case, are shown.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    // acquisitions: of { date, coins, promoCode }.
    enum Role {
        EmailRole = Qt::UserRole + 1,
        LastTimeLoggedRole,
        SignedInRole,
        CoinsRole,
        PlatformRole,
        AcquisitionsRole,
        ExpandedRole
    };

    using KeyedListModel::KeyedListModel;

    const QString& query() const { return m_query; }
    void setQuery(const QString& query);
    void setUsers(const QList<QJsonObject>& users);
    // setUsers unless these are the very users shown (a state that keeps its list costs nothing).
    void followUsers(const QList<QJsonObject>& users);
    // Opens or closes a row; kept across filtering.
    Q_INVOKABLE void setExpanded(int row, bool expanded);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void queryChanged();
    void countChanged();

private:
    struct User {
        QJsonObject record;
        qint64 lastLogged = 0;
        bool expanded = false;
    };

    // The users' lower-case e-mail addresses one after another, searched as one text.
    struct Addresses {
        QString text;
        QList<qsizetype> starts; // where each user's address starts in text, and its end last
        QStringView at(qsizetype user) const
        {
            return QStringView(text).sliced(starts[user], starts[user + 1] - starts[user]);
        }
    };

    QList<int> matching() const; // positions in m_users, ascending
    // Brings the shown rows to `next` by removals and insertions of runs of rows, in time linear in the rows.
    void showOnly(const QList<int>& next);
    // Gives the first rows their new users in place and removes or inserts the difference at the end: few changes
    // however scattered the difference is.
    void replaceRows(const QList<int>& next);
    int shownAt(qsizetype row) const; // the user shown in that row

    QList<QJsonObject> m_source; // the list the rows were made from, to notice an unchanged one
    QList<User> m_users; // sorted
    Addresses m_emails; // in m_users' order
    QList<int> m_shown; // positions in m_users, ascending
    // While showOnly works, the rows after its position, last first: each edit then happens at the end of a list,
    // and every row stays readable between the notifications. Empty otherwise.
    QList<int> m_shownAfterGap;
    QString m_query;
    QString m_lowerQuery;
};
