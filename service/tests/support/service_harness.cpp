/*
 * Runs a Service inside the test's own thread, with a data directory and a clock the harness
 * holds, and sends it HTTPS requests. They go through Qt's network classes, or through a
 * RawConnection when a test picks the source address, and come back as an Answer. Since the
 * service shares the thread, waiting for an answer has to keep events running. Logging in chains
 * the steps: ask for a code, read it from the mail, verify it and take the key.
 */
#include "service_harness.h"

#include "raw_connection.h"
#include "server/service.h"
#include "server/tls_credentials.h"
#include "service_process.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// A body that is not a JSON object gives an empty one, so the accessors built on this return their
// defaults instead of failing.
QJsonObject Answer::envelope() const
{
    return QJsonDocument::fromJson(body).object();
}

QJsonArray Answer::bareArray() const
{
    return QJsonDocument::fromJson(body).array();
}

int Answer::statusCode() const
{
    // This is the number inside the body, not the HTTP status; -1 means it is missing or not a
    // number.
    return envelope().value(u"statusCode"_s).toInt(-1);
}

QString Answer::error() const
{
    return envelope().value(u"error"_s).toString();
}

QJsonValue Answer::result() const
{
    return envelope().value(u"result"_s);
}

ServiceHarness::ServiceHarness(const std::function<void(ServiceConfig&)>& adjust)
{
    // Requests and mail are logged by the line; tests keep only warnings.
    QLoggingCategory::setFilterRules(u"quillora.service.requests.info=false\nquillora.service.mail.info=false"_s);
    m_config.dataDir = m_dataDir.path();
    m_config.adminEmails = { adminEmail };
    m_config.privateStoryTime = std::chrono::milliseconds(300);
    // Runs after the defaults are set, so a test can override them, and before start() builds the
    // service from the result.
    if (adjust)
        adjust(m_config);
    start();
}

ServiceHarness::~ServiceHarness() = default;

void ServiceHarness::start()
{
    m_service = std::make_unique<Service>(m_config, m_clock);
    // Port 0 lets the system pick a free one, so the port may differ after a restart and origin()
    // has to be asked again.
    m_port = m_service->listen(0);
    m_tls = QSslConfiguration::defaultConfiguration();
    // The certificate is read once the service is listening, from the configured file or else from
    // the data directory, and added to the authorities that clients of this harness accept.
    const QString caFile = m_config.certificateFile.isEmpty() ? TlsCredentials::certificateFileIn(m_config.dataDir)
                                                              : m_config.certificateFile;
    m_tls.addCaCertificates(QSslCertificate::fromPath(caFile));
}

void ServiceHarness::stop()
{
    m_service.reset();
}

void ServiceHarness::restart()
{
    // The old service has to be destroyed first: start() alone would build the new one while the
    // old one still existed. Configuration and clock carry over, so the new service uses the same
    // data directory and time.
    stop();
    start();
}

QString ServiceHarness::origin() const
{
    return u"https://localhost:%1"_s.arg(m_port);
}

QNetworkReply* ServiceHarness::send(
    const QByteArray& method, const QByteArray& target, const QByteArray& token, const QByteArray& body)
{
    return send(m_network, method, target, token, body);
}

QNetworkReply* ServiceHarness::send(QNetworkAccessManager& client, const QByteArray& method, const QByteArray& target,
    const QByteArray& token, const QByteArray& body)
{
    // The target must be percent-encoded already, as strict parsing does not mend a malformed one.
    QNetworkRequest request(QUrl::fromEncoded(origin().toLatin1() + target, QUrl::StrictMode));
    request.setSslConfiguration(m_tls);
    request.setRawHeader("Content-Type", "application/json");
    // The header is sent even without a token, then with an empty value.
    request.setRawHeader("auth_key", token.isNull() ? QByteArray("") : token);
    request.setRawHeader("platform", "macos");
    return client.sendCustomRequest(request, method, body);
}

// Takes ownership of the reply and deletes it on return, so callers must not use it afterwards.
Answer ServiceHarness::answerOf(QNetworkReply* reply)
{
    const std::unique_ptr<QNetworkReply> owned(reply);
    // A finished reply does not emit its signal again, so waiting for it would last until the
    // timeout.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The loop ends when the reply finishes or after 10 seconds; an unfinished reply here means
    // the time ran out, and the test program is aborted.
    if (!reply->isFinished())
        qFatal("no answer to %s", qPrintable(reply->url().toString()));
    // A reply that failed before any HTTP answer has no status attribute, which gives status 0.
    return { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
        reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll() };
}

Answer ServiceHarness::post(const QByteArray& target, const QByteArray& token, const QJsonObject& body)
{
    return call("POST", target, token, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

Answer ServiceHarness::postFrom(const QHostAddress& source, const QByteArray& target, const QJsonObject& body) const
{
    const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
    RawConnection connection(m_tls, m_port, source);
    // The bytes can be written before the handshake is done; the socket holds them until the
    // connection is encrypted. This request carries no auth_key or platform header.
    connection.send("POST " + target + " HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\n"
        + "Content-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json);
    // A closed connection ends the wait as well, and takeAnswer then gives status 0 if no whole
    // answer had come.
    if (!QTest::qWaitFor([&] { return connection.hasAnswer() || connection.isClosed(); }, 10000))
        qFatal("no answer to %s", target.constData());
    return connection.takeAnswer();
}

QString ServiceHarness::requestCode(const QString& email)
{
    // If the answer carries no session id, the result is an empty string.
    const Answer answer = post("/api/auth/logIn", {}, { { u"email"_s, email } });
    return answer.resultObject().value(u"sessionId"_s).toString();
}

QString ServiceHarness::mailedCode(const QString& email) const
{
    return ServiceProcess::mailedCode(m_config.dataDir, email);
}

Answer ServiceHarness::verify(const QString& sessionId, const QString& code)
{
    return post("/api/auth/verify", {}, { { u"code"_s, code }, { u"sessionId"_s, sessionId } });
}

QByteArray ServiceHarness::logIn(const QString& email)
{
    // The code is requested in a statement of its own because the mail must exist before
    // mailedCode reads it, and C++ does not fix the order in which the arguments of one call are
    // evaluated.
    const QString sessionId = requestCode(email);
    return verify(sessionId, mailedCode(email)).resultObject().value(u"authKey"_s).toString().toLatin1();
}
