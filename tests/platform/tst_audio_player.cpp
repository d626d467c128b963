/*
 * Plays small generated wave files through an AudioPlayer and checks what its callers, the HTTPS
 * service and the sound server each get to see. Every test has its own scripted service and
 * network manager from init, while one NullAudioServer, started in main, serves the whole run. A
 * test scripts an answer, builds a player and either awaits a call directly or hands it to record,
 * which leaves the test free to stop or destroy the player while the call is pending. Finally
 * cleanup waits until no stream is left, so that the next test can count from zero.
 */
#include "support/null_audio_server.h"
#include "platform/audio_player.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/service_fixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::await;

namespace {

using State = AudioPlayer::ProcessingState;

// How a call that may outlive its player ended.
struct Outcome {
    // Set last, so a test that sees it true can read failure right away.
    bool done = false;
    QString failure; // empty when it completed
};

// Runs a call to its end without making the test wait for it. The tests drop the returned task: a
// QCoro task starts at once and runs on without its handle. The outcome is shared because the
// coroutine may finish after a failed check has already left the test function.
QCoro::Task<> record(QCoro::Task<> call, std::shared_ptr<Outcome> outcome)
{
    try {
        co_await call;
    } catch (const AudioError& error) {
        // Another kind of exception would pass by here and leave done false, so the waiting test
        // would time out instead of taking it for an expected failure.
        outcome->failure = QString::fromStdString(error.what());
    }
    outcome->done = true;
}

// The player is borrowed and may be destroyed while setSource is pending. That call then has to
// end with an exception, since a normal return would go on to call play() on a dead pointer.
QCoro::Task<> loadAndPlay(AudioPlayer* player, QUrl url)
{
    co_await player->setSource(url);
    co_await player->play();
}

} // namespace

// The player against a scripted HTTPS service that serves real audio, played to a null sink.
class AudioPlayerTest : public QObject {
    Q_OBJECT

public:
    // Keeps a reference, so the server has to outlive the test object; main declares it first for
    // that reason.
    explicit AudioPlayerTest(NullAudioServer& sound)
        : m_sound(sound)
    {
    }

private Q_SLOTS:
    void init();
    void cleanup();

    void playsTheFetchedAudioToItsEnd();
    void replayingTheSameAddressFetchesItOnce();
    void sourcesThatCannotBePlayedFail_data();
    void sourcesThatCannotBePlayedFail();
    void aSilentDownloadFailsAtItsTransferTimeout();
    void stoppingSilencesAndEndsTheWaitingPlay_data();
    void stoppingSilencesAndEndsTheWaitingPlay();
    void destroyingThePlayerSilencesAndEndsItsCalls_data();
    void destroyingThePlayerSilencesAndEndsItsCalls();

private:
    // The path is put directly behind the host and so needs its leading slash.
    QUrl address(const char* path) const { return QUrl(u"https://%1%2"_s.arg(m_service->host(), path)); }
    // The player works with the current test's network manager. Tests hold it in a local variable,
    // so it is gone before cleanup resets that manager.
    std::unique_ptr<AudioPlayer> newPlayer(
        const QSslConfiguration& tls, std::chrono::milliseconds transferTimeout = std::chrono::seconds(30)) const
    {
        return std::make_unique<AudioPlayer>(*m_network, tls, transferTimeout);
    }
    QSslConfiguration trusted() const { return ServiceFixture::trusting(m_service->caFile()); }

