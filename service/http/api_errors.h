#pragma once

#include <QString>

#include <exception>

// Ends a request with a bare HTTP status, such as 400 for a malformed body or 404 for an unknown path.
class HttpError : public std::exception {
public:
    explicit HttpError(int status)
        : m_status(status)
    {
    }

    int status() const { return m_status; }
    const char* what() const noexcept override { return "request refused with an HTTP status"; }

private:
    int m_status;
};

// Ends a request with HTTP 200 and an envelope whose statusCode is not 200, with a Russian text for the user.
class Refusal : public std::exception {
public:
    Refusal(int statusCode, QString message)
        : m_statusCode(statusCode)
        , m_message(std::move(message))
    {
    }

    int statusCode() const { return m_statusCode; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "request refused in the envelope"; }

private:
    int m_statusCode;
    QString m_message;
};
