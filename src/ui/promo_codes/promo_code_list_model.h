#pragma once

#include "data/models/promo_code.h"
#include "ui/components/keyed_list_model.h"

#include <QtQmlIntegration>

// The promo codes shown, updated in place so a creation keeps the list's position.
class PromoCodeListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the promo codes screen's state holder")

public:
    enum Role { PromoCodeRole = Qt::UserRole + 1, NumberOfCoinsRole };

    using KeyedListModel::KeyedListModel;

    void setCodes(const QList<PromoCode>& codes);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<PromoCode> m_codes;
};
