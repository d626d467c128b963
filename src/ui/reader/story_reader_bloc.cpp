/*
 * Runs an open story reader: each event passed to add starts one coroutine, which calls the
 * stories repository and reports progress by emitting changed copies of the state. Collected words
 * travel apart from the state, in a model that is refilled in place. The story can be set only
 * before the first event; from then on the read mark shown lives in the state's story, while
 * m_story keeps the one the reader was opened with. Repository errors end in the coroutine that
 * met them, which clears its pending flag.
 */
#include "story_reader_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/stories_repo.h"
#include "data/user_repo.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReader, "quillora.ui.reader", QtWarningMsg)

using namespace Qt::StringLiterals;

StoryReaderState StoryReaderState::copyWith(Changes changes) const
{
    // langCode has no entry in Changes, so every copy carries the one set at construction.
    return { .isAuthValid = changes.isAuthValid.value_or(isAuthValid),
        .story = changes.story ? std::move(*changes.story) : story,
        .isBusy = changes.isBusy.value_or(isBusy),
        .langCode = langCode,
        .isWordsLoading = changes.isWordsLoading.value_or(isWordsLoading) };
}

StoryReaderBloc::StoryReaderBloc(QObject* parent)
    : StoryReaderBloc(containerDI().get<StoriesRepository>(), Story(), containerDI().get<UserRepository>(), parent)
{
}

// The base is initialised before the members, so `story` is copied into the state before it is
// moved into m_story.
StoryReaderBloc::StoryReaderBloc(StoriesRepository& stories, Story story, UserRepository& user, QObject* parent)
    : Bloc(StoryReaderState { .isAuthValid = user.isAuthValid(), .story = story, .langCode = user.currentLangCode() },
        parent)
    , m_stories(stories)
    , m_user(user)
    , m_story(std::move(story))
    , m_langCode(user.currentLangCode())
    , m_words(new CollectedWordListModel(this))
{
}

void StoryReaderBloc::setStory(const StoryValue& story)
{
    if (m_started) {
        qCWarning(lcReader) << "the story of an open reader cannot change";
        return;
    }
    // An equal story sends no signals, so writing the same value again causes no updates.
    if (story.story() == m_story)
        return;
    m_story = story.story();
    Q_EMIT storyChanged();
    emitState(state().copyWith({ .story = m_story }));
}

void StoryReaderBloc::add(StoryReaderEvent event)
{
    m_started = true;
    // The last branch assumes the only type left; a fourth event type needs its own branch, or
    // std::get throws std::bad_variant_access.
    if (std::holds_alternative<InitStoryReader>(event))
        run(loadWords());
    else if (std::holds_alternative<ToogleRead>(event))
        run(toggle());
    else
        run(removeWord(std::get<DeleteWordFromDictionary>(event).word));
}

QCoro::Task<> StoryReaderBloc::loadWords()
{
    // An unread story shows its text, not its words.
    if (!m_story.isRead)
        co_return;
    co_await fetchWords(state().story.id);
}

// The id is taken by value because the coroutine uses it after emitState has replaced the state it
// may come from.
QCoro::Task<> StoryReaderBloc::fetchWords(QString storyId)
{
    emitState(state().copyWith({ .isWordsLoading = true }));
    try {
        const QList<LookedUpWord> words = co_await alive(m_stories.getWords(m_langCode, storyId));
        // The model is filled before the flag drops, so whoever reacts to the end of loading finds
        // the new words.
        m_words->setWords(words);
        emitState(state().copyWith({ .isWordsLoading = false }));
    } catch (const std::exception& error) {
        logFailure("fetching the story's words", error);
        // The words shown stay; the progress ends rather than spinning while the reader is open.
        emitState(state().copyWith({ .isWordsLoading = false }));
        Q_EMIT failed(u"Не удалось загрузить слова истории"_s);
    }
}

QCoro::Task<> StoryReaderBloc::toggle()
{
    emitState(state().copyWith({ .isBusy = true }));
    // The mark sent is the one emitted, even if another change ran meanwhile.
    const Story before = state().story;
    try {
        if (before.isRead)
            co_await alive(m_stories.markAsUnRead(m_langCode, before.id));
        else
            co_await alive(m_stories.markAsRead(m_langCode, before.id));
    } catch (const std::exception& error) {
        logFailure("changing the read mark", error);
        // The old mark stays and the button can be pressed again.
        emitState(state().copyWith({ .isBusy = false }));
        Q_EMIT failed(u"Не удалось сохранить отметку"_s);
        co_return;
    }
    // Reached only once the request succeeded: an unread story went through markAsRead, becomes
    // read here, and then has its words fetched.
    const Story marked = before.read(!before.isRead);
    emitState(state().copyWith(
        { .isAuthValid = m_user.isAuthValid(), .story = marked, .isBusy = false, .isWordsLoading = false }));
    if (!marked.isRead)
        co_return; // the old words stay; an unread story does not show them
    co_await fetchWords(marked.id);
}

QCoro::Task<> StoryReaderBloc::removeWord(QString word)
{
    if (!state().isAuthValid)
        co_return;
    emitState(state().copyWith({ .isWordsLoading = true }));
    // Copied before the first suspension, so the delete and the fetch after it use the same
    // language and story.
    const QString langCode = state().langCode;
    const QString storyId = state().story.id;
    try {
        co_await alive(m_stories.deleteWord(langCode, word));
        const QList<LookedUpWord> words = co_await alive(m_stories.getWords(langCode, storyId));
        m_words->setWords(words);
        emitState(state().copyWith({ .isWordsLoading = false }));
    } catch (const std::exception& error) {
        logFailure("removing a collected word", error);
        // The words stay as they were; the failure is not shown.
        emitState(state().copyWith({ .isWordsLoading = false }));
    }
}
