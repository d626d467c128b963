/*
 * Checks when a MacOsVersionCheck offers an update and which addresses it will open. The wanted
 * version and the download address come from the session, so startSession runs before a check is
 * built. The running build comes from a source that answers after a delay, and the check stays in
 * its checking state until then. Opened addresses go into a list instead of a browser, and that
 * list is shared between the test and its openers.
 */
#include "data/user_repo.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/test_runner.h"
#include "ui/update/macos_version_check.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::await;
using testsupport::SessionAnswer;

using OptionalNumber = std::optional<qint64>;
using OptionalText = std::optional<QString>;
// Makes the optionals usable as columns of test data, where an absent value must stay distinct
// from 0 and from an empty text.
Q_DECLARE_METATYPE(OptionalNumber)
Q_DECLARE_METATYPE(OptionalText)

namespace {

// The platform's answer, after a moment, as a real platform call would come.
QCoro::Task<QString> buildNumberLater(QString build, std::chrono::milliseconds delay)
{
    // The build is a parameter by value, so the coroutine keeps its own copy across this wait,
    // whatever has become of the caller.
    co_await QCoro::sleepFor(delay);
    co_return build;
}

// The exception comes out where the task is awaited, not where the source is called, so the code
// that awaits it has to handle it.
QCoro::Task<QString> noBuildNumber()
{
    co_await QCoro::sleepFor(1ms);
    throw std::runtime_error("no version information");
}

MacOsVersionCheck::BuildNumberSource build(const QString& number, std::chrono::milliseconds delay = 1ms)
{
    // A plain lambda that calls the coroutine instead of being one. Captures of a coroutine lambda
    // stay in the lambda object and would be lost if that went away before the task resumed.
    return [number, delay] { return buildNumberLater(number, delay); };
}

} // namespace

// The update offer for macOS: when it is made, what happens while the build number is on its way
// or fails to come, and which addresses are opened.
class MacOsVersionCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void updateIsOfferedForAnOlderBuildWithAnAddress_data();
    void updateIsOfferedForAnOlderBuildWithAnAddress();
    void missingBuildNumberKeepsChecking();
    void destroyedWhileWaitingForTheBuildNumber();
    void openDownloadOpensOnlyWebAddresses_data();
    void openDownloadOpensOnlyWebAddresses();
    void openerRefusesOtherSchemesItself();

private:
    void startSession(OptionalNumber macOsVersion, OptionalText macOsDmgUrl);
    UrlOpener recordingOpener() const;

    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
    // The openers hold it too, so it lives as long as the last of them. init makes a new list for
    // each test, which is why cleanup leaves it alone.
    std::shared_ptr<QList<QUrl>> m_opened;
};

void MacOsVersionCheckTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
    m_opened = std::make_shared<QList<QUrl>>();
}

void MacOsVersionCheckTest::cleanup()
{
    // The repository was built with the fixture's remote and settings, so it goes first.
    m_user.reset();
    m_fixture.reset();
}

// An absent value leaves its setter uncalled, which is how a row says that the service did not
// send that field. The session has been read by the time this returns, so a check built next finds
// its values.
void MacOsVersionCheckTest::startSession(OptionalNumber macOsVersion, OptionalText macOsDmgUrl)
{
    // Logged out, so these tests also show that the offer does not need an account.
    SessionAnswer session = SessionAnswer().loggedOut();
    if (macOsVersion)
        session.macOsVersion(*macOsVersion);
    if (macOsDmgUrl)
        session.macOsDmgUrl(*macOsDmgUrl);
    m_fixture->service.enqueue(session.answer());
    await(m_user->startSession());
}

UrlOpener MacOsVersionCheckTest::recordingOpener() const
{
    // Captures the shared list and not the test object. The true it returns stands for an address
    // that was opened.
    return UrlOpener([opened = m_opened](const QUrl& url) {
        opened->append(url);
        return true;
    });
}

