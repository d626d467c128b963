#pragma once

#include "request_guard.h"

#include <QHash>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QTcpServer>

#include <chrono>

// The HTTPS listener of the service, in place of QSslServer. QSslServer of Qt 6.4 counts connections still in their
// handshake as pending, stops accepting once 30 are, and starts again only when a handshake times out, not when a
// connection closes: thirty clients that connect and go away stop the service for good, and thirty that say
// nothing hold up every other client. Here accepting never stops (after a failed accept it starts again shortly),
// a connection that closes, sends no TLS or fails its handshake goes at once, and a handshake not done in time ends
// its connection. The HTTP server takes each connection once encrypted, with a RequestGuard reading ahead of it.
// One client address holds at most connectionsPerPeer connections at a time; one more is closed at once.
class TlsListener : public QTcpServer {
    Q_OBJECT
public:
    struct Limits {
        std::chrono::milliseconds handshakeTime;
        int connectionsPerPeer;
        RequestGuard::Limits request;
    };

    TlsListener(QSslConfiguration tls, Limits limits, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    // False when the peer already holds all the connections it may; otherwise counts this one while it lasts.
    bool admit(QTcpSocket* socket);

    QSslConfiguration m_tls;
    Limits m_limits;
    QHash<QHostAddress, int> m_openByPeer;
};
