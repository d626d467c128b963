/*
 * Exposes the promo codes to QML as a flat list with one role for the code and one for its coins.
 */
#include "promo_code_list_model.h"

using namespace Qt::StringLiterals;

void PromoCodeListModel::setCodes(const QList<PromoCode>& codes)
{
    // The code's text is the key that matches old rows with new ones.
    replaceItems(m_codes, codes, [](const PromoCode& code) { return code.promoCode; });
}

int PromoCodeListModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent counts none.
    return parent.isValid() ? 0 : int(m_codes.size());
}

QVariant PromoCodeListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const PromoCode& code = m_codes[index.row()];
    switch (role) {
    case PromoCodeRole:
        return code.promoCode;
    case NumberOfCoinsRole:
        return code.numberOfCoins;
    default:
        return {};
    }
}

QHash<int, QByteArray> PromoCodeListModel::roleNames() const
{
    return { { PromoCodeRole, "promoCode"_ba }, { NumberOfCoinsRole, "numberOfCoins"_ba } };
}
