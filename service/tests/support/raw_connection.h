#pragma once

#include "service_harness.h"

#include <QHostAddress>
#include <QSslSocket>

// A TLS connection to the service on 127.0.0.1 from a loopback address of the test's choice, sending bytes as they
// are and reading answers with a Content-Length. The service runs in the test's thread: wait with QTRY_* or
// QTest::qWaitFor, never with the socket's blocking waits.
class RawConnection {
public:
    RawConnection(
        const QSslConfiguration& tls, quint16 port, const QHostAddress& source = QHostAddress(QHostAddress::LocalHost));

    bool isEncrypted() const { return m_socket.isEncrypted(); }
    bool isClosed() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    void send(const QByteArray& bytes) { m_socket.write(bytes); }
    // Whether a whole answer has come.
    bool hasAnswer() const { return answerSize() > 0; }
    // The first whole answer, removed from what was received; status 0 when none has come.
    Answer takeAnswer();

private:
    // Bytes of the first whole answer received; 0 while none is.
    qsizetype answerSize() const;

    QSslSocket m_socket;
    QByteArray m_received;
};
