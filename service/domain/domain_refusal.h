#pragma once

#include <QString>

#include <exception>

// The domain declining what a caller asked for; the API decides how each reason reaches the client.
class DomainRefusal : public std::exception {
public:
    enum class Reason {
        NotSignedIn, // no account behind the token
        NotAdministrator,
        FeatureSwitchedOff,
        NotEnoughCoins,
        InvalidInput,
        Busy, // the same work is already under way
    };

    explicit DomainRefusal(Reason reason, QString message = {})
        : m_reason(reason)
        , m_message(std::move(message))
    {
    }

    Reason reason() const { return m_reason; }
    // A Russian text for the user; empty when the reason says it all.
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "request refused by the domain"; }

private:
    Reason m_reason;
    QString m_message;
};
