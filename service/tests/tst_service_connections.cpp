/*
 * Tests how the service treats connections that are silent, slow, oversized or too many. Raw
 * sockets send what a normal HTTP client would not, and an ordinary request then shows that the
 * service still answers others. Service and clients share one event loop: blocking socket calls do
 * not run it, so connections made that way wait in the system's queue until a request or a waiting
 * macro lets the service work. Limits are shortened where a test waits for them to run out, and
 * lengthened where they must not interfere.
 */
#include "http/request_guard.h"
#include "support/raw_connection.h"
#include "support/service_harness.h"
#include "support/test_runner.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSslSocket>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A TCP connection to the service that never starts its TLS handshake; null when it could not connect.
std::unique_ptr<QTcpSocket> plainConnection(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    // The system completes the TCP connection by itself, so this succeeds before the service has
    // accepted anything. The explicit move is needed because a conditional expression does not
    // move a local variable on its own.
    return socket->waitForConnected(5000) ? std::move(socket) : nullptr;
}

// A TCP connection from the source address that opens a TLS handshake and never goes on with it; null when it could
// not connect.
std::unique_ptr<QTcpSocket> stalledHandshake(quint16 port, const QHostAddress& source)
{
    auto socket = std::make_unique<QTcpSocket>();
    if (!socket->bind(source))
        return nullptr;
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(5000))
        return nullptr;
    // A record header has five bytes. With three of them sent, the service knows that a handshake
    // has begun but cannot read the record's length, so it has to wait.
    socket->write("\x16\x03\x01"); // the start of a handshake record's header
    return socket->waitForBytesWritten(5000) ? std::move(socket) : nullptr;
}

// Sends the bytes over TLS as they are; the HTTP status of the answer, 0 when none came.
int statusOfRaw(const ServiceHarness& service, const QByteArray& request)
{
    QSslSocket socket;
    socket.setSslConfiguration(service.tls());
    QByteArray answer;
    QEventLoop loop;
    // Connected before the connection is opened, and written once encryption stands, so the
    // request never goes out in plain text.
    QObject::connect(&socket, &QSslSocket::encrypted, [&] { socket.write(request); });
    QObject::connect(&socket, &QIODevice::readyRead, [&] {
        answer += socket.readAll();
        // The answer may come in pieces, so they are collected until the blank line that ends the
        // head. The status is then complete, and the body is not waited for.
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
    // JSON allows spaces after the value, so padding brings the body to any length while it stays
    // a valid log-in request.
    const QByteArray body = R"({"email":"anna@example.com"})" + QByteArray(padding, ' ');
    return "POST /api/auth/logIn HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray sessionRequest(qsizetype fillerLength)
{
    // The filler header lengthens the head byte by byte, so its size is that of sessionRequest(0)
    // plus the filler.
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
    void refusalIsLoggedWithItsPath_data();
    void refusalIsLoggedWithItsPath();
    void headersNotCompleteInTimeEndTheConnection();
    void everyRequestOfAKeptConnectionHasItsOwnDeadline();
    void connectionIsIdleOnlyWhenOwedNoAnswer();
    void bodyThatStopsComingEndsTheConnection();
    void connectionsOfOnePeerAreCapped();
    void handshakesOfOnePeerTakeTurns();
};

void ServiceConnectionsTest::closedConnectionsAreLetGo()
{
    ServiceHarness service;
    // More than the thirty connections in handshake that used to stop the service accepting for good.
    for (int index = 0; index < 40; ++index) {
        // The socket is destroyed at the end of each round, before the event loop runs, so the
        // service accepts connections whose client has already gone. Odd rounds first leave bytes
        // that are no TLS handshake.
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
    // A minute is longer than the test needs, so the request below cannot succeed just because the
    // silent connections timed out.
    ServiceHarness service([](ServiceConfig& config) { config.handshakeTime = std::chrono::minutes(1); });
    // Made while the service is not running its event loop: they wait in the system's queue of the listener.
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    for (int index = 0; index < 100; ++index) {
        silent.push_back(plainConnection(service.port()));
        QVERIFY2(silent.back(), qPrintable(u"connection %1 not queued"_s.arg(index)));
    }
    QCOMPARE(service.get("/api/auth/session").status, 200);
    // The last silent connection is still open after the answer, so it was not dropped to make
    // room.
    QCOMPARE(silent.back()->state(), QAbstractSocket::ConnectedState);
}

void ServiceConnectionsTest::silentConnectionEndsAfterTheHandshakeTime()
{
    ServiceHarness service([](ServiceConfig& config) { config.handshakeTime = std::chrono::milliseconds(200); });
    const std::unique_ptr<QTcpSocket> silent = plainConnection(service.port());
    QVERIFY(silent);
    // The macro runs the event loop while it waits, so the service can accept the connection and
    // let its 200 ms run out. The limit of 10 s leaves room for a slow machine.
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
    // Lowering the soft limit to a little above what is open now means that few copies are needed
    // to reach it. The hard limit stays as it was, so the usual value can be restored.
    files.rlim_cur = QDir(u"/proc/self/fd"_s).count() + 16;
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &files), 0);
    QList<int> taken;
    // Copies standard input until no descriptor is left. Up to the loop that closes the copies
    // there is no check, because a failed one would return from the test with them still open.
    for (int copy = ::dup(0); copy >= 0; copy = ::dup(0))
        taken.append(copy);
    // Runs the event loop while nothing can be opened, so the service tries to accept the waiting
    // client and fails.
    QTest::qWait(100);
    for (const int copy : std::as_const(taken))
        ::close(copy);
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &usual), 0);
    client.reset();

    // Answered only if the service took up accepting again after descriptors became free.
    QCOMPARE(service.get("/api/auth/session").status, 200);
}

