#include "http/request_guard.h"
#include "support/service_harness.h"
#include "support/test_runner.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QSslSocket>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A TCP connection to the service that never starts its TLS handshake; null when it could not connect.
std::unique_ptr<QTcpSocket> plainConnection(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    return socket->waitForConnected(5000) ? std::move(socket) : nullptr;
}

// Sends the bytes over TLS as they are; the HTTP status of the answer, 0 when none came.
int statusOfRaw(const ServiceHarness& service, const QByteArray& request)
{
    QSslSocket socket;
    socket.setSslConfiguration(service.tls());
    QByteArray answer;
    QEventLoop loop;
    QObject::connect(&socket, &QSslSocket::encrypted, [&] { socket.write(request); });
    QObject::connect(&socket, &QIODevice::readyRead, [&] {
        answer += socket.readAll();
        if (answer.contains("\r\n\r\n"))
            loop.quit();
    });
    QObject::connect(&socket, &QAbstractSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit); // does not hang
    socket.connectToHostEncrypted(u"localhost"_s, service.port());
    loop.exec();
    // "HTTP/1.1 413 Content Too Large"
    return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
}

QByteArray logInRequest(qsizetype padding)
{
    const QByteArray body = R"({"email":"anna@example.com"})" + QByteArray(padding, ' ');
    return "POST /api/auth/logIn HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray sessionRequest(qsizetype fillerLength)
{
    return "GET /api/auth/session HTTP/1.1\r\nHost: localhost\r\nX-Filler: " + QByteArray(fillerLength, 'a')
        + "\r\n\r\n";
}

} // namespace

class ServiceConnectionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closedConnectionsAreLetGo();
    void silentConnectionsHoldNobodyUp();
    void silentConnectionEndsAfterTheHandshakeTime();
    void acceptingGoesOnAfterRunningOutOfFiles();
    void oversizedRequestsAreRefusedUnread_data();
    void oversizedRequestsAreRefusedUnread();
    void clientSendingAnOversizedBodyGetsTheRefusal();
};

void ServiceConnectionsTest::closedConnectionsAreLetGo()
{
    ServiceHarness service;
    // More than the thirty connections in handshake that used to stop the service accepting for good.
    for (int index = 0; index < 40; ++index) {
        const std::unique_ptr<QTcpSocket> socket = plainConnection(service.port());
        QVERIFY(socket);
        if (index % 2 == 1) {
            socket->write("GET / HTTP/1.1\r\n\r\n"); // no TLS at all
            socket->waitForBytesWritten(5000);
        }
    }
    QCOMPARE(service.get("/api/auth/session").status, 200);
}

void ServiceConnectionsTest::silentConnectionsHoldNobodyUp()
{
    ServiceHarness service([](ServiceConfig& config) { config.handshakeTime = std::chrono::minutes(1); });
    // Made while the service is not running its event loop: they wait in the system's queue of the listener.
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    for (int index = 0; index < 100; ++index) {
        silent.push_back(plainConnection(service.port()));
        QVERIFY2(silent.back(), qPrintable(u"connection %1 not queued"_s.arg(index)));
    }
    QCOMPARE(service.get("/api/auth/session").status, 200);
    QCOMPARE(silent.back()->state(), QAbstractSocket::ConnectedState);
}

void ServiceConnectionsTest::silentConnectionEndsAfterTheHandshakeTime()
{
    ServiceHarness service([](ServiceConfig& config) { config.handshakeTime = std::chrono::milliseconds(200); });
    const std::unique_ptr<QTcpSocket> silent = plainConnection(service.port());
    QVERIFY(silent);
    QTRY_COMPARE_WITH_TIMEOUT(silent->state(), QAbstractSocket::UnconnectedState, 10000);
    QCOMPARE(service.get("/api/auth/session").status, 200);
}

void ServiceConnectionsTest::acceptingGoesOnAfterRunningOutOfFiles()
{
    ServiceHarness service;
    // Queued by the system; the service accepts it once its event loop runs, with no descriptor left.
    std::unique_ptr<QTcpSocket> client = plainConnection(service.port());
    QVERIFY(client);
    rlimit files {};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &files), 0);
    const rlimit usual = files;
    files.rlim_cur = QDir(u"/proc/self/fd"_s).count() + 16;
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &files), 0);
    QList<int> taken;
    for (int copy = ::dup(0); copy >= 0; copy = ::dup(0))
        taken.append(copy);
    QTest::qWait(100);
    for (const int copy : std::as_const(taken))
        ::close(copy);
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &usual), 0);
    client.reset();

    QCOMPARE(service.get("/api/auth/session").status, 200);
}

void ServiceConnectionsTest::oversizedRequestsAreRefusedUnread_data()
{
    constexpr qint64 longestBody = 1024 * 1024;
    const QByteArray logInHead = "POST /api/auth/logIn HTTP/1.1\r\nHost: localhost\r\n";
    const qsizetype sessionHeadSize = sessionRequest(0).size();

    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    const qsizetype logInBodySize = logInRequest(0).size() - logInRequest(0).indexOf("\r\n\r\n") - 4;
    QTest::newRow("body of the longest length") << logInRequest(longestBody - logInBodySize) << 200;
    QTest::newRow("head of the longest length") << sessionRequest(RequestGuard::longestHead - sessionHeadSize) << 200;
    // The body is never sent: the answer comes without waiting for it.
    QTest::newRow("body one byte too long, declared")
        << logInHead + "Content-Length: " + QByteArray::number(longestBody + 1) + "\r\n\r\n"
        << 413;
    QTest::newRow("500 MB declared") << logInHead + "Content-Length: 524288000\r\n\r\n" << 413;
    QTest::newRow("a length of thirty digits") << logInHead + "Content-Length: " + QByteArray(30, '9') + "\r\n\r\n"
                                               << 413;
    QTest::newRow("head one byte too long") << sessionRequest(RequestGuard::longestHead - sessionHeadSize + 1) << 431;
    QTest::newRow("head that never ends")
        << "GET /api/auth/session HTTP/1.1\r\nX-Filler: " + QByteArray(100000, 'a') << 431;
    QTest::newRow("body of unknown length")
        << logInHead + "Transfer-Encoding: chunked\r\n\r\n1c\r\n{\"email\":\"anna@example.com\"}\r\n0\r\n\r\n"
        << 411;
    QTest::newRow("blank lines before the request") << "\r\n\r\n" + sessionRequest(10) << 200;
}

void ServiceConnectionsTest::oversizedRequestsAreRefusedUnread()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    ServiceHarness service;
    QCOMPARE(statusOfRaw(service, request), status);
    QCOMPARE(service.get("/api/auth/session").status, 200);
}

void ServiceConnectionsTest::clientSendingAnOversizedBodyGetsTheRefusal()
{
    ServiceHarness service([](ServiceConfig& config) { config.longestBody = 64 * 1024; });
    const QByteArray email = QJsonDocument(QJsonObject { { u"email"_s, u"anna@example.com"_s } }).toJson();
    const QByteArray padded = email + QByteArray(64 * 1024 - email.size(), ' ');
    QCOMPARE(service.call("POST", "/api/auth/logIn", {}, padded).statusCode(), 200);
    QCOMPARE(service.call("POST", "/api/auth/logIn", {}, padded + ' ').status, 413);
    QCOMPARE(service.call("POST", "/api/auth/logIn", {}, padded + QByteArray(4 * 1024 * 1024, ' ')).status, 413);
    QCOMPARE(service.get("/api/auth/session").status, 200);
}

QUILLORA_TEST_CLASS(ServiceConnectionsTest, Gui);
#include "tst_service_connections.moc"
