#include "support/fake_service.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslSocket>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <memory>
#include <tuple>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testsupport::FakeService;

using Headers = QList<std::pair<QByteArray, QByteArray>>;

namespace {

QSslConfiguration trusting(const FakeService& service)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(service.caFile());
    return tls;
}

// Sends requests the way the client does: QNetworkAccessManager with full TLS verification.
class Client {
public:
    explicit Client(const FakeService& service)
        : m_origin("https://" + service.host().toLatin1())
        , m_tls(trusting(service))
    {
    }

    // target goes out as written, e.g. "/a%2Fb?q="
    QNetworkReply* send(
        const QByteArray& method, const QByteArray& target, const QByteArray& body = {}, const Headers& headers = {})
    {
        QNetworkRequest request(QUrl::fromEncoded(m_origin + target, QUrl::StrictMode));
        request.setSslConfiguration(m_tls);
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        return m_manager.sendCustomRequest(request, method, body);
    }

private:
    QNetworkAccessManager m_manager;
    QByteArray m_origin;
    QSslConfiguration m_tls;
};

// Writes raw bytes over TLS, to control how requests are cut into reads on the service's side.
struct RawClient {
    explicit RawClient(const FakeService& service)
    {
        socket.setSslConfiguration(trusting(service));
        QObject::connect(&socket, &QIODevice::readyRead, &socket, [this] { received += socket.readAll(); });
        socket.connectToHostEncrypted("localhost", QUrl("https://" + service.host()).port());
    }

    // On loopback the bytes are in the service's socket once flushed, so one pass of events has it read them.
    void write(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
        QCoreApplication::processEvents();
    }

    QSslSocket socket;
    QByteArray received;
};

int statusOf(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

class TestFakeService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordsTargetAsSent_data();
    void recordsTargetAsSent();
    void recordsHeadersAndBody();
    void picksRouteThenQueueThenNotFound();
    void delaysAnswer();
    void keepsConnectionAlive();
    void survivesTeardownDuringDelay_data();
    void survivesTeardownDuringDelay();
    void cutsRequestsAcrossReads_data();
    void cutsRequestsAcrossReads();
    void rejectsMalformedRequest_data();
    void rejectsMalformedRequest();
};

void TestFakeService::recordsTargetAsSent_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<bool>("hasQuery");

    const auto row = [](const char* name, QByteArray target, QByteArray path, QByteArray query, bool hasQuery) {
        QTest::newRow(name) << target << path << query << hasQuery;
    };
    row("plain", "/api/stories", "/api/stories", "", false);
    row("encoded delimiters", "/api/x%2Fy%3Fz%25w", "/api/x%2Fy%3Fz%25w", "", false);
    row("encoded UTF-8", "/api/%C3%A9t%C3%A9/%E6%97%A5", "/api/%C3%A9t%C3%A9/%E6%97%A5", "", false);
    row("empty query value", "/api/story?storyId=", "/api/story", "storyId=", true);
    row("bare question mark", "/api/story?", "/api/story", "", true);
    row("encoded query", "/api/find?q=a%20b%26c&lang=fr", "/api/find", "q=a%20b%26c&lang=fr", true);
}

void TestFakeService::recordsTargetAsSent()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, query);
    QFETCH(bool, hasQuery);
    FakeService service;
    Client client(service);
    service.answer("GET", path, { .body = "routed" });

    QNetworkReply* reply = client.send("GET", target);
    QTRY_VERIFY(reply->isFinished());

    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), "routed"_ba); // routed on the raw path, query aside
    QCOMPARE(service.requests().size(), 1);
    const auto& request = service.requests().first();
    QCOMPARE(request.method, "GET"_ba);
    QCOMPARE(request.target, target);
    QCOMPARE(request.path, path);
    QCOMPARE(request.query, query);
    QCOMPARE(request.hasQuery, hasQuery);
}