void ServiceConnectionsTest::oversizedRequestsAreRefusedUnread_data()
{
    constexpr qint64 longestBody = 1024 * 1024;
    const QByteArray logInHead = "POST /api/auth/logIn HTTP/1.1\r\nHost: localhost\r\n";
    const qsizetype sessionHeadSize = sessionRequest(0).size();

    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    // What follows the blank line, whose four characters are subtracted: 28 bytes of JSON. The row
    // below thus pads with 1048576 - 28 = 1048548 spaces to reach the longest body exactly.
    const qsizetype logInBodySize = logInRequest(0).size() - logInRequest(0).indexOf("\r\n\r\n") - 4;
    QTest::newRow("body of the longest length") << logInRequest(longestBody - logInBodySize) << 200;
    // The limit counts the whole head with its closing blank line. This row meets it exactly, and
    // the one with a single filler byte more gets 431.
    QTest::newRow("head of the longest length") << sessionRequest(RequestGuard::longestHead - sessionHeadSize) << 200;
    // The body is never sent: the answer comes without waiting for it.
    QTest::newRow("body one byte too long, declared")
        << logInHead + "Content-Length: " + QByteArray::number(longestBody + 1) + "\r\n\r\n"
        << 413;
    QTest::newRow("500 MB declared") << logInHead + "Content-Length: 524288000\r\n\r\n" << 413;
    // Thirty digits do not fit a 64-bit integer. Such a length must count as too long, not as
    // unreadable or absent.
    QTest::newRow("a length of thirty digits") << logInHead + "Content-Length: " + QByteArray(30, '9') + "\r\n\r\n"
                                               << 413;
    QTest::newRow("head one byte too long") << sessionRequest(RequestGuard::longestHead - sessionHeadSize + 1) << 431;
    // No blank line ever comes, so the service has to refuse by what it has received instead of
    // waiting for the end of the head.
    QTest::newRow("head that never ends")
        << "GET /api/auth/session HTTP/1.1\r\nX-Filler: " + QByteArray(100000, 'a') << 431;
    // The body itself is small and valid, 1c being hexadecimal for its 28 bytes. It is refused
    // because a chunked body does not declare its length in advance.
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
    // Brings the body to exactly 65536 bytes, the limit set above: accepted as it is, and refused
    // with one space more.
    const QByteArray padded = email + QByteArray(64 * 1024 - email.size(), ' ');
    QCOMPARE(service.call("POST", "/api/auth/logIn", {}, padded).statusCode(), 200);
    QCOMPARE(service.call("POST", "/api/auth/logIn", {}, padded + ' ').status, 413);
    // With 4 MiB beyond the limit the client is likely to be still sending when the refusal comes.
    // It must read 413 all the same, not just find its connection broken.
    QCOMPARE(service.call("POST", "/api/auth/logIn", {}, padded + QByteArray(4 * 1024 * 1024, ' ')).status, 413);
    QCOMPARE(service.get("/api/auth/session").status, 200);
}

void ServiceConnectionsTest::refusalIsLoggedWithItsPath_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("logLine");
    // The expected line has the path without its query.
    QTest::newRow("with a query") << "POST /api/auth/logIn?x=1 HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n"_ba
                                  << "POST /api/auth/logIn 413 (refused unread)"_ba;
    QTest::newRow("without a query") << "POST /api/auth/logIn HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"_ba
                                     << "POST /api/auth/logIn 411 (refused unread)"_ba;
    // The path is cut at 200 bytes.
    const QByteArray longPath = "/api/auth/session" + QByteArray(70000, 'a');
    QTest::newRow("request line that never ends")
        << "GET " + longPath << "GET " + longPath.first(200) + " 431 (refused unread)";
}

