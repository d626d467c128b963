#include "tls_listener.h"

#include "pending_reply.h"

#include <QSslSocket>
#include <QTimer>

#include <chrono>

namespace {

// Connections the system queues for the service before it accepts them; it caps the number at its own limit.
constexpr int listenQueueLength = 1024;
// After a failed accept (no file descriptor left, say), accepting starts again this much later.
constexpr auto acceptPause = std::chrono::milliseconds(100);
// The first byte of a TLS handshake record.
constexpr char handshakeRecord = 0x16;

} // namespace

TlsListener::TlsListener(QSslConfiguration tls, Limits limits, QObject* parent)
    : QTcpServer(parent)
    , m_tls(std::move(tls))
    , m_limits(limits)
{
    setListenBacklogSize(listenQueueLength);
    // QTcpServer stops accepting for good when an accept fails.
    connect(this, &QTcpServer::acceptError, this,
        [this] { QTimer::singleShot(acceptPause, this, &QTcpServer::resumeAccepting); });
}

void TlsListener::incomingConnection(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor) || !admit(socket)) {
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
    // The TLS work (a context per connection) starts only for a client that opens a handshake.
    connect(socket, &QIODevice::readyRead, this, [socket, drop] {
        char first = 0;
        if (socket->mode() != QSslSocket::UnencryptedMode || socket->peek(&first, 1) != 1)
            return;
        if (first != handshakeRecord) {
            drop();
            return;
        }
        socket->startServerEncryption();
    });
    connect(socket, &QSslSocket::encrypted, this, [this, socket, handshake] {
        socket->disconnect(this);
        delete handshake;
        new RequestGuard(socket, m_limits.request);
        addPendingConnection(socket);
    });
    handshake->start(m_limits.handshakeTime);
}

bool TlsListener::admit(QTcpSocket* socket)
{
    const QHostAddress peer = socket->peerAddress();
    int& open = m_openByPeer[peer];
    if (open >= m_limits.connectionsPerPeer) {
        qCInfo(requestLog).noquote() << "connection from" << peer.toString() << "refused:" << open << "open already";
        return false;
    }
    ++open;
    connect(socket, &QObject::destroyed, this, [this, peer] {
        if (--m_openByPeer[peer] == 0)
            m_openByPeer.remove(peer);
    });
    return true;
}