void TestFakeService::recordsHeadersAndBody()
{
    FakeService service;
    Client client(service);
    const Headers sent { { "X-First", "1" }, { "x-lower-case", "two" }, { "X-Empty", "" }, { "X-Last", "3" } };
    const QByteArray body("{\"a\":1}\r\n\r\n\0\xff tail", 16);

    QNetworkReply* reply = client.send("POST", "/api/upload", body, sent);
    QTRY_VERIFY(reply->isFinished());

    QCOMPARE(service.requests().size(), 1);
    const auto& request = service.requests().first();
    QCOMPARE(request.method, "POST"_ba);
    QCOMPARE(request.body, body);
    QCOMPARE(request.header("content-length"), QByteArray::number(body.size()));
    Headers custom;
    std::copy_if(request.headers.cbegin(), request.headers.cend(), std::back_inserter(custom),
        [](const auto& header) { return header.first.startsWith("X-") || header.first.startsWith("x-"); });
    QCOMPARE(custom, sent);
    QCOMPARE(request.header("x-first"), "1"_ba);
    QCOMPARE(request.header("X-LOWER-CASE"), "two"_ba);
    QVERIFY(request.hasHeader("x-empty"));
    QVERIFY(!request.header("x-empty").isNull());
    QVERIFY(!request.hasHeader("X-Absent"));
    QVERIFY(request.header("X-Absent").isNull());
}

void TestFakeService::picksRouteThenQueueThenNotFound()
{
    FakeService service;
    Client client(service);
    service.answer("GET", "/routed", { .status = 201, .body = "old route" });
    service.answer("GET", "/routed", { .status = 202, .body = "route" });
    service.enqueue({ .body = "first" });
    service.enqueue({ .status = 409, .body = "second", .contentType = "text/plain" });

    struct Step {
        QByteArray method;
        QByteArray target;
        int status;
        QByteArray body;
        QByteArray contentType;
    };
    const QByteArray json = "application/json; charset=utf-8";
    const QList<Step> steps {
        { "GET", "/routed", 202, "route", json }, // the later route replaced the earlier
        { "GET", "/other", 200, "first", json }, // no route: the queue's head
        { "POST", "/routed", 409, "second", "text/plain" }, // same path, other method: not the route
        { "GET", "/routed?page=2", 202, "route", json }, // the query plays no part
        { "GET", "/other", 404, "no scripted answer", json }, // queue used up
        { "GET", "/routed", 202, "route", json }, // routes are not used up
    };
    for (const Step& step : steps) {
        QNetworkReply* reply = client.send(step.method, step.target);
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(statusOf(reply), step.status);
        QCOMPARE(reply->rawHeader("Content-Type"), step.contentType);
        QCOMPARE(reply->readAll(), step.body);
    }
    QCOMPARE(service.requests().size(), steps.size());

    service.enqueue({ .body = "forgotten" });
    service.clear();
    QVERIFY(service.requests().isEmpty());
    QNetworkReply* reply = client.send("GET", "/routed");
    QTRY_VERIFY(reply->isFinished());
    QCOMPARE(statusOf(reply), 404);
    QCOMPARE(service.requests().size(), 1);
}

void TestFakeService::delaysAnswer()
{
    FakeService service;
    Client client(service);
    service.enqueue({ .body = "late", .delay = 300ms });
    QElapsedTimer clock;
    clock.start();

    QNetworkReply* reply = client.send("GET", "/slow");
    QVERIFY(service.waitForRequests(1));
    QVERIFY(!reply->isFinished()); // recorded at once, answered later
    QTRY_VERIFY(reply->isFinished());

    QVERIFY(clock.elapsed() >= 300);
    QCOMPARE(reply->readAll(), "late"_ba);
}

void TestFakeService::keepsConnectionAlive()
{
    FakeService service;
    Client client(service);
    service.enqueue({ .body = "one" });
    service.enqueue({ .body = "two" });
    service.enqueue({ .body = "three" });

    const QList<std::tuple<QByteArray, QByteArray, QByteArray>> exchanges {
        { "GET", {}, "one" },
        { "POST", "payload", "two" },
        { "GET", {}, "three" },
    };
    for (const auto& [method, body, answer] : exchanges) {
        QNetworkReply* reply = client.send(method, "/again", body);
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->readAll(), answer);
    }

    QCOMPARE(service.requests().size(), 3);
    for (const auto& request : service.requests())
        QCOMPARE(request.connection, 1);
    QCOMPARE(service.requests().at(1).body, "payload"_ba);
}

void TestFakeService::survivesTeardownDuringDelay_data()
{
    QTest::addColumn<bool>("destroyService");
    QTest::newRow("service destroyed") << true;
    QTest::newRow("client aborts") << false;
}

