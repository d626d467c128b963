#pragma once

#include <QSslConfiguration>
#include <QTcpServer>

#include <chrono>

// The HTTPS listener of the service, in place of QSslServer. QSslServer of Qt 6.4 counts connections still in their
// handshake as pending, stops accepting once 30 are, and starts again only when a handshake times out, not when a
// connection closes: thirty clients that connect and go away stop the service for good, and thirty that say
// nothing hold up every other client. Here accepting never stops (after a failed accept it starts again shortly),
// a connection that closes, sends no TLS or fails its handshake goes at once, and a handshake not done in time ends
// its connection. The HTTP server takes each connection once encrypted, with a RequestGuard reading ahead of it.
class TlsListener : public QTcpServer {
    Q_OBJECT
public:
    struct Limits {
        std::chrono::milliseconds handshakeTime;
        qint64 longestBody; // bytes
    };

    TlsListener(QSslConfiguration tls, Limits limits, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslConfiguration m_tls;
    Limits m_limits;
};
