#pragma once

#include "data/models/log_in_result.h"
#include "ui/bloc.h"

#include <QDateTime>
#include <QtQmlIntegration>

#include <optional>
#include <variant>

class UserRepository;

namespace login {

struct EnterEmailState { };
struct EnterCodeState {
    LogInResult result;
    std::optional<QString> error;
    QDateTime expiry; // local time; set once when the code arrives, never recomputed
};
struct LoadingState { };
struct VerificationSucessState { };

struct RequestCodeEvent {
    QString email;
};
struct SendCodeEvent {
    QString code;
    LogInResult result;
    QDateTime expiry;
};
struct ResetScreenEvent { };

} // namespace login

using LogInEvent = std::variant<login::RequestCodeEvent, login::SendCodeEvent, login::ResetScreenEvent>;

// What the log-in page shows, as QML sees it.
namespace LogInKind {
Q_NAMESPACE
QML_ELEMENT
enum Kind { EnterEmailState, EnterCodeState, LoadingState, VerificationSucessState };
Q_ENUM_NS(Kind)
} // namespace LogInKind

// One of several kinds, each with its own fields, so a new state is a whole value, not a copy through Changes.
class LogInState {
    Q_GADGET
    QML_VALUE_TYPE(logInState)
    Q_PROPERTY(LogInKind::Kind kind READ kind CONSTANT)
    Q_PROPERTY(int digitsCount READ digitsCount CONSTANT)
    Q_PROPERTY(QString error READ error CONSTANT)

public:
    std::variant<login::EnterEmailState, login::EnterCodeState, login::LoadingState, login::VerificationSucessState>
        value;

    LogInKind::Kind kind() const { return LogInKind::Kind(value.index()); }
    // The code form's fields; 0 and empty in every other state.
    int digitsCount() const;
    QString error() const;
    // Whole seconds until the code expires (0 outside the code form).
    Q_INVOKABLE int secondsLeft() const;
};

// Requests a mailed code for an e-mail address and checks the code; the stored token follows the check.
class LogInBloc : public Bloc<LogInState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LogInState state READ state NOTIFY stateChanged)

public:
    explicit LogInBloc(QObject* parent = nullptr); // with the registry's UserRepository
    LogInBloc(UserRepository& user, QObject* parent = nullptr);

    void add(LogInEvent event);

    // Requests a code for the address exactly as typed; false (nothing sent) when it is not an e-mail address.
    Q_INVOKABLE bool requestCode(const QString& email);
    // Checks the code against the code form it was typed in; false (nothing sent) when its length is wrong.
    Q_INVOKABLE bool sendCode(const QString& code, const LogInState& form);
    Q_INVOKABLE void resetScreen() { add(login::ResetScreenEvent()); }
    Q_INVOKABLE static QString formatDuration(int seconds);

private:
    QCoro::Task<> requestVerificationCode(QString email);
    QCoro::Task<> verify(login::SendCodeEvent event);

    UserRepository& m_user;
};