    NullAudioServer& m_sound;
    // Rebuilt by init for each test, so the request counts compared below start at zero.
    std::unique_ptr<testsupport::FakeService> m_service;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

void AudioPlayerTest::init()
{
    m_service = std::make_unique<testsupport::FakeService>();
    m_network = std::make_unique<QNetworkAccessManager>();
    // Its 0.4 s length matters: playsTheFetchedAudioToItsEnd expects at least 350 ms of playback
    // from it.
    m_service->answer("GET", "/audio/tone.wav", { .status = 200, .body = toneWave(0.4), .contentType = "audio/wav" });
}

void AudioPlayerTest::cleanup()
{
    // The network manager goes first and takes its open replies with it while the service still
    // stands.
    m_network.reset();
    m_service.reset();
    QTRY_COMPARE(m_sound.streamCount(), 0);
}

void AudioPlayerTest::playsTheFetchedAudioToItsEnd()
{
    auto player = newPlayer(trusted());
    // Attached before setSource, or the change to Loading would be missed.
    QSignalSpy states(player.get(), &AudioPlayer::processingStateChanged);

    await(player->setSource(address("/audio/tone.wav")));
    QCOMPARE(player->processingState(), State::Ready);

    auto outcome = std::make_shared<Outcome>();
    // The server is shared by all tests and its count goes on from earlier ones, so only the
    // growth since this point tells that this play opened a stream.
    const int streamsBefore = m_sound.streamsOpened();
    QElapsedTimer clock;
    clock.start();
    record(player->play(), outcome);
    // Holds without a turn of the event loop, because record runs play() up to its first
    // suspension before it returns.
    QVERIFY(player->isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 10000);
    // Heard: a short tone may be over before a poll of the live streams would see it, so the server's log tells.
    QTRY_VERIFY(m_sound.streamsOpened() > streamsBefore);
    QCOMPARE(outcome->failure, QString());
    // Played in real time, not skipped through.
    QVERIFY2(clock.elapsed() >= 350, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(player->processingState(), State::Completed);
    QVERIFY(!player->isPlaying());
    // The output stream is closed once the audio has ended, not kept while the player lives.
    QTRY_COMPARE(m_sound.streamCount(), 0);

    QList<State> seen;
    for (const QList<QVariant>& arguments : states)
        seen.append(arguments.first().value<State>());
    // Compares the whole sequence, so a repeated state or a detour through Idle fails as well.
    QCOMPARE(seen, (QList<State> { State::Loading, State::Ready, State::Completed }));
}

void AudioPlayerTest::replayingTheSameAddressFetchesItOnce()
{
    auto player = newPlayer(trusted());
    for (int round = 0; round < 2; ++round) {
        await(loadAndPlay(player.get(), address("/audio/tone.wav")));
        QCOMPARE(player->processingState(), State::Completed);
    }
    // Two rounds of setSource and play, yet one request: the second round used the audio the
    // player already held.
    QCOMPARE(m_service->requests().size(), 1);

    // Another address is fetched, and played.
    m_service->answer("GET", "/audio/other.wav", { .status = 200, .body = toneWave(0.2), .contentType = "audio/wav" });
    await(loadAndPlay(player.get(), address("/audio/other.wav")));
    QCOMPARE(m_service->requests().size(), 2);
    QCOMPARE(m_service->requests().last().path, "/audio/other.wav");
}

// An address that starts with a slash is completed with the service's host by the test; the others
// are used as they stand.
void AudioPlayerTest::sourcesThatCannotBePlayedFail_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("trustTheService");

    const QByteArray wave = toneWave(0.4);
    QTest::newRow("not found") << u"/audio/x.wav"_s << 404 << QByteArray("no") << true;
    // The body is a playable wave, so only the status can make this row fail.
    QTest::newRow("server error") << u"/audio/x.wav"_s << 500 << wave << true;
    QTest::newRow("empty") << u"/audio/x.wav"_s << 200 << QByteArray() << true;
    // Status and content type promise audio, so the failure has to come from the bytes themselves.
    QTest::newRow("not audio") << u"/audio/x.wav"_s << 200 << QByteArray(2000, 'x') << true;
    // Loads, but its playback never gets anywhere.
    QTest::newRow("bare header") << u"/audio/x.wav"_s << 200 << QByteArray("RIFF") << true;
    // The service's certificate is trusted only through the TLS settings the player was given.
    QTest::newRow("untrusted certificate") << u"/audio/x.wav"_s << 200 << wave << false;
    QTest::newRow("not a web address") << u"file:///etc/hostname"_s << 200 << wave << true;
    QTest::newRow("no host") << u"https:///audio/x.wav"_s << 200 << wave << true;
}

void AudioPlayerTest::sourcesThatCannotBePlayedFail()
{
    QFETCH(QString, url);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, trustTheService);
    m_service->answer("GET", "/audio/x.wav", { .status = status, .body = body, .contentType = "audio/wav" });
    auto player = newPlayer(trustTheService ? trusted() : QSslConfiguration::defaultConfiguration());
    // Bounds the wait for the row that loads but never plays.
    player->setStallTimeout(1s);

    const QUrl source = url.startsWith(u'/') ? address(url.toLatin1().constData()) : QUrl(url);
    // Loading and playing are one call here, so a row passes whichever of the two steps throws.
    QVERIFY_THROWS_EXCEPTION(AudioError, await(loadAndPlay(player.get(), source)));
    QVERIFY(!player->isPlaying());
    QCOMPARE(player->processingState(), State::Idle);
    QCOMPARE(m_sound.streamCount(), 0);

    // A player that failed still plays what it is given next.
    if (trustTheService) {
        // This answer was scripted by init. The untrusted row is left out because its player would
        // refuse this address too.
        await(loadAndPlay(player.get(), address("/audio/tone.wav")));
        QCOMPARE(player->processingState(), State::Completed);
    }
}

