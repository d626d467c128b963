// Working clients of the stand-in service, first alone and then beside abuse: connections that send their headers a
// byte at a time and never finish them, and one client adding a word with 12 000 examples again and again. Prints
// each client's 95th percentile of latency without and with the abuse, and their ratio. The abuse is this program
// run again as a process of its own. Exits 1 when a working client's request failed (a 5xx or no answer).
// Usage: service_abuse_bench [--clients N] [--slow-connections N] [--seconds N] [--short]
#include "measures.h"
#include "support/service_process.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#include <sys/prctl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct Options {
    int clients = 20;
    int slowConnections = 200;
    int seconds = 20; // of each phase
};

struct Answer {
    int status = 0; // 0: no answer
    int statusCode = -1; // the envelope's
    QJsonValue result;
};

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// Connections that finish their TLS handshake and then send the start of a request a byte at a time, never its end.
// One the service closes is opened again, so that the number held stays the same.
class SlowHeaders {
public:
    SlowHeaders(QString host, quint16 port, QSslConfiguration tls)
        : m_host(std::move(host))
        , m_port(port)
        , m_tls(std::move(tls))
    {
        m_drip.setInterval(200ms);
        QObject::connect(&m_drip, &QTimer::timeout, [this] { drip(); });
    }

    void open(int count)
    {
        m_holding = true;
        for (int index = 0; index < count; ++index) {
            m_sockets.push_back(std::make_unique<QSslSocket>());
            QSslSocket* socket = m_sockets.back().get();
            socket->setSslConfiguration(m_tls);
            socket->setProperty("index", index);
            QObject::connect(socket, &QSslSocket::disconnected, socket, [this, socket] {
                ++m_closedByService;
                if (m_holding)
                    QTimer::singleShot(100ms, socket, [this, socket] { connect(*socket); });
            });
            // Paced, as a client opening them one after another would.
            QTimer::singleShot(std::chrono::milliseconds(10 * index), socket, [this, socket] { connect(*socket); });
        }
        m_drip.start();
    }

    void close()
    {
        m_holding = false;
        m_drip.stop();
        m_sockets.clear();
    }

    qsizetype encrypted() const
    {
        return std::ranges::count_if(m_sockets, [](const auto& socket) { return socket->isEncrypted(); });
    }
    int closedByService() const { return m_closedByService; }

private:
    void connect(QSslSocket& socket)
    {
        socket.setProperty("sent", 0);
        // From loopback addresses of their own, a few peers' worth each: the service caps one peer's connections
        // (a peer beyond the cap is turned away at once, which is not what this measures), and the working clients
        // come from 127.0.0.1.
        const QHostAddress source(quint32(0x7f000002) + quint32(socket.property("index").toInt() / 50)); // 127.0.0.2 …
        if (!socket.bind(source))
            qFatal("service_abuse_bench: cannot bind to %s", qPrintable(source.toString()));
        socket.connectToHostEncrypted(u"127.0.0.1"_s, m_port, m_host);
    }

    void drip()
    {
        static const QByteArray start
            = "GET /api/auth/session HTTP/1.1\r\nHost: localhost\r\nX-Padding: " + QByteArray(64 * 1024, 'a');
        for (const auto& socket : m_sockets) {
            if (!socket->isEncrypted())
                continue;
            const int sent = socket->property("sent").toInt();
            socket->write(start.mid(sent % start.size(), 1));
            socket->setProperty("sent", sent + 1);
        }
    }

    QString m_host;
    quint16 m_port;
    QSslConfiguration m_tls;
    std::vector<std::unique_ptr<QSslSocket>> m_sockets;
    QTimer m_drip;
    bool m_holding = false;
    int m_closedByService = 0;
};

struct Client {
    QByteArray token;
    std::unique_ptr<QNetworkAccessManager> network;
    QList<double> latencies[2]; // ms, without and with the abuse
    int failures = 0;
};

// Where the service listens, and the TLS configuration that trusts its certificate.
struct Endpoint {
    QString host; // "localhost:<port>"
    QSslConfiguration tls;

    QString origin() const { return u"https://"_s + host; }
    quint16 port() const { return quint16(host.section(u':', 1).toUInt()); }
};

QCoro::Task<Answer> call(
    const Endpoint& endpoint, QNetworkAccessManager& network, QString path, QByteArray token, QByteArray body)
{
    QNetworkRequest request(QUrl(endpoint.origin() + path));
    request.setSslConfiguration(endpoint.tls);
    request.setTransferTimeout(60000);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("platform", "macos");
    request.setRawHeader("auth_key", token);
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(
        body.isNull() ? network.get(request) : network.post(request, body));
    co_await reply.get();
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonObject envelope = QJsonDocument::fromJson(reply->readAll()).object();
    answer.statusCode = envelope.value(u"statusCode"_s).toInt(-1);
    answer.result = envelope.value(u"result"_s);
    co_return answer;
}

