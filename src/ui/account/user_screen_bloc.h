#pragma once

#include "data/models/reading_info.h"
#include "data/models/session_result.h"
#include "ui/bloc.h"

#include <QtQmlIntegration>

#include <optional>
#include <variant>

class SettingsDataSource;
class UserRepository;

// Lets QML read a language's code and name, and a list of languages as an array.
struct LangForeign {
    Q_GADGET
    QML_FOREIGN(Lang)
    QML_VALUE_TYPE(lang)
};
struct LangList {
    Q_GADGET
    QML_FOREIGN(QList<Lang>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(Lang)
};

class UserScreenState {
    Q_GADGET
    QML_VALUE_TYPE(userScreenState)
    Q_PROPERTY(QString email MEMBER email CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(int readStoriesCount READ readStoriesCount CONSTANT)
    Q_PROPERTY(int newWordsFound READ newWordsFound CONSTANT)
    Q_PROPERTY(QString currentLangCode MEMBER currentLangCode CONSTANT)
    Q_PROPERTY(QList<Lang> langs MEMBER langs CONSTANT)
    Q_PROPERTY(bool isAdmin MEMBER isAdmin CONSTANT)
    Q_PROPERTY(bool isFailed MEMBER isFailed CONSTANT)

public:
    QString email {};
    QString name {};
    QString avatar {};
    ReadingInfo readingInfo {};
    QString currentLangCode {};
    QList<Lang> langs {};
    bool isAdmin = false;
    // The last load of the statistics failed: the page offers a retry instead of counts it does not have.
    bool isFailed = false;

    // Who the user is stays; the statistics and the languages come with each load.
    struct Changes {
        std::optional<ReadingInfo> readingInfo {};
        std::optional<QString> currentLangCode {};
        std::optional<QList<Lang>> langs {};
    };
    // Each value not given is kept; the error flag always comes from the call.
    UserScreenState copyWith(bool failed, Changes changes) const;

    int readStoriesCount() const { return int(readingInfo.readStoriesCount); }
    int newWordsFound() const { return int(readingInfo.newWordsFound); }
};

struct LoadReadingInfoEvent { };
struct SwitchLangEvent {
    QString code;
};
struct LogOutEvent { };
using UserScreenEvent = std::variant<LoadReadingInfoEvent, SwitchLangEvent, LogOutEvent>;

// The account page: who is logged in, the reading statistics in the current language, the language switch and log-out.
class UserScreenBloc : public Bloc<UserScreenState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserScreenState state READ state NOTIFY stateChanged)

public:
    explicit UserScreenBloc(QObject* parent = nullptr); // with the registry's settings and UserRepository
    UserScreenBloc(SettingsDataSource& settings, UserRepository& user, QObject* parent = nullptr);

    void add(UserScreenEvent event);

    // Also the retry after a failed load.
    Q_INVOKABLE void loadReadingInfo() { add(LoadReadingInfoEvent()); }
    // Both start a write and return at once; the page then closes for the restart.
    Q_INVOKABLE void switchLang(const QString& code) { add(SwitchLangEvent { code }); }
    Q_INVOKABLE void logOut() { add(LogOutEvent()); }

private:
    QCoro::Task<> load();

    SettingsDataSource& m_settings;
    UserRepository& m_user;
};
