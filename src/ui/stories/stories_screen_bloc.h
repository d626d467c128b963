#pragma once

#include "data/stories_repo.h"
#include "ui/bloc.h"
#include "ui/load_view.h"
#include "ui/stories/story_list_model.h"

#include <QtQmlIntegration>

#include <optional>
#include <variant>

class UserRepository;

// Moves the first unread personal story in front of the other unread stories, at the place of the first
// unread one; otherwise keeps the service's order.
void sortStories(QList<Story>& stories);
// The position of the first unread story, 0 when every story is read.
int firstUnreadIndex(const QList<Story>& stories);

class StoriesScreenState {
    Q_GADGET
    QML_VALUE_TYPE(storiesScreenState)
    Q_PROPERTY(bool isAuthValid MEMBER isAuthValid CONSTANT)
    Q_PROPERTY(bool isAdmin MEMBER isAdmin CONSTANT)
    Q_PROPERTY(int storyCount READ storyCount CONSTANT)
    Q_PROPERTY(int initialStoryIndex MEMBER initialStoryIndex CONSTANT)
    Q_PROPERTY(bool canCreateStory MEMBER canCreateStory CONSTANT)
    Q_PROPERTY(bool isStoryCreation MEMBER isStoryCreation CONSTANT)
    Q_PROPERTY(bool isFailed MEMBER isFailed CONSTANT)
    // What the stories area shows: the carousel is its content. Flags rather than an enum of a namespace, which
    // the bindings compiled ahead of time for release builds cannot look up.
    Q_PROPERTY(LoadView view READ view CONSTANT)

public:
    bool isAuthValid = false;
    bool isAdmin = false;
    // The screen's own copy, in the screen's order.
    QList<Story> stories {};
    int initialStoryIndex = 0;
    bool canCreateStory = false;
    bool isStoryCreation = false;
    // The last load failed; the screen offers a retry instead of a placeholder that waits for ever.
    bool isFailed = false;
    // The stories are a service's answer, so an empty list means there is no story, not that none came yet.
    bool isLoaded = false;

    struct Changes {
        std::optional<bool> isAuthValid {};
        std::optional<bool> isAdmin {};
        std::optional<QList<Story>> stories {};
        std::optional<int> initialStoryIndex {};
        std::optional<bool> canCreateStory {};
        std::optional<bool> isStoryCreation {};
        std::optional<bool> isLoaded {};
    };
    // Each value not given is kept; the error flag always comes from the call.
    StoriesScreenState copyWith(bool failed, Changes changes) const;

    int storyCount() const { return int(stories.size()); }
    // A retry waits with the loading placeholder, not with the empty view of the earlier answer.
    LoadView view() const { return { .isLoading = !isLoaded && !isFailed, .isFailed = isFailed, .isEmpty = stories.isEmpty() }; }
};

struct LoadStoriesEvent {
    bool fromCache = false;
};
struct DeleteStoryEvent {
    QString storyId;
};
struct CreateStoryEvent {
    qint64 level = 0;
};
using StoriesScreenEvent = std::variant<LoadStoriesEvent, DeleteStoryEvent, CreateStoryEvent>;

// The stories screen: loads and orders the stories, picks where the carousel opens, decides whether a
// personal story may be ordered, removes stories and orders personal ones.
class StoriesScreenBloc : public Bloc<StoriesScreenState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StoriesScreenState state READ state NOTIFY stateChanged)
    // The state's stories as a list model, updated in place so the carousel keeps its page and covers.
    Q_PROPERTY(StoryListModel* stories READ stories CONSTANT)

public:
    explicit StoriesScreenBloc(QObject* parent = nullptr); // with the registry's repositories
    StoriesScreenBloc(UserRepository& user, StoriesRepository& stories, QObject* parent = nullptr);

    void add(StoriesScreenEvent event);

    Q_INVOKABLE void loadStories(bool fromCache) { add(LoadStoriesEvent { fromCache }); }
    Q_INVOKABLE void deleteStory(const QString& storyId) { add(DeleteStoryEvent { storyId }); }
    Q_INVOKABLE void createStory(int level) { add(CreateStoryEvent { level }); }

    StoryListModel* stories() const { return m_model; }

private:
    QCoro::Task<> load(bool fromCache);
    QCoro::Task<> remove(QString storyId);
    QCoro::Task<> create(qint64 level);
    // inProgress: the in-progress question, already asked.
    QCoro::Task<bool> canCreateStory(QList<Story> stories, QString lang, QCoro::Task<bool> inProgress);

    UserRepository& m_user;
    StoriesRepository& m_stories;
    StoryListModel* m_model;
};
