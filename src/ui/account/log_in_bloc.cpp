/*
 * Turns log-in events into states. A code request goes through LoadingState to the code form, or
 * back to the e-mail form on failure; a typed code goes through LoadingState to success, or back
 * to the code form with an error. The form's result and expiry travel inside SendCodeEvent,
 * because LoadingState replaces the state that held them. Input is checked in requestCode and
 * sendCode, not in add.
 */
#include "log_in_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/user_repo.h"
#include "email_pattern.h"
#include "format_duration.h"

using namespace login;

int LogInState::digitsCount() const
{
    const auto* form = std::get_if<EnterCodeState>(&value);
    return form ? int(form->result.digitsCount) : 0;
}

QString LogInState::error() const
{
    const auto* form = std::get_if<EnterCodeState>(&value);
    return form ? form->error.value_or(QString()) : QString();
}

int LogInState::secondsLeft() const
{
    const auto* form = std::get_if<EnterCodeState>(&value);
    // The "::" picks the free function; the plain name would find this member. The result turns
    // negative once a full second has passed since the expiry.
    return form ? int(::secondsLeft(form->expiry, QDateTime::currentDateTime())) : 0;
}

QString LogInBloc::formatDuration(int seconds)
{
    return ::formatDuration(seconds);
}

LogInBloc::LogInBloc(QObject* parent)
    : LogInBloc(containerDI().get<UserRepository>(), parent)
{
}

LogInBloc::LogInBloc(UserRepository& user, QObject* parent)
    : Bloc(LogInState { EnterEmailState() }, parent)
    , m_user(user)
{
}

void LogInBloc::add(LogInEvent event)
{
    if (auto* request = std::get_if<RequestCodeEvent>(&event))
        run(requestVerificationCode(request->email));
    else if (auto* send = std::get_if<SendCodeEvent>(&event))
        run(verify(std::move(*send)));
    else
        emitState({ EnterEmailState() });
}

bool LogInBloc::requestCode(const QString& email)
{
    if (!isEmail(email))
        return false;
    add(RequestCodeEvent { email });
    return true;
}

bool LogInBloc::sendCode(const QString& code, const LogInState& form)
{
    const auto* codeForm = std::get_if<EnterCodeState>(&form.value);
    // Compared as typed, blanks included: with digitsCount 6, "12345" is refused and the state
    // stays as it is.
    if (!codeForm || code.size() != codeForm->result.digitsCount)
        return false;
    add(SendCodeEvent { code, codeForm->result, codeForm->expiry });
    return true;
}

// The address is taken by value so that the coroutine keeps its own copy; a reference into add's
// event would dangle once add returns at the first suspension.
QCoro::Task<> LogInBloc::requestVerificationCode(QString email)
{
    emitState({ LoadingState() });
    try {
        const LogInResult result = co_await alive(m_user.sendVerificationCode(email));
        const QDateTime expiry = QDateTime::currentDateTime().addSecs(result.codeExpirationSeconds);
        emitState({ EnterCodeState { result, std::nullopt, expiry } });
    } catch (const std::exception& error) {
        logFailure("requesting a log-in code", error);
        emitState({ EnterEmailState() }); // back to an empty form, with no message
    }
}

QCoro::Task<> LogInBloc::verify(SendCodeEvent event)
{
    emitState({ LoadingState() });
    // A false answer and an exception both end in the code form, each with its own text; only a
    // true answer returns early.
    QString error;
    try {
        if (co_await alive(m_user.verifyCode(event.code, event.result.sessionId))) {
            emitState({ VerificationSucessState() });
            co_return;
        }
        error = QStringLiteral("Incorrect code");
    } catch (const std::exception& failure) {
        logFailure("verifying a log-in code", failure);
        error = failureText(failure);
    }
    // The same expiry moment: the countdown goes on where it was.
    emitState({ EnterCodeState { event.result, error, event.expiry } });
}
