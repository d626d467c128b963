#pragma once

#include "request_guard.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>

#include <chrono>

class QSslSocket;
class QTimer;

// The HTTPS listener of the service, in place of QSslServer. QSslServer of Qt 6.4 counts connections still in their
// handshake as pending, stops accepting once 30 are, and starts again only when a handshake times out, not when a
// connection closes: thirty clients that connect and go away stop the service for good, and thirty that say
// nothing hold up every other client. Here accepting never stops (after a failed accept it starts again shortly),
// a connection that closes, sends no TLS or fails its handshake goes at once, and a handshake not done in time ends
// its connection. The HTTP server takes each connection once encrypted, with a RequestGuard reading ahead of it.
// One client address holds at most connectionsPerPeer connections at a time; one more is closed at once. It has at
// most handshakesPerPeer handshakes under way; its other connections wait, in the order they came, for one to end,
// and their handshake time runs from their turn.
class TlsListener : public QTcpServer {
    Q_OBJECT
public:
    struct Limits {
        std::chrono::milliseconds handshakeTime;
        int connectionsPerPeer;
        int handshakesPerPeer;
        RequestGuard::Limits request;
    };

    TlsListener(QSslConfiguration tls, Limits limits, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Peer {
        int open = 0;
        int handshaking = 0;
        QList<QPointer<QTimer>> waiting; // handshakes opened and not started yet, by their deadline timer
    };

    // False when the peer already holds all the connections it may; otherwise counts this one while it lasts.
    bool admit(QSslSocket* socket);
    // Starts the handshake of a connection that opened one, or puts it in its peer's queue. The handshake's timer is
    // a child of its connection.
    void handshakeInTurn(QTimer* handshake);
    void startHandshake(QTimer* handshake, Peer& peer);
    // A handshake of the peer ended (done, failed or its connection gone): the next waiting one starts.
    void handshakeEnded(const QHostAddress& address);

    QSslConfiguration m_tls;
    Limits m_limits;
    QHash<QHostAddress, Peer> m_peers;
};
