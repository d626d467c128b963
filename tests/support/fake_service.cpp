#include "fake_service.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

using namespace std::chrono_literals;

namespace testsupport {

namespace {

    // A self-signed certificate for localhost that clients trust as a CA, and its key.
    struct Credentials {
        Credentials();
        QTemporaryDir dir;
        QString certificateFile = dir.filePath("cert.pem");
        QString keyFile = dir.filePath("key.pem");
    };

    Credentials::Credentials()
    {
        QProcess openssl;
        openssl.start("openssl",
            { "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-noenc", "-days", "1", "-subj",
                "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1", "-addext",
                "basicConstraints=critical,CA:TRUE", "-keyout", keyFile, "-out", certificateFile });
        if (!openssl.waitForFinished() || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
            qFatal("FakeService: openssl made no certificate: %s %s", qPrintable(openssl.errorString()),
                openssl.readAllStandardError().constData());
    }

    // Made once per process: key generation takes time.
    const Credentials& credentials()
    {
        static const Credentials instance;
        return instance;
    }

    QByteArray readFile(const QString& fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    enum class Cut { Incomplete, Done, Malformed };

    // Cuts the first request off the front of buffer once all its bytes are there.
    Cut takeRequest(QByteArray& buffer, RecordedRequest& out)
    {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return Cut::Incomplete;

        QByteArrayView head = QByteArrayView(buffer).first(headEnd + 2); // every line ends in CRLF
        const auto takeLine = [&head] {
            const qsizetype end = head.indexOf("\r\n");
            const QByteArrayView line = head.first(end);
            head = head.sliced(end + 2);
            return line;
        };

        const QList<QByteArray> requestLine = takeLine().toByteArray().split(' ');
        if (requestLine.size() != 3 || requestLine[0].isEmpty() || !requestLine[1].startsWith('/')
            || !requestLine[2].startsWith("HTTP/1."))
            return Cut::Malformed;

        RecordedRequest request;
        request.method = requestLine[0];
        request.target = requestLine[1];
        const qsizetype question = request.target.indexOf('?');
        request.hasQuery = question >= 0;
        request.path = request.hasQuery ? request.target.first(question) : request.target;
        if (request.hasQuery)
            request.query = request.target.sliced(question + 1);

        while (!head.isEmpty()) {
            const QByteArrayView line = takeLine();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                return Cut::Malformed;
            request.headers.append({ line.first(colon).toByteArray(), line.sliced(colon + 1).trimmed().toByteArray() });
        }

        // Bodies are framed by Content-Length only.
        bool validLength = true;
        const QByteArray lengthHeader = request.header("Content-Length");
        const qint64 length = lengthHeader.isNull() ? 0 : lengthHeader.toLongLong(&validLength);
        if (!validLength || length < 0 || request.hasHeader("Transfer-Encoding"))
            return Cut::Malformed;

        const qsizetype bodyStart = headEnd + 4;
        if (buffer.size() - bodyStart < length)
            return Cut::Incomplete;
        request.body = buffer.sliced(bodyStart, length);
        buffer.remove(0, bodyStart + length);
        out = std::move(request);
        return Cut::Done;
    }

    QByteArray encode(const ScriptedAnswer& answer)
    {
        QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\n";
        if (!answer.contentType.isEmpty())
            response += "Content-Type: " + answer.contentType + "\r\n";
        for (const auto& [name, value] : answer.headers)
            response += name + ": " + value + "\r\n";
        return response + "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n" + answer.body;
    }

} // namespace

QByteArray RecordedRequest::header(QByteArrayView name) const
{
    for (const auto& [headerName, value] : headers) {
        if (name.compare(headerName, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(QByteArrayView name) const
{
    return !header(name).isNull();
}

struct FakeService::Connection {
    QTcpSocket* socket;
    int number;
    QByteArray buffer {}; // received bytes not yet cut into requests
    bool answering = false; // answers leave in request order, so later requests wait for this one
};

FakeService::FakeService(QObject* parent)
    : QObject(parent)
{
    QSslConfiguration tls = m_server.sslConfiguration();
    tls.setLocalCertificate(QSslCertificate(readFile(credentials().certificateFile)));
    tls.setPrivateKey(QSslKey(readFile(credentials().keyFile), QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (tls.localCertificate().isNull() || tls.privateKey().isNull())
        qFatal("FakeService: cannot load the certificate or key from %s", qPrintable(credentials().dir.path()));
    m_server.setSslConfiguration(tls);

    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, &FakeService::acceptConnections);
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("FakeService: cannot listen: %s", qPrintable(m_server.errorString()));
}

QString FakeService::host() const
{
    return QStringLiteral("localhost:%1").arg(m_server.serverPort());
}

QString FakeService::caFile() const
{
    return credentials().certificateFile;
}

void FakeService::answer(QByteArray method, QByteArray path, ScriptedAnswer answer)
{
    m_routes.insert({ std::move(method), std::move(path) }, std::move(answer));
}

void FakeService::enqueue(ScriptedAnswer answer)
{
    m_queue.enqueue(std::move(answer));
}

bool FakeService::waitForRequests(qsizetype count, int timeoutMs)
{
    if (m_requests.size() < count) {
        QEventLoop loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        connect(this, &FakeService::requestReceived, &loop, [&] {
            if (m_requests.size() >= count)
                loop.quit();
        });
        loop.exec();
    }
    return m_requests.size() >= count;
}

void FakeService::clear()
{
    m_requests.clear();
    m_routes.clear();
    m_queue.clear();
}

void FakeService::acceptConnections()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        const auto connection
            = std::make_shared<Connection>(Connection { .socket = socket, .number = ++m_connectionCount });
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QIODevice::readyRead, this, [this, connection] { serve(connection); });
        serve(connection); // the first request may have come with the end of the handshake
    }
}

void FakeService::serve(std::shared_ptr<Connection> connection)
{
    connection->buffer += connection->socket->readAll();
    while (!connection->answering) {
        RecordedRequest request;
        switch (takeRequest(connection->buffer, request)) {
        case Cut::Incomplete:
            return;
        case Cut::Malformed:
            disconnect(connection->socket, nullptr, this, nullptr); // read nothing more
            connection->socket->write(
                encode({ .status = 400, .body = "malformed request", .contentType = "text/plain" }));
            connection->socket->disconnectFromHost();
            return;
        case Cut::Done:
            break;
        }

        request.connection = connection->number;
        const ScriptedAnswer answer = takeAnswer(request);
        m_requests.append(std::move(request));
        connection->answering = true;
        Q_EMIT requestReceived();

        if (answer.delivery == ScriptedAnswer::Delivery::Never)
            return; // keeps answering set: the connection stays open and silent
        const auto respond = [this, connection, answer] {
            if (answer.delivery == ScriptedAnswer::Delivery::Trickle && !answer.body.isEmpty()) {
                trickle(connection, answer);
                return;
            }
            QByteArray response = encode(answer);
            if (answer.delivery == ScriptedAnswer::Delivery::CutMidBody) {
                connection->socket->write(response.chopped(answer.body.size() / 2 + 1));
                connection->socket->disconnectFromHost();
                return;
            }
            connection->socket->write(response);
            connection->answering = false;
        };
        if (answer.delay > 0ms) {
            // The socket as context: its destruction, or the service's (sockets are the server's children), cancels it.
            QTimer::singleShot(answer.delay, connection->socket, [this, connection, respond] {
                respond();
                serve(connection);
            });
        } else {
            respond();
        }
    }
}

// The head at once, then the body a byte at a time; the connection's next request is served once all is out.
void FakeService::trickle(std::shared_ptr<Connection> connection, const ScriptedAnswer& answer)
{
    const QByteArray response = encode(answer);
    qsizetype sent = response.size() - answer.body.size();
    connection->socket->write(response.first(sent));
    auto* timer = new QTimer(connection->socket);
    connect(timer, &QTimer::timeout, timer, [this, connection, response, timer, sent]() mutable {
        connection->socket->write(response.sliced(sent++, 1));
        if (sent < response.size())
            return;
        timer->deleteLater();
        connection->answering = false;
        serve(connection);
    });
    timer->start(answer.byteEvery);
}

ScriptedAnswer FakeService::takeAnswer(const RecordedRequest& request)
{
    if (const auto route = m_routes.constFind({ request.method, request.path }); route != m_routes.cend())
        return *route;
    if (!m_queue.isEmpty())
        return m_queue.dequeue();
    return { .status = 404, .body = "no scripted answer" };
}

QByteArray envelope(const QByteArray& resultJson, int statusCode)
{
    return "{\"result\":" + resultJson + ",\"statusCode\":" + QByteArray::number(statusCode) + '}';
}

} // namespace testsupport
