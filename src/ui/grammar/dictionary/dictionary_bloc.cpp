/*
 * Runs the dictionary page's two operations, looking a word up and adding a found entry to the
 * user's words. Calls from QML become events, and add() starts a coroutine for each, which awaits
 * a repository and reports through emitted states. Every state is built from defaults, so whatever
 * is not named in it is reset. The entries live in the state alone, and addWord() picks from there
 * by index.
 */
#include "dictionary_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/stories_repo.h"
#include "data/translation_repo.h"
#include "data/user_repo.h"

using namespace Qt::StringLiterals;

QList<DictionaryEntryValue> DictionaryState::entriesForQml() const
{
    QList<DictionaryEntryValue> list;
    list.reserve(entries.size());
    for (const Dictionary& entry : entries)
        list.append({ .word = entry.word,
            .meaning = entry.meaning,
            .translation = entry.translation,
            .examples = examplesForQml(entry.examples) });
    return list;
}

DictionaryBloc::DictionaryBloc(QObject* parent)
    : DictionaryBloc(containerDI().get<TranslationRepository>(), containerDI().get<UserRepository>(),
        containerDI().get<StoriesRepository>(), parent)
{
}

DictionaryBloc::DictionaryBloc(
    TranslationRepository& translation, UserRepository& user, StoriesRepository& stories, QObject* parent)
    : Bloc(DictionaryState(), parent)
    , m_translation(translation)
    , m_user(user)
    , m_stories(stories)
{
}

void DictionaryBloc::add(DictionaryEvent event)
{
    // The variant holds just two kinds of event, so what is not a look-up must be an addition.
    if (auto* lookUp = std::get_if<LookUpEvent>(&event))
        run(lookUpWord(std::move(*lookUp)));
    else
        run(addEntry(std::get<AddWordEvent>(std::move(event)).entry));
}

void DictionaryBloc::lookUp(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    // The signal is emitted by the holder itself, so it never outlives the page.
    add(LookUpEvent { trimmed, [this] { Q_EMIT lookedUp(); } });
}

void DictionaryBloc::addWord(int index)
{
    // The index comes from QML and may be out of step with the list: with 3 entries, 0 to 2 pass
    // and -1 or 3 do nothing.
    if (index < 0 || index >= state().entries.size())
        return;
    add(AddWordEvent { state().entries.at(index) });
}

QCoro::Task<> DictionaryBloc::lookUpWord(LookUpEvent event)
{
    // Earlier entries, the added flag and an earlier failure all go here, before the request
    // starts.
    emitState(DictionaryState { .isLoading = true });
    QList<Dictionary> entries;
    try {
        entries = co_await alive(m_translation.lookUpInDictionary(event.word, m_user.currentLangCode()));
    } catch (const std::exception& error) {
        logFailure("looking a word up in the dictionary", error);
        emitState(DictionaryState { .isFailed = true });
        co_return;
    }
    emitState(DictionaryState { .entries = std::move(entries) });
    if (event.onSuccess)
        event.onSuccess();
}

QCoro::Task<> DictionaryBloc::addEntry(Dictionary entry)
{
    // The flag is set before the service answers; a failure below takes it back by leaving it out
    // of the new state.
    emitState(DictionaryState { .added = true, .entries = state().entries });
    try {
        co_await alive(m_stories.addWord(m_user.currentLangCode(), entry));
    } catch (const std::exception& error) {
        logFailure("adding a dictionary entry to the words", error);
        emitState(DictionaryState { .entries = state().entries, .isFailed = true });
    }
}
