#include "tls_listener.h"

#include "request_guard.h"

#include <QSslSocket>
#include <QTimer>

namespace {

// Connections the system queues for the service before it accepts them; it caps the number at its own limit.
constexpr int listenQueueLength = 1024;

} // namespace

TlsListener::TlsListener(QSslConfiguration tls, Limits limits, QObject* parent)
    : QTcpServer(parent)
    , m_tls(std::move(tls))
    , m_limits(limits)
{
    setListenBacklogSize(listenQueueLength);
}

void TlsListener::incomingConnection(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setSslConfiguration(m_tls);
    auto* handshake = new QTimer(socket);
    handshake->setSingleShot(true);
    const auto drop = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    // Every connection made here has this listener as receiver, so that encryption can undo them at once.
    connect(handshake, &QTimer::timeout, this, drop);
    connect(socket, &QAbstractSocket::errorOccurred, this, drop);
    connect(socket, &QAbstractSocket::disconnected, this, drop);
    connect(socket, &QSslSocket::encrypted, this, [this, socket, handshake] {
        socket->disconnect(this);
        delete handshake;
        new RequestGuard(socket, m_limits.longestBody);
        addPendingConnection(socket);
    });
    handshake->start(m_limits.handshakeTime);
    socket->startServerEncryption();
}
