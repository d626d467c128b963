#pragma once

#include "ui/components/keyed_list_model.h"

#include <QtQmlIntegration>

// The titles shown, updated in place so the list keeps its position when a generation uses one up.
class TitleListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the titles screen's state holder")

public:
    enum Role { TitleRole = Qt::UserRole + 1 };

    using KeyedListModel::KeyedListModel;

    void setTitles(const QStringList& titles);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QStringList m_titles;
};
