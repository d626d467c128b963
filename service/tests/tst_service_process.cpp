#include "support/service_process.h"
#include "support/test_runner.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

struct Reply {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QJsonObject body;
};

// One HTTPS request that trusts only the given certificate, with full host-name verification.
Reply fetch(const QString& url, const QString& caFile, const QByteArray& body = {}, const QByteArray& token = {})
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(url, QUrl::StrictMode));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(caFile));
    request.setSslConfiguration(tls);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("auth_key", token.isEmpty() ? QByteArray("") : token);
    const std::unique_ptr<QNetworkReply> reply(body.isNull() ? network.get(request) : network.post(request, body));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->error(),
        QJsonDocument::fromJson(reply->readAll()).object() };
}

} // namespace

class ServiceProcessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsOnAFreePortAndStopsOnSignal_data();
    void startsOnAFreePortAndStopsOnSignal();
    void logNamesRequestsButNoToken();
    void usesTheGivenCertificate();
    void refusesBadOptions_data();
    void refusesBadOptions();
};

void ServiceProcessTest::startsOnAFreePortAndStopsOnSignal_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
}

void ServiceProcessTest::startsOnAFreePortAndStopsOnSignal()
{
    QFETCH(int, signalNumber);
    ServiceProcess service;
    QVERIFY2(service.start(), service.log().constData());

    // The certificate made on first start passes verification for both loopback names.
    for (const QString& origin :
        { u"https://"_s + service.host(), u"https://127.0.0.1:"_s + service.host().section(u':', 1) }) {
        const Reply session = fetch(origin + u"/api/auth/session"_s, service.certificateFile());
        QCOMPARE(session.error, QNetworkReply::NoError);
        QCOMPARE(session.status, 200);
        QCOMPARE(session.body[u"result"_s][u"isAuthValid"_s], QJsonValue(false));
    }
    // The key is its owner's alone.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(QDir(service.dataDir()).filePath(u"tls/key.pem"_s)) & others, QFile::Permissions());

    QCOMPARE(service.stop(signalNumber), 0);
}

void ServiceProcessTest::logNamesRequestsButNoToken()
{
    ServiceProcess service;
    QVERIFY2(service.start(), service.log().constData());
    const QString origin = u"https://"_s + service.host();
    const Reply code
        = fetch(origin + u"/api/auth/logIn"_s, service.certificateFile(), R"({"email":"anna@example.com"})");
    const QString sessionId = code.body[u"result"_s][u"sessionId"_s].toString();
    const QByteArray verifyBody = QJsonDocument(
        QJsonObject { { u"code"_s, service.mailedCode(u"anna@example.com"_s) },
            { u"sessionId"_s,
                sessionId } }).toJson(QJsonDocument::Compact);
    const QByteArray token = fetch(origin + u"/api/auth/verify"_s, service.certificateFile(), verifyBody)
                                 .body[u"result"_s][u"authKey"_s]
                                 .toString()
                                 .toLatin1();
    QVERIFY(!token.isEmpty());
    QCOMPARE(fetch(origin + u"/api/auth/coins"_s, service.certificateFile(), {}, token).status, 200);
    QCOMPARE(service.stop(SIGTERM), 0);

    const QByteArray log = service.log();
    QVERIFY2(log.contains("POST /api/auth/verify 200"), log.constData());
    QVERIFY2(log.contains("GET /api/auth/coins 200"), log.constData());
    QVERIFY(!log.contains(token));
}

void ServiceProcessTest::usesTheGivenCertificate()
{
    QTemporaryDir folder;
    const QString certificate = folder.filePath(u"given.pem"_s);
    const QString key = folder.filePath(u"given.key"_s);
    QProcess openssl;
    openssl.start(u"openssl"_s,
        { u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-noenc"_s, u"-days"_s, u"1"_s, u"-subj"_s,
            u"/CN=localhost"_s, u"-addext"_s, u"subjectAltName=DNS:localhost"_s, u"-addext"_s,
            u"basicConstraints=critical,CA:TRUE"_s, u"-keyout"_s, key, u"-out"_s, certificate });
    QVERIFY(openssl.waitForFinished(30000) && openssl.exitCode() == 0);

    ServiceProcess service({ u"--cert-file"_s, certificate, u"--key-file"_s, key });
    QVERIFY2(service.start(), service.log().constData());
    QCOMPARE(fetch(u"https://%1/api/auth/session"_s.arg(service.host()), certificate).status, 200);
    QVERIFY(!QFile::exists(service.certificateFile()));
    QCOMPARE(service.stop(SIGTERM), 0);
}

void ServiceProcessTest::refusesBadOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("port out of range") << QStringList { u"--port"_s, u"70000"_s } << QByteArray("--port");
    QTest::newRow("coins not a number") << QStringList { u"--start-coins"_s, u"many"_s } << QByteArray("--start-coins");
    QTest::newRow("certificate without key")
        << QStringList { u"--cert-file"_s, u"/nonexistent.pem"_s } << QByteArray("--key-file");
    QTest::newRow("unknown option") << QStringList { u"--bogus"_s } << QByteArray("bogus");
    QTest::newRow("download address not http")
        << QStringList { u"--mac-os-dmg-url"_s, u"ftp://example.com/q.dmg"_s } << QByteArray("--mac-os-dmg-url");
    QTest::newRow("no content") << QStringList { u"--content-dir"_s, u"/nonexistent"_s } << QByteArray("no stories");
}

void ServiceProcessTest::refusesBadOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    ServiceProcess service(arguments);
    QVERIFY(!service.start());
    QCOMPARE(service.exitCode(), 1);
    QVERIFY2(service.log().contains(message), service.log().constData());
}

QUILLORA_TEST_CLASS(ServiceProcessTest, Gui);
#include "tst_service_process.moc"
