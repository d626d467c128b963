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

namespace {

TitlesState::Changes withTitles(QStringList titles)
{
    return { .titles = std::move(titles) };
}

} // namespace

QCoro::Task<> TitlesBloc::load()
{
    return withBusyFlag(
        "fetching the story titles", &TitlesState::Changes::isLoading, [this] { return m_settings.getTitles(); },
        withTitles);
}

QCoro::Task<> TitlesBloc::recreate()
{
    return withBusyFlag("recreating the story titles", &TitlesState::Changes::isRecreating,
        [this] { return m_settings.recreateTitles(); }, withTitles);
}

QCoro::Task<> TitlesBloc::generate(qint64 level)
{
    return withBusyFlag("generating a public story", &TitlesState::Changes::isGenerating,
        [this, level] { return generateThenReload(level); }, withTitles);
}

QCoro::Task<QStringList> TitlesBloc::generateThenReload(qint64 level)
{
    co_await alive(m_stories.createPublicStory(m_user.currentLangCode(), level));
    // The story used up a title: show the list as it stands now.
    co_return co_await alive(m_settings.getTitles());
}
