#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>

class QTcpSocket;
class QTimer;

// Refuses a request too big to take before the HTTP server reads it whole. QHttpServer 6.4 buffers a request's
// head and body completely and offers no limit, so the guard looks at the bytes first: it is the socket's first
// readyRead receiver and peeks at what arrived, which the HTTP server then reads. It follows the requests of the
// connection by their Content-Length. A head over longestHead answers 431, a declared body over the body limit
// 413 as soon as its head is complete, and a body without Content-Length 411; the connection then reads nothing
// more into the HTTP server and closes once the client stops sending.
class RequestGuard : public QObject {
    Q_OBJECT
public:
    // The request line and header lines together, in bytes.
    static constexpr qint64 longestHead = 64 * 1024;

    // Watches the socket, whose child it becomes; connect it before anything else reads the socket.
    RequestGuard(QTcpSocket* socket, qint64 longestBody);

private:
    void inspect();
    // Called when the head so far ends with a whole line; false when the request was refused.
    bool takeHeadLine();
    // Checks the complete head and sets the length of the body to follow; false when the request was refused.
    bool takeHead();
    void refuse(int status, QByteArrayView reason);
    void discardInput();

    QTcpSocket* m_socket;
    qint64 m_longestBody;
    QByteArray m_head; // the head of the current request so far
    qint64 m_bodyLeft = 0; // bytes of the current request's body still to come
    QTimer* m_linger = nullptr; // once refused: closes the connection when the client has been quiet
    QDeadlineTimer m_lingerEnd;
};
