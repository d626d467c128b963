#include "user_screen_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/settings_data_source.h"
#include "data/user_repo.h"

UserScreenState UserScreenState::withReadingInfo(QString langCode, QList<Lang> langList, ReadingInfo info) const
{
    UserScreenState copy = *this;
    copy.currentLangCode = std::move(langCode);
    copy.langs = std::move(langList);
    copy.readingInfo = info;
    copy.isReadingInfoFailed = false;
    return copy;
}

QVariantList UserScreenState::langsForQml() const
{
    QVariantList list;
    for (const Lang& lang : langs)
        list.append(QVariantMap { { QStringLiteral("code"), lang.code }, { QStringLiteral("name"), lang.name } });
    return list;
}

UserScreenBloc::UserScreenBloc(QObject* parent)
    : UserScreenBloc(containerDI().get<SettingsDataSource>(), containerDI().get<UserRepository>(), parent)
{
}

UserScreenBloc::UserScreenBloc(SettingsDataSource& settings, UserRepository& user, QObject* parent)
    : Bloc(
        UserScreenState { user.userEmail(), user.userName(), user.avatar(), {}, {}, {}, user.isAdmin(), false }, parent)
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

void UserScreenBloc::markReadingInfoFailed(bool failed)
{
    UserScreenState next = state();
    next.isReadingInfoFailed = failed;
    emitState(std::move(next));
}

QCoro::Task<> UserScreenBloc::load()
{
    // A retry takes the failure away while it loads.
    if (state().isReadingInfoFailed)
        markReadingInfoFailed(false);
    try {
        const Lang current = co_await alive(m_user.getCurrentLang());
        const QList<Lang> langs = m_user.langs();
        const ReadingInfo info = co_await alive(m_user.getReadingInfo(current.code));
        emitState(state().withReadingInfo(current.code, langs, info));
    } catch (const std::exception& error) {
        logFailure("loading the reading statistics", error);
        markReadingInfoFailed(true);
    }
}