// The body of an entry with 12 000 short examples, some 600 KB.
QByteArray hugeWord()
{
    QJsonArray examples;
    for (int index = 0; index < 12000; ++index) {
        examples.append(QJsonObject {
            { u"text"_s, u"Example %1."_s.arg(index) }, { u"translation"_s, u"Пример %1."_s.arg(index) } });
    }
    return QJsonDocument(
        QJsonObject { { u"word"_s, u"huge"_s }, { u"meaning"_s, QString() }, { u"partOfSpeech"_s, QString() },
            { u"translation"_s, QString() }, { u"examples"_s, examples } })
        .toJson(QJsonDocument::Compact);
}

// The abuser, run as a process of its own in a session of its own, as an abuser's machine is not the working
// clients' (Linux shares the processor between sessions first): holds the slow connections, prints "held <n>" once
// they are open, adds the huge word again and again for the given time, then prints "closed <n>" (connections the
// service closed) and a line on the adds.
QCoro::Task<int> abuse(Endpoint endpoint, QByteArray token, int slowConnections, int seconds)
{
    SlowHeaders slow(u"localhost"_s, endpoint.port(), endpoint.tls);
    slow.open(slowConnections);
    const QDeadlineTimer opening(15s);
    while (slow.encrypted() < slowConnections && !opening.hasExpired())
        co_await QCoro::sleepFor(100ms);
    std::printf("held %lld\n", qint64(slow.encrypted()));
    std::fflush(stdout);

    const QByteArray body = hugeWord();
    QNetworkAccessManager network;
    QList<double> latencies;
    QMap<int, int> answers; // envelope statusCode (or HTTP status without one): count
    const QDeadlineTimer deadline(std::chrono::seconds { seconds });
    while (!deadline.hasExpired()) {
        QElapsedTimer clock;
        clock.start();
        const Answer answer = co_await call(endpoint, network, u"/api/stories/en/words/add"_s, token, body);
        latencies.append(double(clock.nsecsElapsed()) / 1e6);
        ++answers[answer.statusCode >= 0 ? answer.statusCode : answer.status];
    }
    std::printf("closed %d\n", slow.closedByService());
    slow.close();
    QStringList counts;
    for (auto answer = answers.cbegin(); answer != answers.cend(); ++answer)
        counts.append(u"%1 × %2"_s.arg(answer.value()).arg(answer.key()));
    std::printf("12 000-example adds: %lld, answered %s, p50 %.1f ms\n", qint64(latencies.size()),
        qPrintable(counts.join(u", "_s)), bench::median(latencies));
    co_return 0;
}

class Abuse {
public:
    explicit Abuse(const Options& options)
        : m_options(options)
        , m_service({ u"--start-coins"_s, u"1000000"_s })
    {
    }

    QCoro::Task<int> run();

private:
    QCoro::Task<QByteArray> logIn(QNetworkAccessManager& network, QString email);
    // A learner's round of free and paid calls, again and again until the deadline.
    QCoro::Task<> work(Client& client, int phase, QDeadlineTimer deadline);
    // Starts this program as the abuser and waits until its slow connections are open; false when it did not say.
    QCoro::Task<bool> startAbuser(QProcess& abuser, QByteArray token);
    // Waits for the abuser's end and takes what it printed.
    QCoro::Task<> finishAbuser(QProcess& abuser);
    void report() const;

    Options m_options;
    ServiceProcess m_service;
    Endpoint m_endpoint;
    std::vector<std::unique_ptr<Client>> m_clients;
    QStringList m_covers;
    qsizetype m_slowHeld = 0;
    int m_slowClosed = 0;
    QByteArray m_hugeAdds; // the abuser's line on its adds
};

