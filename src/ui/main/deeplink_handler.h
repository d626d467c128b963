#pragma once

#include "deeplink/deeplink_bloc.h"
#include "main_screen_bloc.h"
#include "ui/components/story_value.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>

class LinkReception;
class StoriesRepository;
class UserRepository;

// Opens the story of a pending link once the main area shows the stories: hands the launch link and every link
// received while running to the link holder, and reports the story found so the screen pushes its reader. Lives as
// long as the main area; a story found after it has gone opens nothing.
class DeeplinkHandler : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DeeplinkBloc* deeplinkBloc READ deeplinkBloc WRITE setDeeplinkBloc NOTIFY blocsChanged REQUIRED)
    Q_PROPERTY(MainScreenBloc* mainBloc READ mainBloc WRITE setMainBloc NOTIFY blocsChanged REQUIRED)

public:
    explicit DeeplinkHandler(QQuickItem* parent = nullptr); // with the registry's repositories and link reception
    DeeplinkHandler(
        UserRepository& user, StoriesRepository& stories, LinkReception& links, QQuickItem* parent = nullptr);

    DeeplinkBloc* deeplinkBloc() const { return m_deeplinkBloc; }
    void setDeeplinkBloc(DeeplinkBloc* bloc);
    MainScreenBloc* mainBloc() const { return m_mainBloc; }
    void setMainBloc(MainScreenBloc* bloc);

Q_SIGNALS:
    void blocsChanged();
    // The pending story was found; its reader is to be pushed above whatever is shown.
    void storyFound(const StoryValue& story);

protected:
    void componentComplete() override;

private:
    void onDeeplinkState();
    void onMainState();
    // Runs once the next frame has been drawn (at once without a window).
    void afterNextFrame();
    void tryNavigateIfReady();
    QCoro::Task<> navigateToStory(QString storyId);
    bool isMainLoaded() const;

    UserRepository& m_user;
    StoriesRepository& m_stories;
    LinkReception& m_links;
    QPointer<DeeplinkBloc> m_deeplinkBloc;
    QPointer<MainScreenBloc> m_mainBloc;
    MainScreenKind::Kind m_lastMainKind = MainScreenKind::LoadingState;
};