void ServiceConnectionsTest::refusalIsLoggedWithItsPath()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, logLine);
    ServiceHarness service;
    QLoggingCategory::setFilterRules(u"quillora.service.requests.info=true"_s);
    // Qt Test fails the test if an announced message does not appear, so this is the check of the
    // log line. It has to come before the request that causes the message.
    QTest::ignoreMessage(QtInfoMsg, logLine.constData());
    QVERIFY(statusOfRaw(service, request) > 400);
}

void ServiceConnectionsTest::headersNotCompleteInTimeEndTheConnection()
{
    ServiceHarness service([](ServiceConfig& config) { config.headerTime = 300ms; });
    RawConnection connection(service.tls(), service.port());
    QTRY_VERIFY(connection.isEncrypted());
    // The blank line that would end the head is left out, so the deadline for the headers keeps
    // running.
    connection.send("GET /api/auth/session HTTP/1.1\r\nHost: localhost\r\n");
    // A byte now and then does not put the deadline off.
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] { connection.send("a"); });
    // About six bytes arrive within each 300 ms. If each of them restarted the deadline, the
    // connection would never close.
    trickle.start(50);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isClosed(), 10000);
    QCOMPARE(service.get("/api/auth/session").status, 200);
}

void ServiceConnectionsTest::everyRequestOfAKeptConnectionHasItsOwnDeadline()
{
    ServiceHarness service([](ServiceConfig& config) { config.headerTime = 300ms; });
    RawConnection connection(service.tls(), service.port());
    QTRY_VERIFY(connection.isEncrypted());
    for (int request = 0; request < 2; ++request) {
        // Blank lines before a request belong to its head.
        connection.send("\r\n" + sessionRequest(10));
        QTRY_VERIFY(connection.hasAnswer());
        QCOMPARE(connection.takeAnswer().status, 200);
        // Twice the time allowed for the headers. The connection must survive it, so the deadline
        // may not run while no request has begun, and the second round shows that a later request
        // is still answered.
        QTest::qWait(600);
        QVERIFY(!connection.isClosed());
    }
}

void ServiceConnectionsTest::connectionIsIdleOnlyWhenOwedNoAnswer()
{
    // A personal story is answered once written, after a silence longer than the idle time.
    ServiceHarness service([](ServiceConfig& config) {
        // The story takes three times the idle time, so a service that counted the wait for its
        // own answer as idleness would close the connection first.
        config.idleTime = 1s;
        config.privateStoryTime = 3s;
    });
    const QByteArray token = service.logIn(u"anna@example.com"_s);
    for (const QString& word : { u"faro"_s, u"barco"_s, u"luz"_s, u"noche"_s, u"escalera"_s, u"tormenta"_s }) {
        const QJsonObject body { { u"word"_s, word }, { u"langCode"_s, u"es"_s }, { u"sentence"_s, word },
            { u"storyId"_s, u"es-el-faro-apagado"_s } };
        QCOMPARE(service.post("/api/translate/word", token, body).statusCode(), 200);
    }
    RawConnection connection(service.tls(), service.port());
    QTRY_VERIFY(connection.isEncrypted());
    const QByteArray order = R"({"level":1,"langCode":"es"})";
    connection.send("POST /api/stories/createPrivate HTTP/1.1\r\nHost: localhost\r\nauth_key: " + token
        + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(order.size()) + "\r\n\r\n"
        + order);

    // Waiting for a close as well ends the wait at once if the connection goes without an answer;
    // the status check then fails.
    QTRY_VERIFY_WITH_TIMEOUT(connection.hasAnswer() || connection.isClosed(), 20000);
    const Answer written = connection.takeAnswer();
    QCOMPARE(written.status, 200);
    QCOMPARE(written.statusCode(), 200);
    // With the answer delivered nothing is owed any more, and the idle time ends the connection.
    QTRY_VERIFY_WITH_TIMEOUT(connection.isClosed(), 10000);
}

void ServiceConnectionsTest::bodyThatStopsComingEndsTheConnection()
{
    ServiceHarness service([](ServiceConfig& config) { config.idleTime = 1s; });
    const QByteArray body = R"({"email":"anna@example.com"})";
    RawConnection connection(service.tls(), service.port());
    QTRY_VERIFY(connection.isEncrypted());
    connection.send("POST /api/auth/logIn HTTP/1.1\r\nHost: localhost\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n");
    // Coming slowly, a byte every tenth of the idle time for longer than it, the body keeps the connection.
    qsizetype sent = 0;
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] {
        // Twenty of the 28 bytes go out, one every 100 ms, which takes about 2 s, or twice the
        // idle time. The remaining eight never come, and that silence must end the connection.
        if (sent < 20)
            connection.send(body.sliced(sent++, 1));
    });
    trickle.start(100);
    QTRY_COMPARE_WITH_TIMEOUT(sent, 20, 20000);
    QVERIFY(!connection.isClosed());
    QTRY_VERIFY_WITH_TIMEOUT(connection.isClosed(), 10000);
}

