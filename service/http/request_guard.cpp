#include "request_guard.h"

#include "pending_reply.h"

#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

// A refused connection stays open while the client still sends, reading and dropping it: closing with unread input
// would reset the connection and could take the answer with it. It closes once the client has been quiet this long,
// or after the longest linger whatever the client does.
constexpr auto lingerTime = std::chrono::seconds(2);
constexpr auto longestLinger = std::chrono::seconds(30);
// More digits than this cannot be a length the service takes.
constexpr qsizetype longestLengthDigits = 15;

bool isDigits(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text before the first such character; all of it when there is none.
QByteArray before(const QByteArray& text, char end)
{
    const qsizetype at = text.indexOf(end);
    return at < 0 ? text : text.first(at);
}

} // namespace

RequestGuard::RequestGuard(QTcpSocket* socket, Limits limits)
    : QObject(socket)
    , m_socket(socket)
    , m_limits(limits)
    , m_timeout(new QTimer(this))
{
    connect(socket, &QIODevice::readyRead, this, &RequestGuard::inspect);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] { close(m_inHead ? "headers not complete in time" : "idle"); });
    m_timeout->start(m_limits.idleTime);
}

void RequestGuard::noteAnswered(QTcpSocket* socket)
{
    if (auto* guard = socket->findChild<RequestGuard*>(QString(), Qt::FindDirectChildrenOnly))
        guard->answered();
}

void RequestGuard::inspect()
{
    // What arrived since the last call: the HTTP server reads all of it after this receiver.
    const QByteArray arrived = m_socket->peek(m_socket->bytesAvailable());
    QByteArrayView rest(arrived);
    while (!rest.isEmpty()) {
        if (m_bodyLeft > 0) {
            const qint64 taken = std::min<qint64>(m_bodyLeft, rest.size());
            m_bodyLeft -= taken;
            rest = rest.sliced(taken);
            if (m_bodyLeft == 0)
                takeRequest();
            continue;
        }
        if (!m_inHead) {
            m_inHead = true;
            m_timeout->start(m_limits.headerTime);
        }
        const qsizetype lineEnd = rest.indexOf('\n');
        const qsizetype length = lineEnd < 0 ? rest.size() : lineEnd + 1;
        m_head += rest.first(length);
        rest = rest.sliced(length);
        if (m_head.size() > longestHead) {
            refuse(431, "Request Header Fields Too Large");
            return;
        }
        if (lineEnd >= 0 && !takeHeadLine())
            return;
    }
    // A body on its way is idle only while it stops coming.
    if (m_bodyLeft > 0)
        m_timeout->start(m_limits.idleTime);
}

void RequestGuard::takeRequest()
{
    ++m_unanswered;
    m_timeout->stop();
}

void RequestGuard::answered()
{
    if (m_linger || m_unanswered == 0)
        return;
    if (--m_unanswered == 0 && !m_inHead && m_bodyLeft == 0)
        m_timeout->start(m_limits.idleTime);
}

void RequestGuard::close(const char* reason)
{
    qCInfo(requestLog).noquote() << "connection from" << m_socket->peerAddress().toString() << "closed:" << reason;
    m_socket->abort();
}

bool RequestGuard::takeHeadLine()
{
    // Blank lines before a request line are allowed and skipped.
    if (m_head == "\n" || m_head == "\r\n") {
        m_head.clear();
        return true;
    }
    if (!m_head.endsWith("\n\n") && !m_head.endsWith("\n\r\n"))
        return true;
    if (!takeHead())
        return false;
    m_head.clear();
    m_inHead = false;
    if (m_bodyLeft == 0)
        takeRequest();
    return true;
}

bool RequestGuard::takeHead()
{
    qint64 bodyLength = 0;
    const QList<QByteArray> lines = m_head.split('\n');
    for (const QByteArray& line : lines.sliced(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.first(colon).trimmed().toLower();
        const QByteArray value = line.sliced(colon + 1).trimmed();
        if (name == "transfer-encoding") {
            refuse(411, "Length Required");
            return false;
        }
        // A length that is no number is left to the HTTP server, which refuses the request.
        if (name == "content-length" && isDigits(value)) {
            if (value.size() > longestLengthDigits) {
                refuse(413, "Content Too Large");
                return false;
            }
            bodyLength = std::max(bodyLength, value.toLongLong());
        }
    }
    if (bodyLength > m_limits.longestBody) {
        refuse(413, "Content Too Large");
        return false;
    }
    m_bodyLeft = bodyLength;
    return true;
}

void RequestGuard::refuse(int status, QByteArrayView reason)
{
    const QList<QByteArray> requestLine = before(m_head, '\n').trimmed().split(' ');
    const QByteArray method = requestLine.value(0).left(16);
    const QByteArray path = before(requestLine.value(1), '?').left(200);
    qCInfo(requestLog).noquote() << method << path << status << "(refused unread)";
    m_timeout->stop();

    // The HTTP server reads nothing more of this connection.
    disconnect(m_socket, &QIODevice::readyRead, nullptr, nullptr);
    connect(m_socket, &QIODevice::readyRead, this, &RequestGuard::discardInput);
    discardInput();
    m_head.clear();
    m_socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason.toByteArray()
        + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    m_lingerEnd.setRemainingTime(longestLinger);
    m_linger = new QTimer(this);
    m_linger->setSingleShot(true);
    connect(m_linger, &QTimer::timeout, m_socket, &QAbstractSocket::disconnectFromHost);
    m_linger->start(lingerTime);
}

void RequestGuard::discardInput()
{
    if (m_socket->isTransactionStarted())
        m_socket->commitTransaction();
    if (m_socket->skip(m_socket->bytesAvailable()) > 0 && m_linger && !m_lingerEnd.hasExpired())
        m_linger->start(lingerTime);
}
