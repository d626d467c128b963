#pragma once

#include "router.h"

#include <QAbstractHttpServer>

// The HTTP side of the service: turns each request into an ApiRequest, runs its route and answers refusals.
class ServiceHttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit ServiceHttpServer(const Router& router, QObject* parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    const Router& m_router;
};
