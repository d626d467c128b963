#pragma once

#include "ui/analytics/user_table_model.h"
#include "ui/bloc.h"
#include "ui/load_view.h"

#include <QJsonObject>
#include <QtQmlIntegration>

#include <optional>

class AnalyticsRepository;

class AnalyticsState {
    Q_GADGET
    QML_VALUE_TYPE(analyticsState)
    Q_PROPERTY(int userCount READ userCount CONSTANT)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(bool isFailed MEMBER isFailed CONSTANT)
    Q_PROPERTY(LoadView view READ view CONSTANT)

public:
    // Every user as received; the table model sorts and filters its own copy.
    QList<QJsonObject> allUsers {};
    bool isLoading = false;
    // The last load failed.
    bool isFailed = false;

    struct Changes {
        std::optional<QList<QJsonObject>> allUsers {};
        std::optional<bool> isLoading {};
    };
    // Each value not given is kept; the error flag always comes from the call.
    AnalyticsState copyWith(bool failed, Changes changes) const;

    int userCount() const { return int(allUsers.size()); }
    LoadView view() const { return { .isLoading = isLoading, .isFailed = isFailed, .isEmpty = allUsers.isEmpty() }; }
};

struct LoadAllUsersEvent { };

// Every user of the service, for administrators; shared by the analytics menu and the users table.
class AnalyticsBloc : public Bloc<AnalyticsState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AnalyticsState state READ state NOTIFY stateChanged)
    // The users as the table shows them; the table screen empties its query when it opens.
    Q_PROPERTY(UserTableModel* users READ users CONSTANT)

public:
    explicit AnalyticsBloc(QObject* parent = nullptr); // with the registry's AnalyticsRepository
    explicit AnalyticsBloc(AnalyticsRepository& analytics, QObject* parent = nullptr);

    void add(LoadAllUsersEvent event);

    Q_INVOKABLE void loadAllUsers() { add(LoadAllUsersEvent()); }

    UserTableModel* users() const { return m_users; }

private:
    QCoro::Task<> load();

    AnalyticsRepository& m_analytics;
    UserTableModel* m_users;
};