QCoro::Task<QByteArray> Abuse::logIn(QNetworkAccessManager& network, QString email)
{
    const QByteArray noToken;
    QByteArray body = QJsonDocument(QJsonObject { { u"email"_s, email } }).toJson(QJsonDocument::Compact);
    const Answer code = co_await call(m_endpoint, network, u"/api/auth/logIn"_s, noToken, body);
    body = QJsonDocument(
        QJsonObject { { u"code"_s, m_service.mailedCode(email) }, { u"sessionId"_s, code.result[u"sessionId"_s] } })
               .toJson(QJsonDocument::Compact);
    const Answer token = co_await call(m_endpoint, network, u"/api/auth/verify"_s, noToken, body);
    co_return token.result[u"authKey"_s].toString().toLatin1();
}
QCoro::Task<> Abuse::work(Client& client, int phase, QDeadlineTimer deadline)
{
    static const QStringList words { u"baker"_s, u"bread"_s, u"morning"_s, u"oven"_s, u"lamp"_s, u"night"_s, u"door"_s,
        u"river"_s };
    struct Call {
        QString path;
        QByteArray body; // null for a GET
    };
    QList<Call> round {
        { u"/api/auth/session"_s, {} },
        { u"/api/stories/en"_s, {} },
        { u"/api/stories/en/words"_s, {} },
        { u"/api/stories/en/readingInfo"_s, {} },
    };
    for (const QString& word : words) {
        round.append({ u"/api/translate/word"_s,
            QJsonDocument(QJsonObject { { u"word"_s, word }, { u"langCode"_s, u"en"_s },
                              { u"sentence"_s, u"The %1 is here."_s.arg(word) }, { u"storyId"_s, QString() } })
                .toJson(QJsonDocument::Compact) });
    }
    round.append({ u"/api/translate/dictionary"_s,
        QJsonDocument(QJsonObject { { u"word"_s, u"lamp"_s }, { u"langCode"_s, u"en"_s } })
            .toJson(QJsonDocument::Compact) });
    for (const QString& cover : m_covers)
        round.append({ cover, {} });

    for (qsizetype next = 0; !deadline.hasExpired(); ++next) {
        const Call& step = round.at(next % round.size());
        QElapsedTimer clock;
        clock.start();
        const Answer answer = co_await call(m_endpoint, *client.network, step.path, client.token, step.body);
        if (answer.status == 0 || answer.status >= 500 || answer.statusCode >= 500)
            ++client.failures;
        else
            client.latencies[phase].append(double(clock.nsecsElapsed()) / 1e6);
    }
}