void AudioPlayerTest::aSilentDownloadFailsAtItsTransferTimeout()
{
    m_service->answer("GET", "/audio/x.wav", { .delivery = testsupport::ScriptedAnswer::Delivery::Never });
    auto player = newPlayer(trusted(), 300ms);
    // Far above the 300 ms transfer timeout, so a stall cannot be what ends the wait. The 20 s
    // upper bound below also lies under this minute and under the 30 s default of newPlayer.
    player->setStallTimeout(1min);

    QElapsedTimer clock;
    clock.start();
    QVERIFY_THROWS_EXCEPTION(AudioError, await(player->setSource(address("/audio/x.wav"))));
    // At the 300 ms timeout, not at once and not at a default: Qt's coarse timers may fire up to 5 % early.
    QVERIFY2(clock.elapsed() >= 250 && clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(player->processingState(), State::Idle);
}

void AudioPlayerTest::stoppingSilencesAndEndsTheWaitingPlay_data()
{
    QTest::addColumn<bool>("release");
    QTest::newRow("stop keeps the audio") << false;
    QTest::newRow("release forgets it") << true;
}

void AudioPlayerTest::stoppingSilencesAndEndsTheWaitingPlay()
{
    QFETCH(bool, release);
    // Five seconds of sound, so the stop comes well before the natural end.
    m_service->answer("GET", "/audio/long.wav", { .status = 200, .body = toneWave(5), .contentType = "audio/wav" });
    auto player = newPlayer(trusted());
    await(player->setSource(address("/audio/long.wav")));
    auto outcome = std::make_shared<Outcome>();
    record(player->play(), outcome);
    // Without this wait the stop could come before any stream was open, and the silence checked
    // later would prove nothing.
    QTRY_COMPARE(m_sound.streamCount(), 1);

    if (release)
        player->release();
    else
        player->stop();
    QCOMPARE(player->processingState(), State::Idle);
    QVERIFY(!player->isPlaying());
    // The interrupted play() has to complete without an error: being stopped is no failure to its
    // caller.
    QTRY_VERIFY(outcome->done);
    QCOMPARE(outcome->failure, QString());
    QTRY_COMPARE(m_sound.streamCount(), 0);

    // Playing again takes a new source; only a released player fetches it anew.
    QVERIFY_THROWS_EXCEPTION(AudioError, await(player->play()));
    await(player->setSource(address("/audio/long.wav")));
    QCOMPARE(m_service->requests().size(), release ? 2 : 1);
    QCOMPARE(player->processingState(), State::Ready);
}

void AudioPlayerTest::destroyingThePlayerSilencesAndEndsItsCalls_data()
{
    QTest::addColumn<bool>("whilePlaying");
    QTest::newRow("while fetching") << false;
    QTest::newRow("while playing") << true;
}

void AudioPlayerTest::destroyingThePlayerSilencesAndEndsItsCalls()
{
    QFETCH(bool, whilePlaying);
    // The 300 ms delay keeps the answer back so that the player is destroyed in the middle of the
    // fetch; without it, playback starts as soon as the audio has come.
    m_service->answer("GET", "/audio/long.wav",
        { .status = 200, .body = toneWave(5), .delay = whilePlaying ? 0ms : 300ms, .contentType = "audio/wav" });
    auto player = newPlayer(trusted());
    auto outcome = std::make_shared<Outcome>();
    record(loadAndPlay(player.get(), address("/audio/long.wav")), outcome);
    if (whilePlaying)
        QTRY_COMPARE(m_sound.streamCount(), 1);
    else
        QVERIFY(m_service->waitForRequests(1));

    // The coroutines of record and loadAndPlay are still suspended in a call of this player, and
    // have to be resumed although it is gone.
    player.reset();
    QTRY_VERIFY(outcome->done);
    // A fetch cut short must report an error. An interrupted playback may end either way.
    QVERIFY(!outcome->failure.isEmpty() || whilePlaying);
    QTRY_COMPARE(m_sound.streamCount(), 0);
    // Outlasts the 300 ms delay while the network manager still lives, so a late answer is handled
    // inside this test.
    QTest::qWait(400); // the answer of a fetch still on its way finds nobody
}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // Started before the test object exists and destroyed after it; without a sink the run is
    // aborted, since no stream could be counted.
    NullAudioServer sound;
    if (!sound.start())
        qFatal("no PulseAudio server with a null sink could be started: %s", sound.log().constData());
    AudioPlayerTest test(sound);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_audio_player.moc"
