/*
 * Starts real client processes against a service process and checks that a later start passes its
 * link to the running client through a local socket and then ends. All clients share the folders
 * below one temporary home, so each finds the socket of the one before. What a client did is read
 * from its log. The last two tests start no client: they drive a LinkReception in this process to
 * see how it treats connections that send no complete line.
 */
#include "data/remote_data_source.h"
#include "data/settings_data_source.h"
#include "platform/link_reception.h"
#include "support/await.h"
#include "support/service_fixture.h"
#include "support/service_process.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

extern const char clientProgram[]; // the built client, from the build

// The client as the desktop starts it: one per user, later starts hand over their link and end.
class SingleInstanceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // waitUntilListening looks only for the file, so a socket left by an earlier test would make
    // it return too soon.
    void init() { QFile::remove(socketFile()); }
    void secondStartHandsItsLinkToTheRunningClient();
    void aDeadClientsSocketDoesNotStopTheNextStart();
    void aSilentConnectionIsClosedWhileLinksStillArrive();
    void aLineLongerThanALinkIsRefused();

private:
    // A client process of this user against the stand-in service, with these extra arguments.
    std::unique_ptr<QProcess> startClient(const QStringList& arguments = {});
    // Waits until the running client has listened for later starts.
    bool waitUntilListening() const;
    static bool waitForLog(QProcess& client, const QByteArray& text, int timeoutMs = 30000);
    // Lies in the folder that startClient passes as XDG_RUNTIME_DIR; the two have to agree.
    QString socketFile() const { return m_home.filePath(u"run/quillora.socket"_s); }

    ServiceProcess m_service;
    QTemporaryDir m_home;
    // Set once by initTestCase and put into the links of the tests that start clients.
    QString m_storyId;
};

void SingleInstanceTest::initTestCase()
{
    QVERIFY2(m_service.start(), m_service.log().constData());
    // These are the folders startClient hands to the client through the XDG variables.
    for (const char* folder : { "run", "config", "cache", "data" })
        QVERIFY(QDir(m_home.path()).mkpath(QString::fromLatin1(folder)));
    // A runtime folder is meant for its owner alone, and Qt checks its permissions.
    QFile::setPermissions(m_home.filePath(u"run"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A settings file and credential service of its own, so asking for the stories leaves nothing
    // in the clients' configuration.
    SettingsDataSource settings(m_home.filePath(u"probe.ini"_s), ServiceFixture::uniqueCredentialService());
    RemoteDataSource remote(m_service.host(), settings, ServiceFixture::trusting(m_service.certificateFile()));
    const QList<Story> stories = testsupport::await(remote.getStories(u"en"_s));
    // With a single story, the last would also be the first, and opening the linked one could not
    // be told from opening the first.
    QVERIFY(stories.size() > 1);
    m_storyId = stories.last().id;
}

void SingleInstanceTest::cleanupTestCase()
{
    QCOMPARE(m_service.stop(SIGTERM), 0);
}

// Returns before the process is known to run, so callers wait for its start. The caller owns it,
// and destroying a QProcess kills a process that still runs, so a failed check leaves no client
// behind.
std::unique_ptr<QProcess> SingleInstanceTest::startClient(const QStringList& arguments)
{
    auto client = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, m_home.filePath(u"run"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u"config"_s));
    environment.insert(u"XDG_CACHE_HOME"_s, m_home.filePath(u"cache"_s));
    environment.insert(u"XDG_DATA_HOME"_s, m_home.filePath(u"data"_s));
    // Turns on the info messages that waitForLog searches for.
    environment.insert(u"QT_LOGGING_RULES"_s, u"quillora.deeplink.info=true"_s);
    // What is checked here is the hand-over; a killed client leaves nothing to report.
    environment.insert(u"ASAN_OPTIONS"_s, u"detect_leaks=0"_s);
    client->setProcessEnvironment(environment);
    // Qt may log to standard error, which readAll would otherwise not return.
    client->setProcessChannelMode(QProcess::MergedChannels);
    client->start(QString::fromUtf8(clientProgram),
        QStringList { u"--service-host"_s, m_service.host(), u"--ca-file"_s, m_service.certificateFile() } + arguments);
    return client;
}

// Tells only that the socket file exists, not that anyone answers on it.
bool SingleInstanceTest::waitUntilListening() const
{
    return QTest::qWaitFor([this] { return QFile::exists(socketFile()); }, 30000);
}

bool SingleInstanceTest::waitForLog(QProcess& client, const QByteArray& text, int timeoutMs)
{
    QByteArray log;
    const bool found = QTest::qWaitFor(
        [&] {
            // Collected over all polls, since a message may arrive in two pieces. What is read
            // here is gone from the process, so a later call does not see it again.
            log += client.readAll();
            return log.contains(text);
        },
        timeoutMs);
    if (!found)
        qWarning().noquote() << "client log:" << log;
    return found;
}

void SingleInstanceTest::secondStartHandsItsLinkToTheRunningClient()
{
    auto first = startClient();
    QVERIFY(first->waitForStarted());
    // If the second client started before the first one listened, it would find nobody to hand its
    // link to.
    QVERIFY(waitUntilListening());

    auto second = startClient({ u"quillora://promo/stories/en/"_s + m_storyId });
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);

    // The running client opens that story.
    QVERIFY(waitForLog(*first, "opening the story of a link: \"" + m_storyId.toUtf8() + '"'));
    QCOMPARE(first->state(), QProcess::Running);
    first->terminate();
    QVERIFY(first->waitForFinished(30000));
}