void MacOsVersionCheckTest::updateIsOfferedForAnOlderBuildWithAnAddress_data()
{
    QTest::addColumn<QString>("build");
    QTest::addColumn<OptionalNumber>("macOsVersion"); // nullopt: not in the session
    QTest::addColumn<OptionalText>("macOsDmgUrl");
    QTest::addColumn<bool>("updateAvailable");
    QTest::addColumn<QString>("availableVersionText");

    const OptionalText url = u"https://dl.example.com/Quillora-42.dmg"_s;
    QTest::newRow("older build") << u"41"_s << OptionalNumber(42) << url << true << u"42"_s;
    QTest::newRow("same build") << u"42"_s << OptionalNumber(42) << url << false << QString();
    QTest::newRow("newer build") << u"43"_s << OptionalNumber(42) << url << false << QString();
    QTest::newRow("empty address") << u"41"_s << OptionalNumber(42) << OptionalText(u""_s) << false << QString();
    QTest::newRow("no address") << u"41"_s << OptionalNumber(42) << OptionalText() << false << QString();
    // A missing version makes no offer, neither against build 41 nor, in the next row, against
    // build 0.
    QTest::newRow("no version") << u"41"_s << OptionalNumber() << url << false << QString();
    QTest::newRow("no version, build 0") << u"0"_s << OptionalNumber() << url << false << QString();
    // Text that is not a whole number counts as 0: 0 is older than 5 and gets the offer, while in
    // the next row 0 against 0 does not. An empty build counts as 0 as well.
    QTest::newRow("build not a number") << u"1.2.3"_s << OptionalNumber(5) << url << true << u"5"_s;
    QTest::newRow("build not a number counts as 0") << u"1.2.3"_s << OptionalNumber(0) << url << false << QString();
    QTest::newRow("empty build") << QString() << OptionalNumber(1) << url << true << u"1"_s;
    // Above 2147483647, the largest signed 32-bit number, so the comparison has to be made in 64
    // bits. In the next row a build cut down to 32 bits could pass for an older one and wrongly
    // get the offer.
    QTest::newRow("version beyond 32 bits")
        << u"41"_s << OptionalNumber(3'000'000'000) << url << true << u"3000000000"_s;
    QTest::newRow("build beyond 32 bits")
        << u"3000000001"_s << OptionalNumber(3'000'000'000) << url << false << QString();
}

void MacOsVersionCheckTest::updateIsOfferedForAnOlderBuildWithAnAddress()
{
    QFETCH(QString, build);
    QFETCH(OptionalNumber, macOsVersion);
    QFETCH(OptionalText, macOsDmgUrl);
    QFETCH(bool, updateAvailable);
    QFETCH(QString, availableVersionText);
    startSession(macOsVersion, macOsDmgUrl);

    // The leading :: reaches the helper function, which the fetched variable of the same name
    // hides here.
    MacOsVersionCheck check(*m_user, ::build(build), recordingOpener());
    QCOMPARE(check.state().checking, true);
    QCOMPARE(check.state().currentVersionText, u"…");
    QCOMPARE(check.state().updateAvailable, false);
    QCOMPARE(check.state().availableVersionText, QString());

    // Nothing is missed by connecting after construction: the source's timer needs the event loop,
    // which first runs inside wait().
    QSignalSpy changed(&check, &BlocBase::stateChanged);
    QVERIFY(changed.wait());
    // wait() returns at the first signal; the extra time lets a second one arrive, so that the
    // count of 1 means something.
    QTest::qWait(20);
    QCOMPARE(changed.count(), 1); // one update of everything
    QCOMPARE(check.state().checking, false);
    QCOMPARE(check.state().currentVersionText, build); // as the platform gave it
    QCOMPARE(check.state().updateAvailable, updateAvailable);
    QCOMPARE(check.state().availableVersionText, availableVersionText);
    // Finding an update opens nothing by itself.
    QVERIFY(m_opened->isEmpty());
}

void MacOsVersionCheckTest::missingBuildNumberKeepsChecking()
{
    // The session offers a version and an address, so the build number is the one thing lacking.
    startSession(42, u"https://dl.example.com/q.dmg"_s);
    testsupport::expectFailureLoggedOnce(u"reading the build number"_s);
    MacOsVersionCheck check(*m_user, &noBuildNumber, recordingOpener());
    QSignalSpy changed(&check, &BlocBase::stateChanged);
    // The source fails after 1 ms, and the wait must still run out. A number that cannot be read
    // differs from a text that is no number: it does not count as 0 and gets no offer.
    QVERIFY(!changed.wait(200));
    QCOMPARE(check.state().checking, true);
    QCOMPARE(check.state().currentVersionText, u"…");
    QCOMPARE(check.state().updateAvailable, false);
}

void MacOsVersionCheckTest::destroyedWhileWaitingForTheBuildNumber()
{
    startSession(42, u"https://dl.example.com/q.dmg"_s);
    int changes = 0;
    {
        // The block ends without running the event loop, so the check is gone before the 50 ms are
        // over.
        MacOsVersionCheck check(*m_user, build(u"41"_s, 50ms), recordingOpener());
        connect(&check, &BlocBase::stateChanged, this, [&changes] { ++changes; });
    }
    QTest::qWait(200); // the build number arrives for an object that is gone
    QCOMPARE(changes, 0);
}

void MacOsVersionCheckTest::openDownloadOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("macOsDmgUrl");
    QTest::addColumn<QUrl>("opened"); // empty: nothing is opened

    QTest::newRow("https") << u"https://dl.example.com/Quillora-42.dmg"_s
                           << QUrl(u"https://dl.example.com/Quillora-42.dmg"_s);
    QTest::newRow("http with port and query")
        << u"http://dl.example.com:8080/get?build=42"_s << QUrl(u"http://dl.example.com:8080/get?build=42"_s);
    // QUrl turns the scheme into lower case, so the recorded address differs from the text in the
    // session.
    QTest::newRow("scheme in capitals") << u"HTTPS://dl.example.com/q.dmg"_s << QUrl(u"https://dl.example.com/q.dmg"_s);
    QTest::newRow("ftp") << u"ftp://dl.example.com/q.dmg"_s << QUrl();
    QTest::newRow("javascript") << u"javascript:alert(1)"_s << QUrl();
    QTest::newRow("file") << u"file:///Applications/Quillora.app"_s << QUrl();
    QTest::newRow("mailto") << u"mailto:ann@example.com"_s << QUrl();
    QTest::newRow("empty") << QString() << QUrl();
    QTest::newRow("words") << u"not an address"_s << QUrl();
    // The right scheme is not enough: this address names no host, and the last two rows hold a
    // host and a port that QUrl does not accept.
    QTest::newRow("no host") << u"https:///q.dmg"_s << QUrl();
    QTest::newRow("no scheme") << u"//dl.example.com/q.dmg"_s << QUrl();
    QTest::newRow("space in the host") << u"https://dl.exa mple.com/q.dmg"_s << QUrl();
    QTest::newRow("bad port") << u"https://dl.example.com:port/q.dmg"_s << QUrl();
}

void MacOsVersionCheckTest::openDownloadOpensOnlyWebAddresses()
{
    QFETCH(QString, macOsDmgUrl);
    QFETCH(QUrl, opened);
    startSession(42, macOsDmgUrl);
    MacOsVersionCheck check(*m_user, build(u"41"_s), recordingOpener());
    // The check has no update to offer before the build number is in, so the download is asked for
    // only afterwards.
    QTRY_VERIFY(!check.state().checking);

    check.openDownload();
    // An empty address in the row means that nothing is opened. Without this branch the test would
    // expect a list holding one empty address.
    if (opened.isEmpty())
        QCOMPARE(*m_opened, QList<QUrl>());
    else
        QCOMPARE(*m_opened, QList<QUrl> { opened });
}

// Calls the opener with no check around it. A refused address does not reach the function inside,
// as the empty list shows.
void MacOsVersionCheckTest::openerRefusesOtherSchemesItself()
{
    const UrlOpener opener = recordingOpener();
    QVERIFY(!opener.open(QUrl(u"javascript:alert(1)"_s)));
    QVERIFY(!opener.open(QUrl(u"file:///etc/passwd"_s)));
    QVERIFY(m_opened->isEmpty());
    QVERIFY(opener.open(QUrl(u"https://dl.example.com/q.dmg"_s)));
    QCOMPARE(*m_opened, QList<QUrl> { QUrl(u"https://dl.example.com/q.dmg"_s) });

    // The address is acceptable here, but the function reports failure, and open() must pass that
    // on.
    const UrlOpener failing([](const QUrl&) { return false; });
    QVERIFY(!failing.open(QUrl(u"https://dl.example.com/q.dmg"_s)));
}

QUILLORA_TEST_CLASS(MacOsVersionCheckTest, Core);
#include "tst_macos_version_check.moc"
