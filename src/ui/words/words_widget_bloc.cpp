/*
 * Chooses one of the user's collected words for a summary card and derives the card's texts from
 * it. A load waits for the stories repository's words, picks one and emits the list and the pick
 * together, so the getters need nothing but the state. The language code is read from the user
 * repository at construction and carried through each copy, so later loads ask for that same
 * language.
 */
#include "words_widget_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/stories_repo.h"
#include "data/user_repo.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

std::optional<LookedUpWord> chooseCardWord(const QList<LookedUpWord>& words)
{
    QList<LookedUpWord> unused;
    for (const LookedUpWord& word : words) {
        if (!word.isUsedInStory)
            unused.append(word);
    }
    const QList<LookedUpWord>& candidates = unused.isEmpty() ? words : unused;
    // Reached only with an empty `words`: an empty `unused` has already fallen back to the whole
    // list.
    if (candidates.isEmpty())
        return std::nullopt;
    // bounded(n) gives 0 to n - 1: with three candidates the index is 0, 1 or 2.
    return candidates.at(QRandomGenerator::global()->bounded(candidates.size()));
}

WordsWidgetState WordsWidgetState::withCopy(QList<LookedUpWord> newWords, std::optional<LookedUpWord> chosen) const
{
    return { std::move(newWords), std::move(chosen), langCode };
}

std::optional<LookedUpWord> WordsWidgetState::shownWord() const
{
    if (randomWord)
        return randomWord;
    if (words.isEmpty())
        return std::nullopt;
    return words.first();
}

QString WordsWidgetState::headword() const
{
    const std::optional<LookedUpWord> word = shownWord();
    return word ? word->findWord() : QString();
}

bool WordsWidgetState::hasExample() const
{
    const std::optional<LookedUpWord> word = shownWord();
    return word && !word->examples.isEmpty();
}

QString WordsWidgetState::exampleText() const
{
    // The check must come first: it guards both the dereference of the optional and first() on the
    // examples.
    return hasExample() ? shownWord()->examples.first().text : QString();
}

QString WordsWidgetState::pronunciationText() const
{
    return hasExample() ? shownWord()->word + u". "_s + exampleText() : QString();
}

WordsWidgetBloc::WordsWidgetBloc(QObject* parent)
    : WordsWidgetBloc(containerDI().get<StoriesRepository>(), containerDI().get<UserRepository>(), parent)
{
}

WordsWidgetBloc::WordsWidgetBloc(StoriesRepository& stories, UserRepository& user, QObject* parent)
    : Bloc(WordsWidgetState { {}, std::nullopt, user.currentLangCode() }, parent)
    , m_stories(stories)
{
}

void WordsWidgetBloc::add(WordsWidgetLoadEvent)
{
    run(loadWords());
}

QCoro::Task<> WordsWidgetBloc::loadWords()
{
    try {
        const QList<LookedUpWord> words = co_await alive(m_stories.getWords(state().langCode, QString()));
        // The state is read again after the wait, so the copy starts from the state as it is now.
        emitState(state().withCopy(words, chooseCardWord(words)));
    } catch (const std::exception& error) {
        // The card stays absent: it only summarises what is there.
        logFailure("fetching the collected words for the summary", error);
    }
}
