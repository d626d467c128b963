#pragma once

#include "ui/bloc.h"

#include <QtQmlIntegration>

#include <variant>

class UserRepository;

namespace mainscreen {

struct LoadingState { };
struct LoadedState { };
struct ErrorState { };

} // namespace mainscreen

// What the main area shows, as QML sees it.
namespace MainScreenKind {
Q_NAMESPACE
QML_ELEMENT
enum Kind { LoadingState, LoadedState, ErrorState };
Q_ENUM_NS(Kind)
} // namespace MainScreenKind

// Every state emitted is a new one: the main area redraws on each, also for the same kind.
// One of several kinds with nothing to carry over, so a new state is a whole value, not a copy through Changes.
class MainScreenState {
    Q_GADGET
    QML_VALUE_TYPE(mainScreenState)
    Q_PROPERTY(MainScreenKind::Kind kind READ kind CONSTANT)

public:
    std::variant<mainscreen::LoadingState, mainscreen::LoadedState, mainscreen::ErrorState> value;

    MainScreenKind::Kind kind() const { return MainScreenKind::Kind(value.index()); }
};

struct InitialEvent { };
struct TryAgainEvent { };
struct RestartEvent { };
struct ReloadEvent { };
using MainScreenEvent = std::variant<InitialEvent, TryAgainEvent, RestartEvent, ReloadEvent>;

// Starts the session and switches the main area between splash, stories and the error screen.
class MainScreenBloc : public Bloc<MainScreenState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MainScreenState state READ state NOTIFY stateChanged)

public:
    explicit MainScreenBloc(QObject* parent = nullptr); // with the registry's UserRepository
    MainScreenBloc(UserRepository& user, QObject* parent = nullptr);

    void add(MainScreenEvent event);

    Q_INVOKABLE void initial() { add(InitialEvent()); }
    Q_INVOKABLE void tryAgain() { add(TryAgainEvent()); }
    Q_INVOKABLE void restart() { add(RestartEvent()); }
    Q_INVOKABLE void reload() { add(ReloadEvent()); }

private:
    QCoro::Task<> startSession();

    UserRepository& m_user;
};
