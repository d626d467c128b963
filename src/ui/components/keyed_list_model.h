#pragma once

#include <QAbstractListModel>
#include <QSet>
#include <QtQmlIntegration>

// A list model over values with a key each. A new list is applied as removals, insertions and changed rows where the
// order allows, so a view keeps its position and its delegates; otherwise the model is reset.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // Brings `shown` (the rows of this model) to `next`; keyOf(item) gives an item's key.
    template <typename Item, typename KeyOf> void replaceItems(QList<Item>& shown, const QList<Item>& next, KeyOf keyOf)
    {
        if (!applyAsEdits(shown, next, keyOf)) {
            beginResetModel();
            shown = next;
            endResetModel();
            return;
        }
        const QList<Item> previous = std::exchange(shown, next);
        for (qsizetype row = 0; row < shown.size(); ++row) {
            if (!(shown[row] == previous[row]))
                Q_EMIT dataChanged(index(int(row)), index(int(row)));
        }
    }

private:
    // Removes the rows missing from the new list and inserts the new ones; false when the order differs.
    template <typename Item, typename KeyOf> bool applyAsEdits(QList<Item>& shown, const QList<Item>& next, KeyOf keyOf)
    {
        QSet<QString> kept;
        for (const Item& item : next)
            kept.insert(keyOf(item));
        for (qsizetype row = shown.size() - 1; row >= 0; --row) {
            if (!kept.contains(keyOf(shown[row]))) {
                beginRemoveRows({}, int(row), int(row));
                shown.removeAt(row);
                endRemoveRows();
            }
        }
        // The rows before `row` already match; each new item missing there is inserted in place.
        for (qsizetype row = 0; row < next.size(); ++row) {
            if (row < shown.size() && keyOf(shown[row]) == keyOf(next[row]))
                continue;
            if (shown.size() >= next.size())
                return false; // the remaining old rows cannot all match: the order changed
            beginInsertRows({}, int(row), int(row));
            shown.insert(row, next[row]);
            endInsertRows();
        }
        return shown.size() == next.size();
    }
};
