#pragma once

#include "ui/bloc.h"
#include "ui/load_view.h"
#include "ui/titles/title_list_model.h"

#include <QStringList>
#include <QtQmlIntegration>

#include <optional>
#include <variant>

class SettingsRepository;
class StoriesRepository;
class UserRepository;

class TitlesState {
    Q_GADGET
    QML_VALUE_TYPE(titlesState)
    Q_PROPERTY(int titleCount READ titleCount CONSTANT)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(bool isRecreating MEMBER isRecreating CONSTANT)
    Q_PROPERTY(bool isGenerating MEMBER isGenerating CONSTANT)
    Q_PROPERTY(bool isFailed MEMBER isFailed CONSTANT)
    Q_PROPERTY(LoadView view READ view CONSTANT)

public:
    QStringList titles {};
    bool isLoading = false;
    bool isRecreating = false;
    bool isGenerating = false;
    // The last operation failed.
    bool isFailed = false;

    struct Changes {
        std::optional<QStringList> titles {};
        std::optional<bool> isLoading {};
        std::optional<bool> isRecreating {};
        std::optional<bool> isGenerating {};
    };
    // Each value not given is kept; the error flag always comes from the call.
    TitlesState copyWith(bool failed, Changes changes) const;

    int titleCount() const { return int(titles.size()); }
    LoadView view() const { return { .isLoading = isLoading, .isFailed = isFailed, .isEmpty = titles.isEmpty() }; }
};

struct LoadTitlesEvent { };
struct RecreateTitlesEvent { };
struct GenerateStoryEvent {
    qint64 level = 5;
};
using TitlesEvent = std::variant<LoadTitlesEvent, RecreateTitlesEvent, GenerateStoryEvent>;

// The titles of the next public stories: loads them, has the service make new ones, and has it write a public story
// at a level in the current language, after which the titles are loaded again.
class TitlesBloc : public Bloc<TitlesState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TitlesState state READ state NOTIFY stateChanged)
    // The state's titles as a list model, updated in place.
    Q_PROPERTY(TitleListModel* titles READ titles CONSTANT)

public:
    explicit TitlesBloc(QObject* parent = nullptr); // with the registry's repositories
    TitlesBloc(SettingsRepository& settings, StoriesRepository& stories, UserRepository& user,
        QObject* parent = nullptr);

    void add(TitlesEvent event);

    Q_INVOKABLE void loadTitles() { add(LoadTitlesEvent()); }
    Q_INVOKABLE void recreateTitles() { add(RecreateTitlesEvent()); }
    Q_INVOKABLE void generateStory(int level) { add(GenerateStoryEvent { level }); }

    TitleListModel* titles() const { return m_titles; }

private:
    QCoro::Task<> load();
    QCoro::Task<> recreate();
    QCoro::Task<> generate(qint64 level);

    SettingsRepository& m_settings;
    StoriesRepository& m_stories;
    UserRepository& m_user;
    TitleListModel* m_titles;
};
