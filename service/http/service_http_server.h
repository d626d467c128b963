#pragma once

#include "router.h"

#include <QAbstractHttpServer>

#include <functional>

// The HTTP side of the service: turns each request into an ApiRequest, runs its route and answers what the route
// throws with failureReply.
class ServiceHttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    using FailureReply = std::function<HttpReply(const std::exception_ptr&)>;

    ServiceHttpServer(const Router& router, FailureReply failureReply, QObject* parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    const Router& m_router;
    FailureReply m_failureReply;
};
