#pragma once

#include <QAbstractListModel>
#include <QSet>

// A list model over values with a key each. New lists are applied as removals, insertions and changed rows where
// the order allows, so a view keeps its position and its delegates; otherwise the model is reset.
template <typename Item> class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const QList<Item>& items() const { return m_items; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }

protected:
    virtual QString keyOf(const Item& item) const = 0;

    void setItems(const QList<Item>& items)
    {
        if (!applyAsEdits(items)) {
            beginResetModel();
            m_items = items;
            endResetModel();
            return;
        }
        const QList<Item> previous = std::exchange(m_items, items);
        for (qsizetype row = 0; row < m_items.size(); ++row) {
            if (!(m_items[row] == previous[row]))
                Q_EMIT this->dataChanged(this->index(int(row)), this->index(int(row)));
        }
    }

private:
    // Removes the rows missing from the new list and inserts the new ones; false when the order differs.
    bool applyAsEdits(const QList<Item>& items)
    {
        QSet<QString> kept;
        for (const Item& item : items)
            kept.insert(keyOf(item));
        for (qsizetype row = m_items.size() - 1; row >= 0; --row) {
            if (!kept.contains(keyOf(m_items[row]))) {
                beginRemoveRows({}, int(row), int(row));
                m_items.removeAt(row);
                endRemoveRows();
            }
        }
        // The rows before `row` already match; each new item missing there is inserted in place.
        for (qsizetype row = 0; row < items.size(); ++row) {
            if (row < m_items.size() && keyOf(m_items[row]) == keyOf(items[row]))
                continue;
            if (m_items.size() >= items.size())
                return false; // the remaining old rows cannot all match: the order changed
            beginInsertRows({}, int(row), int(row));
            m_items.insert(row, items[row]);
            endInsertRows();
        }
        return m_items.size() == items.size();
    }

    QList<Item> m_items;
};
