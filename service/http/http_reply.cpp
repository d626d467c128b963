/*
 * Makes complete replies for handlers and turns exceptions into replies. Success and refusal share
 * one JSON envelope whose statusCode carries the outcome while the HTTP status stays 200; replies
 * without the envelope have only the HTTP status.
 */
#include "http_reply.h"

#include "api_errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(failureLog, "quillora.service")

namespace {

constexpr QByteArrayView jsonType = "application/json; charset=utf-8";

QByteArray compact(const QJsonValue& value)
{
    // A JSON document holds only an array or an object, so anything else, such as a number or
    // null, comes out as "{}".
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return document.toJson(QJsonDocument::Compact);
}

HttpReply envelope(const QJsonValue& result, const QJsonValue& error, int statusCode)
{
    const QJsonObject body { { u"result"_s, result }, { u"error"_s, error }, { u"statusCode"_s, statusCode } };
    return { 200, jsonType.toByteArray(), compact(body) };
}

} // namespace

HttpReply HttpReply::result(const QJsonValue& result)
{
    return envelope(result, QJsonValue::Null, 200);
}

HttpReply HttpReply::refusal(int statusCode, const QString& error)
{
    return envelope(QJsonValue::Null, error, statusCode);
}

HttpReply HttpReply::bareJson(const QJsonValue& value)
{
    return { 200, jsonType.toByteArray(), compact(value) };
}

HttpReply HttpReply::statusOnly(int status)
{
    return { status, "text/plain; charset=utf-8", QByteArray() };
}

HttpReply HttpReply::html(const QString& page, int status)
{
    return { status, "text/html; charset=utf-8", page.toUtf8() };
}

HttpReply HttpReply::file(QByteArray contentType, QByteArray body)
{
    return { 200, std::move(contentType), std::move(body) };
}

HttpReply HttpReply::failure(const std::exception_ptr& error)
{
    // The error must not be null. The first matching clause wins, so the two specific types stand
    // before std::exception.
    try {
        std::rethrow_exception(error);
    } catch (const HttpError& refused) {
        return statusOnly(refused.status());
    } catch (const Refusal& refusal) {
        // The caught variable hides the member function of the same name, hence the qualified
        // call.
        return HttpReply::refusal(refusal.statusCode(), refusal.message());
    } catch (const std::exception& failed) {
        // The cause goes to the log only; the client gets a bare 500.
        qCWarning(failureLog) << "request failed:" << failed.what();
    } catch (...) {
        qCWarning(failureLog) << "request failed with an unknown error";
    }
    return statusOnly(500);
}
