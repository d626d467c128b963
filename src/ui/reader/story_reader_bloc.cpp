#include "story_reader_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/stories_repo.h"
#include "data/user_repo.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReader, "quillora.ui.reader", QtWarningMsg)

using namespace Qt::StringLiterals;

StoryReaderState StoryReaderState::withWords(QList<LookedUpWord> newWords) const
{
    StoryReaderState copy = *this;
    copy.words = std::move(newWords);
    copy.isWordsLoading = false;
    return copy;
}

StoryReaderState StoryReaderState::withWordsLoading(bool flag) const
{
    StoryReaderState copy = *this;
    copy.isWordsLoading = flag;
    return copy;
}

StoryReaderState StoryReaderState::withBusy(bool flag) const
{
    StoryReaderState copy = *this;
    copy.isBusy = flag;
    return copy;
}

QVariantList StoryReaderState::wordsForQml() const
{
    QVariantList list;
    list.reserve(words.size());
    for (const LookedUpWord& word : words) {
        QVariantList examples;
        for (const WordExample& example : word.examples)
            examples.append(QVariantMap { { u"text"_s, example.text }, { u"translation"_s, example.translation } });
        list.append(QVariantMap {
            { u"word"_s, word.word },
            { u"headword"_s, word.findWord() },
            { u"translations"_s, word.translations },
            { u"examples"_s, examples },
        });
    }
    return list;
}

StoryReaderBloc::StoryReaderBloc(QObject* parent)
    : StoryReaderBloc(containerDI().get<StoriesRepository>(), Story(), containerDI().get<UserRepository>(), parent)
{
}

StoryReaderBloc::StoryReaderBloc(StoriesRepository& stories, Story story, UserRepository& user, QObject* parent)
    : Bloc(StoryReaderState { user.isAuthValid(), story, false, user.currentLangCode(), {}, false }, parent)
    , m_stories(stories)
    , m_user(user)
    , m_story(std::move(story))
    , m_langCode(user.currentLangCode())
    , m_words(new CollectedWordListModel(this))
{
    connect(this, &BlocBase::stateChanged, m_words, [this] { m_words->setWords(state().words); });
}

void StoryReaderBloc::setStory(const StoryValue& story)
{
    if (m_started) {
        qCWarning(lcReader) << "the story of an open reader cannot change";
        return;
    }
    if (story.story() == m_story)
        return;
    m_story = story.story();
    StoryReaderState initial = state();
    initial.story = m_story;
    Q_EMIT storyChanged();
    emitState(std::move(initial));
}

void StoryReaderBloc::add(StoryReaderEvent event)
{
    m_started = true;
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

QCoro::Task<> StoryReaderBloc::fetchWords(QString storyId)
{
    emitState(state().withWordsLoading(true));
    try {
        const QList<LookedUpWord> words = co_await alive(m_stories.getWords(m_langCode, storyId));
        emitState(state().withWords(words));
    } catch (const std::exception& error) {
        logFailure("fetching the story's words", error);
        // The words shown stay; the progress ends rather than spinning while the reader is open.
        emitState(state().withWordsLoading(false));
        Q_EMIT failed(u"Не удалось загрузить слова истории"_s);
    }
}

QCoro::Task<> StoryReaderBloc::toggle()
{
    emitState(state().withBusy(true));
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
        emitState(state().withBusy(false));
        Q_EMIT failed(u"Не удалось сохранить отметку"_s);
        co_return;
    }
    const Story marked = before.read(!before.isRead);
    emitState({ m_user.isAuthValid(), marked, false, m_langCode, state().words, false });
    if (!marked.isRead)
        co_return; // the old words stay; an unread story does not show them
    co_await fetchWords(marked.id);
}

QCoro::Task<> StoryReaderBloc::removeWord(QString word)
{
    if (!state().isAuthValid)
        co_return;
    emitState(state().withWordsLoading(true));
    const QString langCode = state().langCode;
    const QString storyId = state().story.id;
    try {
        co_await alive(m_stories.deleteWord(langCode, word));
        const QList<LookedUpWord> words = co_await alive(m_stories.getWords(langCode, storyId));
        emitState(state().withWords(words));
    } catch (const std::exception& error) {
        logFailure("removing a collected word", error);
        // The words stay as they were; the failure is not shown.
        emitState(state().withWordsLoading(false));
    }
}