void TestFakeService::survivesTeardownDuringDelay()
{
    QFETCH(bool, destroyService);
    auto service = std::make_unique<FakeService>();
    Client client(*service);
    service->enqueue({ .body = "never", .delay = 200ms });

    QNetworkReply* reply = client.send("GET", "/slow");
    QVERIFY(service->waitForRequests(1));
    if (destroyService)
        service.reset();
    else
        reply->abort();
    QTRY_VERIFY(reply->isFinished());
    QVERIFY(reply->error() != QNetworkReply::NoError);
    QTest::qWait(400); // let the dropped answer's time come: it must not fire

    if (service) {
        service->enqueue({ .body = "still serving" });
        QNetworkReply* next = client.send("GET", "/next");
        QTRY_VERIFY(next->isFinished());
        QCOMPARE(next->readAll(), "still serving"_ba);
    }
}

void TestFakeService::cutsRequestsAcrossReads_data()
{
    const QByteArray first = "POST /one HTTP/1.1\r\nHost: localhost\r\nContent-Length: 5\r\n\r\nhello";
    const QByteArray second = "GET /two?x= HTTP/1.1\r\nHost: localhost\r\n\r\n";
    const QByteArray both = first + second;
    const qsizetype inTerminator = first.indexOf("\r\n\r\n") + 2;

    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<int>("firstDelayMs");
    QTest::newRow("both in one write") << QList { both } << 0;
    QTest::newRow("both in one write, first answer late") << QList { both } << 200; // answers keep request order
    QTest::newRow("one write each") << QList { first, second } << 0;
    QTest::newRow("cut inside the body") << QList { both.first(first.size() - 2), both.sliced(first.size() - 2) } << 0;
    QTest::newRow("cut inside the blank line") << QList { both.first(inTerminator), both.sliced(inTerminator) } << 0;
    QList<QByteArray> bytes;
    for (const char byte : both)
        bytes.append(QByteArray(1, byte));
    QTest::newRow("byte by byte") << bytes << 0;
}

void TestFakeService::cutsRequestsAcrossReads()
{
    QFETCH(QList<QByteArray>, writes);
    QFETCH(int, firstDelayMs);
    FakeService service;
    service.enqueue({ .body = "{}", .delay = std::chrono::milliseconds(firstDelayMs) });
    service.enqueue({ .status = 201, .contentType = {} });
    RawClient client(service);
    QTRY_VERIFY(client.socket.isEncrypted());

    for (const QByteArray& bytes : writes)
        client.write(bytes);

    QTRY_COMPARE(client.received,
        "HTTP/1.1 200 Scripted\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: 2\r\n\r\n{}"
        "HTTP/1.1 201 Scripted\r\nContent-Length: 0\r\n\r\n"_ba);
    QCOMPARE(service.requests().size(), 2);
    const auto& first = service.requests().at(0);
    QCOMPARE(first.method, "POST"_ba);
    QCOMPARE(first.target, "/one"_ba);
    QCOMPARE(first.body, "hello"_ba);
    const auto& second = service.requests().at(1);
    QCOMPARE(second.method, "GET"_ba);
    QCOMPARE(second.path, "/two"_ba);
    QCOMPARE(second.query, "x="_ba);
    QVERIFY(second.body.isEmpty());
}

void TestFakeService::rejectsMalformedRequest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no version") << "GET /\r\n\r\n"_ba;
    QTest::newRow("target not a path") << "GET api HTTP/1.1\r\n\r\n"_ba;
    QTest::newRow("header without colon") << "GET / HTTP/1.1\r\nHost localhost\r\n\r\n"_ba;
    QTest::newRow("length not a number") << "POST / HTTP/1.1\r\nContent-Length: five\r\n\r\nhello"_ba;
    QTest::newRow("chunked body") << "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"_ba;
}

void TestFakeService::rejectsMalformedRequest()
{
    QFETCH(QByteArray, bytes);
    FakeService service;
    RawClient client(service);
    QTRY_VERIFY(client.socket.isEncrypted());

    client.write(bytes);

    QTRY_COMPARE(client.socket.state(), QAbstractSocket::UnconnectedState);
    QVERIFY2(client.received.startsWith("HTTP/1.1 400 "), client.received.constData());
    QVERIFY(service.requests().isEmpty());
}

QTEST_GUILESS_MAIN(TestFakeService)
#include "tst_fake_service.moc"
