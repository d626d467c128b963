/*
 * Fills the account page in two steps: the constructor copies the user's identity from the
 * repository, then load adds the languages and the reading statistics. The statistics are
 * requested with the current language's code, so the two awaits in load must stay in this order.
 * Switching the language and logging out only start a write and emit no state here.
 */
#include "user_screen_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/settings_data_source.h"
#include "data/user_repo.h"

// Changes is taken by value so its text and list can be moved out. The identity fields are not
// part of it and come from this state.
UserScreenState UserScreenState::copyWith(bool failed, Changes changes) const
{
    return { .email = email,
        .name = name,
        .avatar = avatar,
        .readingInfo = changes.readingInfo.value_or(readingInfo),
        .currentLangCode = changes.currentLangCode ? std::move(*changes.currentLangCode) : currentLangCode,
        .langs = changes.langs ? std::move(*changes.langs) : langs,
        .isAdmin = isAdmin,
        .isFailed = failed };
}

UserScreenBloc::UserScreenBloc(QObject* parent)
    : UserScreenBloc(containerDI().get<SettingsDataSource>(), containerDI().get<UserRepository>(), parent)
{
}

UserScreenBloc::UserScreenBloc(SettingsDataSource& settings, UserRepository& user, QObject* parent)
    : Bloc(
        UserScreenState {
            .email = user.userEmail(), .name = user.userName(), .avatar = user.avatar(), .isAdmin = user.isAdmin() },
        parent)
    , m_settings(settings)
    , m_user(user)
{
}

void UserScreenBloc::add(UserScreenEvent event)
{
    if (std::holds_alternative<LoadReadingInfoEvent>(event))
        run(load());
    else if (const auto* switchLang = std::get_if<SwitchLangEvent>(&event))
        run(m_user.changeLand(switchLang->code)); // runs on after the page has closed
    else
        run(m_settings.saveAuthToken(QString()));
}

QCoro::Task<> UserScreenBloc::load()
{
    // A retry takes the failure away while it loads.
    if (state().isFailed)
        emitState(state().copyWith(false, {}));
    // Language and counts go out in one state after both awaits, so new counts do not appear
    // beside an old language code. On failure the earlier values stay, with isFailed set.
    try {
        const Lang current = co_await alive(m_user.getCurrentLang());
        const QList<Lang> langs = m_user.langs();
        const ReadingInfo info = co_await alive(m_user.getReadingInfo(current.code));
        emitState(state().copyWith(false, { .readingInfo = info, .currentLangCode = current.code, .langs = langs }));
    } catch (const std::exception& error) {
        logFailure("loading the reading statistics", error);
        emitState(state().copyWith(true, {}));
    }
}
