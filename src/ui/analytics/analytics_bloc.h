#pragma once

#include "ui/analytics/user_table_model.h"
#include "ui/bloc.h"

#include <QJsonObject>
#include <QtQmlIntegration>

#include <optional>

class AnalyticsRepository;

class AnalyticsState {
    Q_GADGET
    QML_VALUE_TYPE(analyticsState)
    Q_PROPERTY(int userCount READ userCount CONSTANT)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(bool hasError READ hasError CONSTANT)

public:
    // Every user as received; the table model sorts and filters its own copy.
    QList<QJsonObject> allUsers {};
    bool isLoading = false;
    // What the last load failed with; only its presence is shown.
    std::optional<QString> error {};

    // The list is replaced only when one is given; the flag and the error always come from the call.
    AnalyticsState copyWith(bool loading, std::optional<QString> failure = std::nullopt,
        std::optional<QList<QJsonObject>> users = std::nullopt) const;

    int userCount() const { return int(allUsers.size()); }
    bool hasError() const { return error.has_value(); }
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
