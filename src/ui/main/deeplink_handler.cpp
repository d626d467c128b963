/*
 * Carries a link from its arrival to the signal that opens its story. Links go to the deeplink
 * bloc, whose pending state starts an attempt after the next frame; the main bloc's change to
 * loaded starts another. Both paths meet in tryNavigateIfReady(), which needs a pending link and a
 * loaded main area at once. The link is cleared only when its story is found, so an attempt that
 * fails leaves it for a later one.
 */
#include "deeplink_handler.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/stories_repo.h"
#include "data/user_repo.h"
#include "platform/link_reception.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcDeeplink)

DeeplinkHandler::DeeplinkHandler(QQuickItem* parent)
    : DeeplinkHandler(containerDI().get<UserRepository>(), containerDI().get<StoriesRepository>(),
        containerDI().get<LinkReception>(), parent)
{
}

DeeplinkHandler::DeeplinkHandler(
    UserRepository& user, StoriesRepository& stories, LinkReception& links, QQuickItem* parent)
    : QQuickItem(parent)
    , m_user(user)
    , m_stories(stories)
    , m_links(links)
{
}

void DeeplinkHandler::setDeeplinkBloc(DeeplinkBloc* bloc)
{
    if (m_deeplinkBloc == bloc)
        return;
    // Without this the replaced bloc would go on calling the handler, which reads its state from
    // the new one.
    if (m_deeplinkBloc)
        disconnect(m_deeplinkBloc, nullptr, this, nullptr);
    m_deeplinkBloc = bloc;
    if (bloc)
        connect(bloc, &BlocBase::stateChanged, this, &DeeplinkHandler::onDeeplinkState);
    Q_EMIT blocsChanged();
}

void DeeplinkHandler::setMainBloc(MainScreenBloc* bloc)
{
    if (m_mainBloc == bloc)
        return;
    if (m_mainBloc)
        disconnect(m_mainBloc, nullptr, this, nullptr);
    m_mainBloc = bloc;
    if (bloc) {
        // Taken before connecting, so the first change is compared with the kind this bloc really
        // had.
        m_lastMainKind = bloc->state().kind();
        connect(bloc, &BlocBase::stateChanged, this, &DeeplinkHandler::onMainState);
    }
    Q_EMIT blocsChanged();
}

void DeeplinkHandler::componentComplete()
{
    QQuickItem::componentComplete();
    // Both blocs are set as properties before completion; without either, no link is taken up.
    if (!m_deeplinkBloc || !m_mainBloc)
        return;
    m_deeplinkBloc->processInitialLink();
    // Disconnected when this handler goes.
    connect(&m_links, &LinkReception::linkReceived, this, [this](const QUrl& link) {
        if (m_deeplinkBloc)
            m_deeplinkBloc->processLink(link);
    });
}

bool DeeplinkHandler::isMainLoaded() const
{
    return m_mainBloc && m_mainBloc->state().kind() == MainScreenKind::LoadedState;
}

void DeeplinkHandler::onDeeplinkState()
{
    if (m_deeplinkBloc->state().kind() != DeeplinkKind::DeeplinkPending)
        return;
    // A reload emits the loaded state again without a service call. onMainState() sees loaded
    // follow loaded and does not navigate, so the attempt is left to the frame callback below.
    if (isMainLoaded())
        m_mainBloc->reload();
    afterNextFrame();
}

void DeeplinkHandler::onMainState()
{
    // Only entering the loaded state counts: loading to loaded tries the link, loaded to loaded
    // from a reload does not.
    const MainScreenKind::Kind previous = std::exchange(m_lastMainKind, m_mainBloc->state().kind());
    if (previous != MainScreenKind::LoadedState && isMainLoaded())
        tryNavigateIfReady();
}

void DeeplinkHandler::afterNextFrame()
{
    if (QQuickWindow* shown = window()) {
        connect(
            shown, &QQuickWindow::frameSwapped, this, &DeeplinkHandler::tryNavigateIfReady, Qt::SingleShotConnection);
        // Asks for a frame, since an idle window might otherwise not swap one and the attempt
        // would wait.
        shown->update();
    } else {
        QTimer::singleShot(0, this, &DeeplinkHandler::tryNavigateIfReady);
    }
}

void DeeplinkHandler::tryNavigateIfReady()
{
    // Checked again here because the link or the main area may have changed while the frame was
    // awaited.
    if (!m_deeplinkBloc || m_deeplinkBloc->state().kind() != DeeplinkKind::DeeplinkPending || !isMainLoaded())
        return; // the link stays pending: the main area's next load tries again
    runDetached(navigateToStory(m_deeplinkBloc->state().storyId()));
}

QCoro::Task<> DeeplinkHandler::navigateToStory(QString storyId)
{
    const QString langCode = m_user.currentLangCode();
    if (langCode.isEmpty())
        co_return;
    std::optional<Story> story;
    try {
        story = co_await whileAlive(this, m_stories.getStoryById(langCode, storyId));
    } catch (const std::exception& error) {
        logFailure("looking up the story of a link", error);
        co_return;
    }
    // The bloc is a QPointer and may have become null during the wait.
    if (!story || !m_deeplinkBloc)
        co_return; // not in the list: the link stays pending
    // Cleared before the signal, so a later attempt does not open the same story again. The id is
    // the coroutine's own copy and stays valid for the log.
    m_deeplinkBloc->clearPending();
    qCInfo(lcDeeplink) << "opening the story of a link:" << storyId;
    Q_EMIT storyFound(StoryValue(*story));
}
