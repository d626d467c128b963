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

QByteArray compact(const QJsonObject& body)
{
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QString originOf(const ServiceProcess& service)
{
    return u"https://"_s + service.host();
}

// Logs in through the mailbox; returns the token.
QByteArray logIn(ServiceProcess& service, const QString& email)
{
    const Reply code = fetch(
        originOf(service) + u"/api/auth/logIn"_s, service.certificateFile(), compact({ { u"email"_s, email } }));
    const QByteArray verifyBody = compact(
        { { u"code"_s, service.mailedCode(email) }, { u"sessionId"_s, code.body[u"result"_s][u"sessionId"_s] } });
    return fetch(originOf(service) + u"/api/auth/verify"_s, service.certificateFile(), verifyBody)
        .body[u"result"_s][u"authKey"_s]
        .toString()
        .toLatin1();
}

} // namespace

class ServiceProcessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsOnAFreePortAndStopsOnSignal_data();
    void startsOnAFreePortAndStopsOnSignal();
    void logNamesRequestsButNoToken();
    void personalStoryCutShortTakesNoCoins_data();
    void personalStoryCutShortTakesNoCoins();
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
    const QByteArray token = logIn(service, u"anna@example.com"_s);
    QVERIFY(!token.isEmpty());
    QCOMPARE(fetch(originOf(service) + u"/api/auth/coins"_s, service.certificateFile(), {}, token).status, 200);
    QCOMPARE(service.stop(SIGTERM), 0);

    const QByteArray log = service.log();
    QVERIFY2(log.contains("POST /api/auth/verify 200"), log.constData());
    QVERIFY2(log.contains("GET /api/auth/coins 200"), log.constData());
    QVERIFY(!log.contains(token));
}

void ServiceProcessTest::personalStoryCutShortTakesNoCoins_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("SIGTERM") << SIGTERM << 0;
    QTest::newRow("SIGKILL") << SIGKILL << -1;
}

void ServiceProcessTest::personalStoryCutShortTakesNoCoins()
{
    QFETCH(int, signalNumber);
    QFETCH(int, exitCode);
    ServiceProcess service({ u"--private-story-seconds"_s, u"600"_s });
    QVERIFY2(service.start(), service.log().constData());
    const QByteArray token = logIn(service, u"anna@example.com"_s);
    const auto get = [&service, &token](const QString& path) -> QJsonValue {
        return fetch(originOf(service) + path, service.certificateFile(), {}, token).body[u"result"_s];
    };
    for (const QString& word : { u"faro"_s, u"barco"_s, u"luz"_s, u"noche"_s, u"escalera"_s, u"tormenta"_s }) {
        const QJsonObject body { { u"word"_s, word }, { u"langCode"_s, u"es"_s }, { u"sentence"_s, QString() },
            { u"storyId"_s, QString() } };
        QCOMPARE(fetch(originOf(service) + u"/api/translate/word"_s, service.certificateFile(), compact(body), token)
                     .body[u"statusCode"_s]
                     .toInt(),
            200);
    }
    const qint64 before = get(u"/api/auth/coins"_s)[u"coins"_s].toInteger();

    QNetworkAccessManager network;
    QNetworkRequest order(QUrl(originOf(service) + u"/api/stories/createPrivate"_s));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(service.certificateFile()));
    order.setSslConfiguration(tls);
    order.setRawHeader("Content-Type", "application/json");
    order.setRawHeader("auth_key", token);
    const std::unique_ptr<QNetworkReply> writing(
        network.post(order, compact({ { u"level"_s, 1 }, { u"langCode"_s, u"es"_s } })));
    // A new connection under the sanitizers on a busy machine may take a while.
    QTRY_VERIFY_WITH_TIMEOUT(get(u"/api/stories/createPrivate/inProgress"_s)[u"inProgress"_s].toBool(), 30000);

    QCOMPARE(service.stop(signalNumber), exitCode);
    QVERIFY2(service.start(), service.log().constData());
    QCOMPARE(get(u"/api/auth/coins"_s)[u"coins"_s].toInteger(), before);
    QVERIFY(!get(u"/api/stories/createPrivate/inProgress"_s)[u"inProgress"_s].toBool());
    for (const QJsonValue& story : get(u"/api/stories/es"_s).toArray())
        QVERIFY(!story[u"isPrivate"_s].toBool());
    // The words wait for the next story.
    const QJsonArray words = get(u"/api/stories/es/words?storyId="_s).toArray();
    QCOMPARE(words.size(), 6);
    for (const QJsonValue& word : words)
        QCOMPARE(word[u"isUsedInStory"_s], QJsonValue(false));
    QCOMPARE(service.stop(SIGTERM), 0);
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
