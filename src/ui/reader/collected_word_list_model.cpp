/*
 * Gives QML the collected words by role, reading each row from items() and converting it only when
 * asked.
 */
#include "collected_word_list_model.h"

using namespace Qt::StringLiterals;

QVariant CollectedWordListModel::data(const QModelIndex& index, int role) const
{
    // An index that is invalid or out of range yields an empty value instead of reading past the
    // list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const LookedUpWord& word = items()[index.row()];
    switch (role) {
    case WordRole:
        return word.word;
    case HeadwordRole:
        return word.findWord();
    case TranslationsRole:
        return word.translations;
    case ExamplesRole: {
        QVariantList examples;
        // Each example becomes a map, so a delegate reads its text and translation by those keys.
        for (const WordExample& example : word.examples)
            examples.append(QVariantMap { { u"text"_s, example.text }, { u"translation"_s, example.translation } });
        return examples;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> CollectedWordListModel::roleNames() const
{
    return { { WordRole, "word"_ba }, { HeadwordRole, "headword"_ba }, { TranslationsRole, "translations"_ba },
        { ExamplesRole, "examples"_ba } };
}