QCoro::Task<bool> Abuse::startAbuser(QProcess& abuser, QByteArray token)
{
    abuser.setProgram(QCoreApplication::applicationFilePath());
    abuser.setArguments({ u"--abuser-token"_s, QString::fromLatin1(token), u"--abuser-host"_s, m_endpoint.host,
        u"--abuser-certificate"_s, m_service.certificateFile(), u"--slow-connections"_s,
        QString::number(m_options.slowConnections), u"--seconds"_s, QString::number(m_options.seconds) });
    abuser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    abuser.setChildProcessModifier([] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    abuser.start();
    const QDeadlineTimer opening(30s);
    while (!abuser.canReadLine() && abuser.state() != QProcess::NotRunning && !opening.hasExpired())
        co_await QCoro::sleepFor(100ms);
    const QByteArray held = abuser.readLine().trimmed();
    if (!held.startsWith("held "))
        co_return false;
    m_slowHeld = held.sliced(5).toLongLong();
    co_return true;
}

QCoro::Task<> Abuse::finishAbuser(QProcess& abuser)
{
    const QDeadlineTimer ending(60s);
    while (abuser.state() != QProcess::NotRunning && !ending.hasExpired())
        co_await QCoro::sleepFor(100ms);
    const QByteArray closed = abuser.readLine().trimmed();
    if (closed.startsWith("closed "))
        m_slowClosed = closed.sliced(7).toInt();
    m_hugeAdds = abuser.readAll().trimmed();
}

void Abuse::report() const
{
    std::printf("%d clients, %d s without and %d s with the abuse: %d slow-header connections (%lld held when the "
                "clients started, %d closed by the service and opened again) and an add of a word with 12 000 "
                "examples again and again\n",
        m_options.clients, m_options.seconds, m_options.seconds, m_options.slowConnections, qint64(m_slowHeld),
        m_slowClosed);
    std::printf("client  requests  failed  p95 without  p95 with   ratio  difference\n");
    QList<double> without;
    QList<double> with;
    double worst = 0;
    double worstBefore = 0;
    for (std::size_t index = 0; index < m_clients.size(); ++index) {
        const Client& client = *m_clients[index];
        const double before = bench::percentile(client.latencies[0], 0.95);
        const double during = bench::percentile(client.latencies[1], 0.95);
        if (index == 0 || during - before > worst) {
            worst = during - before;
            worstBefore = before;
        }
        without += client.latencies[0];
        with += client.latencies[1];
        std::printf("%6zu  %4lld/%-4lld %6d %9.1f ms %9.1f ms  %5.2f  %+8.1f ms\n", index + 1,
            qint64(client.latencies[0].size()), qint64(client.latencies[1].size()), client.failures, before, during,
            during / before, during - before);
    }
    const double allBefore = bench::percentile(without, 0.95);
    const double allDuring = bench::percentile(with, 0.95);
    std::printf("all clients: p95 %.1f ms without, %.1f ms with the abuse: ratio %.2f; the worst client %+.1f ms "
                "(target: at most +100 ms)\n",
        allBefore, allDuring, allDuring / allBefore, worst);
    std::printf("\n| what | floor | ratio |\n|---|---|---|\n");
    std::printf("| working clients' p95 beside the abuse | their p95 without it (%.1f ms) | %.2f × |\n", allBefore,
        allDuring / allBefore);
    std::printf("| the worst client's p95 beside the abuse | its p95 without it (%.1f ms) | %.2f × |\n", worstBefore,
        (worstBefore + worst) / worstBefore);
    std::printf("%s\n", m_hugeAdds.isEmpty() ? "the abuser printed nothing on its adds" : m_hugeAdds.constData());
}

QCoro::Task<int> Abuse::run()
{
    if (!m_service.start()) {
        std::fprintf(stderr, "the service did not start:\n%s\n", m_service.log().constData());
        co_return 1;
    }
    m_endpoint.host = m_service.host();
    m_endpoint.tls = QSslConfiguration::defaultConfiguration();
    m_endpoint.tls.addCaCertificates(QSslCertificate::fromPath(m_service.certificateFile()));

    for (int index = 0; index < m_options.clients; ++index) {
        auto client = std::make_unique<Client>();
        client->network = std::make_unique<QNetworkAccessManager>();
        client->token = co_await logIn(*client->network, u"learner-%1@load.test"_s.arg(index));
        m_clients.push_back(std::move(client));
    }
    QNetworkAccessManager abuserNetwork;
    const QByteArray abuserToken = co_await logIn(abuserNetwork, u"abuser@load.test"_s);
    const Answer stories = co_await call(m_endpoint, *m_clients.front()->network, u"/api/stories/en"_s, {}, {});
    for (const QJsonValue& story : stories.result.toArray()) {
        if (m_covers.size() < 3)
            m_covers.append(story[u"image"_s].toString().sliced(m_endpoint.origin().size()));
    }

    QProcess abuser;
    for (int phase = 0; phase < 2; ++phase) {
        if (phase == 1 && !co_await startAbuser(abuser, abuserToken)) {
            std::fprintf(stderr, "the abuser did not start\n");
            co_return 1;
        }
        const QDeadlineTimer deadline(std::chrono::seconds(m_options.seconds));
        std::vector<QCoro::Task<>> tasks;
        for (const auto& client : m_clients)
            tasks.push_back(work(*client, phase, deadline));
        for (QCoro::Task<>& task : tasks)
            co_await task;
    }
    co_await finishAbuser(abuser);
    m_service.stop(SIGTERM);
    report();

    int failures = 0;
    for (const auto& client : m_clients)
        failures += client->failures;
    if (failures > 0)
        std::printf("FAILED: %d requests of the working clients got a 5xx or no answer\n", failures);
    co_return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({
        { u"clients"_s, u"Working clients (default 20)."_s, u"n"_s },
        { u"slow-connections"_s, u"Connections sending their headers a byte at a time (default 200)."_s, u"n"_s },
        { u"seconds"_s, u"Length of each phase, without and with the abuse (default 20)."_s, u"n"_s },
        { u"short"_s, u"A run of a few seconds: 4 clients, 20 slow connections."_s },
    });
    // How the program runs itself as the abuser.
    for (const QString& name : { u"abuser-token"_s, u"abuser-host"_s, u"abuser-certificate"_s }) {
        QCommandLineOption option(name, {}, u"value"_s);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.process(application);

    Options options;
    if (parser.isSet(u"short"_s))
        options = { .clients = 4, .slowConnections = 20, .seconds = 3 };
    const auto number = [&parser](const QString& name, int& value) {
        if (parser.isSet(name))
            value = std::max(1, parser.value(name).toInt());
    };
    number(u"clients"_s, options.clients);
    number(u"slow-connections"_s, options.slowConnections);
    number(u"seconds"_s, options.seconds);

    if (parser.isSet(u"abuser-token"_s)) {
        Endpoint endpoint { parser.value(u"abuser-host"_s), QSslConfiguration::defaultConfiguration() };
        endpoint.tls.addCaCertificates(QSslCertificate::fromPath(parser.value(u"abuser-certificate"_s)));
        return QCoro::waitFor(
            abuse(endpoint, parser.value(u"abuser-token"_s).toLatin1(), options.slowConnections, options.seconds));
    }
    Abuse abuse(options);
    return QCoro::waitFor(abuse.run());
}
