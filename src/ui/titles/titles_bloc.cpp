#include "titles_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/settings_repo.h"
#include "data/stories_repo.h"
#include "data/user_repo.h"

TitlesState TitlesState::copyWith(bool failed, Changes changes) const
{
    return { changes.titles ? std::move(*changes.titles) : titles, changes.isLoading.value_or(isLoading),
        changes.isRecreating.value_or(isRecreating), changes.isGenerating.value_or(isGenerating), failed };
}

TitlesBloc::TitlesBloc(QObject* parent)
    : TitlesBloc(containerDI().get<SettingsRepository>(), containerDI().get<StoriesRepository>(),
        containerDI().get<UserRepository>(), parent)
{
}

TitlesBloc::TitlesBloc(SettingsRepository& settings, StoriesRepository& stories, UserRepository& user, QObject* parent)
    : Bloc(TitlesState(), parent)
    , m_settings(settings)
    , m_stories(stories)
    , m_user(user)
    , m_titles(new TitleListModel(this))
{
    connect(this, &BlocBase::stateChanged, m_titles, [this] { m_titles->setTitles(state().titles); });
}

void TitlesBloc::add(TitlesEvent event)
{
    if (std::holds_alternative<LoadTitlesEvent>(event))
        run(load());
    else if (std::holds_alternative<RecreateTitlesEvent>(event))
        run(recreate());
    else
        run(generate(std::get<GenerateStoryEvent>(event).level));
}

QCoro::Task<> TitlesBloc::load()
{
    emitState(state().copyWith(false, { .isLoading = true }));
    try {
        QStringList titles = co_await alive(m_settings.getTitles());
        emitState(state().copyWith(false, { .titles = std::move(titles), .isLoading = false }));
    } catch (const std::exception& error) {
        logFailure("fetching the story titles", error);
        emitState(state().copyWith(true, { .isLoading = false }));
    }
}

QCoro::Task<> TitlesBloc::recreate()
{
    emitState(state().copyWith(false, { .isRecreating = true }));
    try {
        QStringList titles = co_await alive(m_settings.recreateTitles());
        emitState(state().copyWith(false, { .titles = std::move(titles), .isRecreating = false }));
    } catch (const std::exception& error) {
        logFailure("recreating the story titles", error);
        emitState(state().copyWith(true, { .isRecreating = false }));
    }
}

QCoro::Task<> TitlesBloc::generate(qint64 level)
{
    emitState(state().copyWith(false, { .isGenerating = true }));
    try {
        co_await alive(m_stories.createPublicStory(m_user.currentLangCode(), level));
        // The story used up a title: show the list as it stands now.
        QStringList titles = co_await alive(m_settings.getTitles());
        emitState(state().copyWith(false, { .titles = std::move(titles), .isGenerating = false }));
    } catch (const std::exception& error) {
        logFailure("generating a public story", error);
        emitState(state().copyWith(true, { .isGenerating = false }));
    }
}
