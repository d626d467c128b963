#include "service_http_server.h"

#include <QHttpServerResponder>

ServiceHttpServer::ServiceHttpServer(const Router& router, FailureReply failureReply, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_router(router)
    , m_failureReply(std::move(failureReply))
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
    } catch (...) {
        reply.send(m_failureReply(std::current_exception()));
    }
    return true;
}

// Not reached: handleRequest answers every request, unknown paths with 404.
void ServiceHttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
