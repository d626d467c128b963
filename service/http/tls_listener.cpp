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

QSslSocket* socketOf(QTimer* handshake)
{
    return static_cast<QSslSocket*>(handshake->parent());
}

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
    // The handshake's deadline, and the receiver of its connections: deleting it once encrypted undoes them at once.
    auto* handshake = new QTimer(socket);
    handshake->setSingleShot(true);
    const auto drop = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    connect(handshake, &QTimer::timeout, handshake, drop);
    connect(socket, &QAbstractSocket::errorOccurred, handshake, drop);
    connect(socket, &QAbstractSocket::disconnected, handshake, drop);
    // The TLS work (a context per connection) starts only for a client that opens a handshake.
    connect(socket, &QIODevice::readyRead, handshake, [this, socket, handshake, drop] {
        char first = 0;
        if (socket->peek(&first, 1) != 1)
            return;
        disconnect(socket, &QIODevice::readyRead, handshake, nullptr);
        if (first == handshakeRecord)
            handshakeInTurn(handshake);
        else
            drop();
    });
    connect(socket, &QSslSocket::encrypted, handshake, [this, socket, handshake] {
        delete handshake;
        new RequestGuard(socket, m_limits.request);
        addPendingConnection(socket);
    });
    handshake->start(m_limits.handshakeTime);
}

bool TlsListener::admit(QSslSocket* socket)
{
    const QHostAddress address = socket->peerAddress();
    Peer& peer = m_peers[address];
    if (peer.open >= m_limits.connectionsPerPeer) {
        qCInfo(requestLog).noquote() << "connection from" << address.toString() << "refused:" << peer.open
                                     << "open already";
        return false;
    }
    ++peer.open;
    connect(socket, &QObject::destroyed, this, [this, address] {
        if (--m_peers[address].open == 0)
            m_peers.remove(address);
    });
    return true;
}

void TlsListener::handshakeInTurn(QTimer* handshake)
{
    Peer& peer = m_peers[socketOf(handshake)->peerAddress()];
    if (peer.handshaking < m_limits.handshakesPerPeer) {
        startHandshake(handshake, peer);
    } else {
        // Its time runs from its turn: a burst of one client's connections is spread out, not ended.
        handshake->stop();
        peer.waiting.append(handshake);
    }
}

void TlsListener::startHandshake(QTimer* handshake, Peer& peer)
{
    QSslSocket* socket = socketOf(handshake);
    ++peer.handshaking;
    // The timer goes when the handshake is done and with its connection: either way the turn ends.
    connect(handshake, &QObject::destroyed, this,
        [this, address = socket->peerAddress()] { handshakeEnded(address); });
    if (!handshake->isActive())
        handshake->start(m_limits.handshakeTime);
    socket->startServerEncryption();
}

void TlsListener::handshakeEnded(const QHostAddress& address)
{
    const auto peer = m_peers.find(address);
    if (peer == m_peers.end())
        return; // its last connection went with this handshake
    --peer->handshaking;
    while (!peer->waiting.isEmpty()) {
        const QPointer<QTimer> next = peer->waiting.takeFirst();
        if (next) {
            startHandshake(next, *peer);
            return;
        }
    }
}
