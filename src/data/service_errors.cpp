#include "service_errors.h"

#include "platform/store_error.h"

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcService, "quillora.client.service", QtWarningMsg)

ServiceError::ServiceError(QString description)
    : m_description(std::move(description))
{
    describe();
}

void ServiceError::setEndpoint(const QString& endpoint)
{
    m_endpoint = endpoint;
    describe();
}

void ServiceError::describe()
{
    m_what = (m_endpoint.isEmpty() ? m_description : m_endpoint + u": "_s + m_description).toUtf8();
}

HttpExeption::HttpExeption(int status)
    : ServiceError(u"HTTP status %1"_s.arg(status))
    , status(status)
{
}

ServerExeption::ServerExeption(QString message, std::optional<qint64> statusCode)
    : ServiceError(
        u"envelope status %1, error \"%2\""_s.arg(statusCode ? QString::number(*statusCode) : u"absent"_s, message))
    , message(std::move(message))
    , statusCode(statusCode)
{
}

FormatError::FormatError(QString detail)
    : ServiceError(u"unreadable answer: %1"_s.arg(detail))
    , detail(std::move(detail))
{
}

TransportError::TransportError(QNetworkReply::NetworkError code, QString detail)
    : ServiceError(u"transport error %1: %2"_s.arg(int(code)).arg(detail))
    , code(code)
    , detail(std::move(detail))
{
}

LanguageError::LanguageError()
    : ServiceError(u"no language to study among those offered"_s)
{
}

RequestError::RequestError(QString detail)
    : ServiceError(u"request not sent: %1"_s.arg(detail))
{
}

QString failureText(const std::exception& error)
{
    const char* name = "StoreError";
    if (const auto* serviceError = dynamic_cast<const ServiceError*>(&error))
        name = serviceError->className();
    return u"Не удалось выполнить запрос (%1)"_s.arg(QLatin1StringView(name));
}

void logFailure(const char* doing, const std::exception& error)
{
    qCWarning(lcService).noquote() << doing << "failed:" << error.what();
}
