#include "deeplink_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/user_repo.h"
#include "deeplink_parser.h"
#include "platform/link_reception.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDeeplink, "quillora.deeplink", QtWarningMsg)

QString DeeplinkState::storyId() const
{
    const auto* pending = std::get_if<DeeplinkPending>(&value);
    return pending ? pending->storyId : QString();
}

DeeplinkBloc::DeeplinkBloc(QObject* parent)
    : DeeplinkBloc(containerDI().get<UserRepository>(), containerDI().get<LinkReception>(), parent)
{
}

DeeplinkBloc::DeeplinkBloc(UserRepository& user, LinkReception& links, QObject* parent)
    : Bloc(DeeplinkState { DeeplinkIdle() }, parent)
    , m_user(user)
    , m_links(links)
{
}

void DeeplinkBloc::add(DeeplinkEvent event)
{
    if (std::holds_alternative<ProcessInitialLinkEvent>(event))
        run(processInitial());
    else if (const auto* link = std::get_if<ProcessLinkEvent>(&event))
        run(process(link->uri));
    else
        emitState({ DeeplinkIdle() });
}

QCoro::Task<> DeeplinkBloc::processInitial()
{
    const std::optional<QUrl> launchLink = m_links.launchLink();
    if (!launchLink)
        co_return;
    try {
        co_await apply(*launchLink);
    } catch (const std::exception& error) {
        qCWarning(lcDeeplink) << "the launch link was dropped:" << error.what();
    }
}

QCoro::Task<> DeeplinkBloc::process(QUrl uri)
{
    try {
        co_await apply(uri);
    } catch (const std::exception& error) {
        // Dropped without a message; a pending link stays.
        qCWarning(lcDeeplink) << "a received link was dropped:" << error.what();
    }
}

QCoro::Task<> DeeplinkBloc::apply(QUrl uri)
{
    const std::optional<StoryDeeplink> link = parseStoryDeeplinkFromUri(uri);
    if (!link)
        co_return;
    // Stored before the story is pending, so a session that starts meanwhile reads the link's language.
    co_await alive(m_user.changeLand(link->langCode));
    qCInfo(lcDeeplink) << "story link accepted:" << link->langCode << link->storyId;
    emitState({ DeeplinkPending { link->storyId } });
}
