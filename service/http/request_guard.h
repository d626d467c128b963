#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>

#include <chrono>

class QTcpSocket;
class QTimer;

// Refuses a request too big to take before the HTTP server reads it whole. QHttpServer 6.4 buffers a request's
// head and body completely and offers no limit, so the guard looks at the bytes first: it is the socket's first
// readyRead receiver and peeks at what arrived, which the HTTP server then reads. It follows the requests of the
// connection by their Content-Length. A head over longestHead answers 431, a declared body over the body limit
// 413 as soon as its head is complete, and a body without Content-Length 411; the connection then reads nothing
// more into the HTTP server and closes once the client stops sending.
// It also ends connections that hold the service without using it: a head not complete within headerTime of its
// first byte, and a connection owing no answer that hears nothing for idleTime (waiting for an answer, however
// long, is not idle).
class RequestGuard : public QObject {
    Q_OBJECT
public:
    // The request line and header lines together, in bytes.
    static constexpr qint64 longestHead = 64 * 1024;

    struct Limits {
        qint64 longestBody; // bytes
        std::chrono::milliseconds headerTime;
        std::chrono::milliseconds idleTime;
    };

    // Watches the socket, whose child it becomes; connect it before anything else reads the socket.
    RequestGuard(QTcpSocket* socket, Limits limits);

    // Tells the guard of the socket that one of its requests was answered.
    static void noteAnswered(QTcpSocket* socket);

private:
    void inspect();
    void takeRequest();
    void answered();
    void close(const char* reason);
    // Called when the head so far ends with a whole line; false when the request was refused.
    bool takeHeadLine();
    // Checks the complete head and sets the length of the body to follow; false when the request was refused.
    bool takeHead();
    void refuse(int status, QByteArrayView reason);
    void discardInput();

    QTcpSocket* m_socket;
    Limits m_limits;
    QByteArray m_head; // the head of the current request so far
    bool m_inHead = false; // from the first byte of a head (blank lines before it included) to its end
    qint64 m_bodyLeft = 0; // bytes of the current request's body still to come
    int m_unanswered = 0; // requests taken whole and not answered yet
    QTimer* m_timeout; // the head's deadline, or the idle time
    QTimer* m_linger = nullptr; // once refused: closes the connection when the client has been quiet
    QDeadlineTimer m_lingerEnd;
};