void ServiceConnectionsTest::connectionsOfOnePeerAreCapped()
{
    ServiceHarness service([](ServiceConfig& config) {
        config.connectionsPerPeer = 3;
        // Long enough that the held connections, which never start a handshake, keep their places
        // until the test lets them go.
        config.handshakeTime = 1min;
    });
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int index = 0; index < 3; ++index) {
        held.push_back(plainConnection(service.port()));
        QVERIFY(held.back());
    }
    const std::unique_ptr<QTcpSocket> extra = plainConnection(service.port());
    QVERIFY(extra);
    QTRY_COMPARE_WITH_TIMEOUT(extra->state(), QAbstractSocket::UnconnectedState, 10000);
    // The harness's own client has the same address as the held connections, so it is turned away
    // as well: 0 means that no HTTP answer came.
    QCOMPARE(service.get("/api/auth/session").status, 0);

    // Another client address is not held up.
    const Answer other
        = service.postFrom(QHostAddress(u"127.0.0.2"_s), "/api/auth/logIn", { { u"email"_s, u"anna@example.com"_s } });
    QCOMPARE(other.statusCode(), 200);
    for (const std::unique_ptr<QTcpSocket>& socket : held)
        QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);

    // A connection let go makes room for the next.
    held.pop_back();
    // The service notices the closed connection once its event loop runs, so the request is
    // repeated until a place is free.
    QTRY_COMPARE_WITH_TIMEOUT(service.get("/api/auth/session").status, 200, 10000);

    // So does one let go after its handshake, however many came before.
    const QHostAddress source(u"127.0.0.3"_s);
    // Five rounds against a cap of three: if finished connections kept their places, the fourth
    // would be refused. Each one closes at the end of its round.
    for (int index = 0; index < 5; ++index) {
        RawConnection connection(service.tls(), service.port(), source);
        QTRY_VERIFY_WITH_TIMEOUT(connection.isEncrypted() || connection.isClosed(), 10000);
        QVERIFY2(connection.isEncrypted(), qPrintable(u"connection %1"_s.arg(index + 1)));
    }
}

void ServiceConnectionsTest::handshakesOfOnePeerTakeTurns()
{
    ServiceHarness service([](ServiceConfig& config) {
        // Two turns, both taken by the stalled handshakes, which are connected first. The long
        // handshake time keeps them from running out during the test.
        config.handshakesPerPeer = 2;
        config.handshakeTime = 1min;
    });
    const QHostAddress busy(u"127.0.0.3"_s);
    std::vector<std::unique_ptr<QTcpSocket>> stalled;
    for (int index = 0; index < 2; ++index) {
        stalled.push_back(stalledHandshake(service.port(), busy));
        QVERIFY(stalled.back());
    }
    RawConnection first(service.tls(), service.port(), busy);
    RawConnection second(service.tls(), service.port(), busy);
    // Another client address has turns of its own.
    RawConnection other(service.tls(), service.port(), QHostAddress(u"127.0.0.4"_s));
    QTRY_VERIFY_WITH_TIMEOUT(other.isEncrypted(), 10000);
    QTest::qWait(300);
    // Waiting is not refusal: after 300 ms both connections are still open, with their handshakes
    // not done.
    QVERIFY(!first.isEncrypted() && !first.isClosed());
    QVERIFY(!second.isEncrypted() && !second.isClosed());

    // A stalled handshake whose connection goes gives its turn to a waiting one, and that one's handshake, once
    // done, to the next; the other stalled handshake still holds its turn.
    stalled.front().reset();
    // One turn was freed for two waiting connections, so both can finish only if the first passes
    // it on.
    QTRY_VERIFY_WITH_TIMEOUT(first.isEncrypted() && second.isEncrypted(), 10000);
    // A newcomer gets through as well, so the turn was given back again after the last waiting
    // handshake.
    RawConnection third(service.tls(), service.port(), busy);
    QTRY_VERIFY_WITH_TIMEOUT(third.isEncrypted(), 10000);
}

QUILLORA_TEST_CLASS(ServiceConnectionsTest, Gui);
#include "tst_service_connections.moc"
