#include "stories_screen_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/user_repo.h"
#include "story_list_model.h"

#include <algorithm>

void sortStories(QList<Story>& stories)
{
    const auto firstUnread = std::find_if(stories.begin(), stories.end(), [](const Story& s) { return !s.isRead; });
    if (firstUnread == stories.end())
        return;
    const auto firstPersonal
        = std::find_if(firstUnread, stories.end(), [](const Story& s) { return !s.isRead && s.isPrivate; });
    if (firstPersonal == stories.end() || firstPersonal == firstUnread)
        return;
    std::rotate(firstUnread, firstPersonal, firstPersonal + 1);
}

int firstUnreadIndex(const QList<Story>& stories)
{
    const auto it = std::find_if(stories.cbegin(), stories.cend(), [](const Story& s) { return !s.isRead; });
    return it == stories.cend() ? 0 : int(it - stories.cbegin());
}

StoriesScreenState StoriesScreenState::copyWith(bool failed, Changes changes) const
{
    return { .isAuthValid = changes.isAuthValid.value_or(isAuthValid),
        .isAdmin = changes.isAdmin.value_or(isAdmin),
        .stories = changes.stories ? std::move(*changes.stories) : stories,
        .initialStoryIndex = changes.initialStoryIndex.value_or(initialStoryIndex),
        .canCreateStory = changes.canCreateStory.value_or(canCreateStory),
        .isStoryCreation = changes.isStoryCreation.value_or(isStoryCreation),
        .isFailed = failed,
        .isLoaded = changes.isLoaded.value_or(isLoaded) };
}

StoriesScreenBloc::StoriesScreenBloc(QObject* parent)
    : StoriesScreenBloc(containerDI().get<UserRepository>(), containerDI().get<StoriesRepository>(), parent)
{
}

StoriesScreenBloc::StoriesScreenBloc(UserRepository& user, StoriesRepository& stories, QObject* parent)
    : Bloc(StoriesScreenState { .isAuthValid = user.isAuthValid(), .isAdmin = user.isAdmin() }, parent)
    , m_user(user)
    , m_stories(stories)
    , m_model(new StoryListModel(this))
{
    connect(this, &BlocBase::stateChanged, m_model, [this] { m_model->setStories(state().stories); });
}

void StoriesScreenBloc::add(StoriesScreenEvent event)
{
    if (const auto* load = std::get_if<LoadStoriesEvent>(&event))
        run(this->load(load->fromCache));
    else if (const auto* removal = std::get_if<DeleteStoryEvent>(&event))
        run(remove(removal->storyId));
    else
        run(create(std::get<CreateStoryEvent>(event).level));
}

QCoro::Task<bool> StoriesScreenBloc::canCreateStory(QList<Story> stories, QString lang, QCoro::Task<bool> inProgress)
{
    // The in-progress answer decides first, also for a logged-out user.
    if (co_await alive(std::move(inProgress)))
        co_return false;
    if (std::any_of(stories.cbegin(), stories.cend(), [](const Story& s) { return !s.isRead && s.isPrivate; }))
        co_return false;
    if (!m_user.isAuthValid())
        co_return false;
    const QList<LookedUpWord> words = co_await alive(m_stories.getWords(lang, QString()));
    const auto unused
        = std::count_if(words.cbegin(), words.cend(), [](const LookedUpWord& w) { return !w.isUsedInStory; });
    co_return unused > 5;
}

QCoro::Task<> StoriesScreenBloc::load(bool fromCache)
{
    // A failed load keeps what is shown and only marks the failure; its retry shows the loading placeholder again.
    if (state().isFailed)
        emitState(state().copyWith(false, { .isLoaded = false }));
    try {
        const Lang lang = co_await alive(m_user.getCurrentLang());
        // The in-progress question goes out right behind the stories, so the screen waits for one answer, not two
        // in a row.
        QCoro::Task<QList<Story>> fetched = m_stories.getStories(lang.code, fromCache);
        QCoro::Task<bool> inProgress = m_stories.isCreatePrivateInProgress();
        QList<Story> stories = co_await alive(std::move(fetched));
        const bool mayCreate = co_await canCreateStory(stories, lang.code, std::move(inProgress));
        const int initialIndex = firstUnreadIndex(stories);
        sortStories(stories);
        emitState(state().copyWith(false,
            { .isAuthValid = m_user.isAuthValid(),
                .isAdmin = m_user.isAdmin(),
                .stories = std::move(stories),
                .initialStoryIndex = initialIndex,
                .canCreateStory = mayCreate,
                .isStoryCreation = false,
                .isLoaded = true }));
    } catch (const std::exception& error) {
        logFailure("loading the stories", error);
        emitState(state().copyWith(true, {}));
    }
}

QCoro::Task<> StoriesScreenBloc::remove(QString storyId)
{
    // A failed removal leaves the story on the screen, without a message.
    try {
        const QString lang = m_user.currentLangCode();
        co_await alive(m_stories.deleteStory(lang, storyId));
        QList<Story> remaining = state().stories;
        remaining.removeIf([&storyId](const Story& story) { return story.id == storyId; });
        sortStories(remaining);
        const int initialIndex = firstUnreadIndex(remaining);
        const bool mayCreate = co_await canCreateStory(remaining, lang, m_stories.isCreatePrivateInProgress());
        // A removal loads nothing: the outcome of the last load stands.
        emitState(state().copyWith(state().isFailed,
            { .stories = std::move(remaining), .initialStoryIndex = initialIndex, .canCreateStory = mayCreate }));
    } catch (const std::exception& error) {
        logFailure("deleting a story", error);
    }
}

QCoro::Task<> StoriesScreenBloc::create(qint64 level)
{
    emitState(state().copyWith(state().isFailed, { .isStoryCreation = true }));
    try {
        const Story story = co_await alive(m_stories.createStory(m_user.currentLangCode(), level));
        QList<Story> stories = state().stories;
        stories.append(story);
        sortStories(stories);
        const int initialIndex = firstUnreadIndex(stories);
        emitState(state().copyWith(false,
            { .isAuthValid = m_user.isAuthValid(),
                .isAdmin = m_user.isAdmin(),
                .stories = std::move(stories),
                .initialStoryIndex = initialIndex,
                .canCreateStory = false,
                .isStoryCreation = false,
                .isLoaded = true }));
    } catch (const std::exception& error) {
        logFailure("ordering a personal story", error);
        emitState(state().copyWith(state().isFailed, { .isStoryCreation = false }));
    }
}
