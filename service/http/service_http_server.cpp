#include "service_http_server.h"

#include "api_errors.h"

#include <QHttpServerResponder>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(serverLog, "quillora.service")

ServiceHttpServer::ServiceHttpServer(const Router& router, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_router(router)
{
}

bool ServiceHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    ApiRequest api = ApiRequest::from(request);
    const PendingReply reply(makeResponder(request, socket), api.method, api.encodedPath);
    // Nothing may escape into Qt's event handling: every failure becomes an answer.
    try {
        if (!m_router.dispatch(api, reply))
            reply.send(HttpReply::statusOnly(404));
    } catch (const HttpError& error) {
        reply.send(HttpReply::statusOnly(error.status()));
    } catch (const Refusal& refusal) {
        reply.send(HttpReply::refusal(refusal.statusCode(), refusal.message()));
    } catch (const std::exception& error) {
        qCWarning(serverLog) << "request failed:" << error.what();
        reply.send(HttpReply::statusOnly(500));
    }
    return true;
}

// Not reached: handleRequest answers every request, unknown paths with 404.
void ServiceHttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
