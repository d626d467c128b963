#include "link_reception.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>

Q_LOGGING_CATEGORY(lcLinks, "quillora.links", QtWarningMsg)

using namespace Qt::StringLiterals;

namespace {

// A link is one line; anything longer is not one of ours.
constexpr qint64 maxMessageSize = 8192;
// A later start writes its line at once; a connection still without one by then is closed.
constexpr std::chrono::seconds lineTimeout { 5 };

void drop(QLocalSocket* socket, const char* reason)
{
    qCWarning(lcLinks) << "closing a connection that" << reason;
    socket->abort();
    socket->deleteLater();
}

} // namespace

LinkReception::LinkReception(std::optional<QUrl> launchLink, QObject* parent)
    : QObject(parent)
    , m_launchLink(std::move(launchLink))
{
}

LinkReception::~LinkReception() = default;

QString LinkReception::instanceName()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u"/quillora.socket"_s;
}

bool LinkReception::handOff(const QString& name, const std::optional<QUrl>& link, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // A client answered: it is the running one, even if the link does not get through (its socket is never taken).
    socket.write((link ? link->toEncoded() : QByteArray()) + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) {
        qCWarning(lcLinks) << "the running client did not take the link:" << socket.errorString();
        return true;
    }
    // The running client closes the connection once it has the link.
    socket.waitForDisconnected(timeoutMs);
    return true;
}

bool LinkReception::listen(const QString& name)
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        // Nobody answered there (handOff failed first): the socket is a dead client's.
        QLocalServer::removeServer(name);
        if (!m_server->listen(name)) {
            qCWarning(lcLinks) << "cannot receive links at" << name << ":" << m_server->errorString();
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, &LinkReception::receive);
    return true;
}

void LinkReception::receive()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(lineTimeout, socket, [socket] { drop(socket, "sent no link in time"); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > maxMessageSize)
                    drop(socket, "sent a line longer than a link");
                return;
            }
            const QByteArray line = socket->readLine(maxMessageSize).trimmed();
            socket->disconnectFromServer();
            Q_EMIT activationRequested();
            if (!line.isEmpty())
                Q_EMIT linkReceived(QUrl::fromEncoded(line, QUrl::StrictMode));
        });
    }
}
