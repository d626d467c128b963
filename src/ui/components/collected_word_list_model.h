#pragma once

#include "data/models/looked_up_word.h"
#include "ui/components/keyed_list_model.h"

#include <QtQmlIntegration>

// Collected words, updated in place: a change of the holder's flags or a removal keeps the other words' blocks (and a
// sound that one of their buttons plays).
class CollectedWordListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a state holder")

public:
    // examples: a list of exampleValue.
    enum Role { WordRole = Qt::UserRole + 1, HeadwordRole, TranslationsRole, ExamplesRole, IsUsedInStoryRole };

    using KeyedListModel::KeyedListModel;

    void setWords(const QList<LookedUpWord>& words);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<LookedUpWord> m_words;
};
