#include "collected_word_list_model.h"

#include "ui/components/example_value.h"

using namespace Qt::StringLiterals;

void CollectedWordListModel::setWords(const QList<LookedUpWord>& words)
{
    replaceItems(m_words, words, [](const LookedUpWord& word) { return word.word; });
}

int CollectedWordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_words.size());
}

QVariant CollectedWordListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const LookedUpWord& word = m_words[index.row()];
    switch (role) {
    case WordRole:
        return word.word;
    case HeadwordRole:
        return word.findWord();
    case TranslationsRole:
        return word.translations;
    case ExamplesRole:
        return QVariant::fromValue(examplesForQml(word.examples));
    case IsUsedInStoryRole:
        return word.isUsedInStory;
    default:
        return {};
    }
}

QHash<int, QByteArray> CollectedWordListModel::roleNames() const
{
    return { { WordRole, "word"_ba }, { HeadwordRole, "headword"_ba }, { TranslationsRole, "translations"_ba },
        { ExamplesRole, "examples"_ba }, { IsUsedInStoryRole, "isUsedInStory"_ba } };
}