void SingleInstanceTest::aDeadClientsSocketDoesNotStopTheNextStart()
{
    auto killed = startClient();
    QVERIFY(killed->waitForStarted());
    QVERIFY(waitUntilListening());
    ::kill(pid_t(killed->processId()), SIGKILL);
    // SIGKILL gives the client no chance to remove its socket, which is the state this test needs.
    QVERIFY(killed->waitForFinished(10000));
    QVERIFY(QFile::exists(socketFile())); // left behind

    auto next = startClient();
    QVERIFY(next->waitForStarted());
    // waitUntilListening is no help here, as the dead client's file already exists. A client that
    // took that file for a running one would have ended within this time.
    QTest::qWait(3000);
    QCOMPARE(next->state(), QProcess::Running);

    // And it is the one later starts hand over to.
    auto later = startClient({ u"https://elsewhere.example/promo/stories/en/"_s + m_storyId });
    QVERIFY(later->waitForFinished(30000));
    QCOMPARE(later->exitCode(), 0);
    // The link was a web address with a foreign host this time; it opens the same story as the
    // quillora form.
    QVERIFY(waitForLog(*next, "opening the story of a link: \"" + m_storyId.toUtf8() + '"'));
    next->terminate();
    QVERIFY(next->waitForFinished(30000));
}

// The running client's side alone: a connection that never finishes its line cannot hold the socket.
void SingleInstanceTest::aSilentConnectionIsClosedWhileLinksStillArrive()
{
    const QString name = m_home.filePath(u"links.socket"_s);
    LinkReception reception(std::nullopt);
    QVERIFY(reception.listen(name));
    QSignalSpy links(&reception, &LinkReception::linkReceived);

    QLocalSocket silent;
    silent.connectToServer(name);
    QVERIFY(silent.waitForConnected(5000));
    QLocalSocket later;
    later.connectToServer(name);
    QVERIFY(later.waitForConnected(5000));
    // The newline completes the link; the silent connection never sends one.
    later.write("quillora://promo/stories/en/42\n");
    QTRY_COMPARE(links.size(), 1);
    QCOMPARE(links[0][0].toUrl(), QUrl(u"quillora://promo/stories/en/42"_s));
    // The silent connection came first and is still open, so the later link was received beside it
    // and not after its end.
    QCOMPARE(silent.state(), QLocalSocket::ConnectedState);

    // Closed after a few seconds.
    QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, 15000);
}

void SingleInstanceTest::aLineLongerThanALinkIsRefused()
{
    const QString name = m_home.filePath(u"links.socket"_s);
    LinkReception reception(std::nullopt);
    QVERIFY(reception.listen(name));
    QSignalSpy links(&reception, &LinkReception::linkReceived);

    QLocalSocket endless;
    endless.connectToServer(name);
    QVERIFY(endless.waitForConnected(5000));
    // 65536 bytes without a newline: the line never ends, so only its length can get it refused.
    endless.write(QByteArray(64 * 1024, 'a'));
    // Long before a silent connection would be closed.
    QTRY_COMPARE_WITH_TIMEOUT(endless.state(), QLocalSocket::UnconnectedState, 3000);
    // The connection was dropped without passing on any part of the line as a link.
    QVERIFY(links.isEmpty());
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
