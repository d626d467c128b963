/*
 * Follows a tap on AudioButtonState along its path: a POST for the synthesis yields an address, a
 * GET fetches the WAV, and the player opens a stream on the sound server. init() scripts a good
 * answer for each request and for the balance, and a test overrides just those it wants different.
 * Because newState() ties the synthesized signal to CoinsBloc, the number of balance requests
 * tells how many syntheses succeeded. The sound server is shared by all tests, so they compare its
 * counters with an earlier value or wait for them to fall back to zero.
 */
#include "data/user_repo.h"
#include "support/null_audio_server.h"
#include "platform/audio_player.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "ui/coins/coins_bloc.h"
#include "ui/components/audio_button_state.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::envelope;

namespace {

// Pasted unescaped into the expected JSON body below, so it must hold no quotes, backslashes or
// control characters.
const QString spoken = u"faro.El faro está aquí."_s;

// Where a playback that does not end got stuck.
QString trace(AudioButtonState& state)
{
    // Going through QVariant gives the enum's key name, if the meta-object system knows it, which
    // makes a timeout message readable.
    return u"player %1, %2"_s.arg(QVariant::fromValue(state.player().processingState()).toString(),
        state.player().isPlaying() ? u"playing"_s : u"not playing"_s);
}

} // namespace

// The pronunciation button's state against a scripted service that synthesises into a real WAV file, which then
// plays to a null sink.
class AudioButtonStateTest : public QObject {
    Q_OBJECT

public:
    explicit AudioButtonStateTest(NullAudioServer& sound)
        : m_sound(sound)
    {
    }

private Q_SLOTS:
    void init();
    void cleanup();

    void firstTapSynthesizesAndLaterTapsReplayTheAddress();
    void failureEndsIdleWithItsNotice_data();
    void failureEndsIdleWithItsNotice();
    void destroyedWhileSynthesizingDropsTheAnswer();
    void destroyedWhilePlayingStopsTheSound();

private:
    std::unique_ptr<AudioButtonState> newState() const;
    // The default path is the one answerAudio() serves; change both together.
    QString audioUrl(const char* path = "/audio/tone.wav") const
    {
        return u"https://%1%2"_s.arg(m_fixture->service.host(), path);
    }
    // Sets the standing answer for the synthesis request. A later call replaces it, which lets one
    // test fail the first tap and satisfy the second.
    void answerSynthesis(int status, const QByteArray& body, std::chrono::milliseconds delay = 0ms)
    {
        m_fixture->service.answer("POST", "/api/tts/synthesize", { .status = status, .body = body, .delay = delay });
    }
    // The body is a playable WAV whatever the status, so a 404 fails on its status alone. The
    // short default keeps tests quick.
    void answerAudio(int status, double seconds = 0.3)
    {
        m_fixture->service.answer(
            "GET", "/audio/tone.wav", { .status = status, .body = toneWave(seconds), .contentType = "audio/wav" });
    }
    qsizetype count(const QByteArray& method, const QByteArray& path) const
    {
        const auto& requests = m_fixture->service.requests();
        return std::count_if(requests.cbegin(), requests.cend(),
            [&](const auto& request) { return request.method == method && request.path == path; });
    }

    NullAudioServer& m_sound;
    // Each of these is built on the ones before it, so cleanup() resets them in the opposite
    // order.
    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<UserRepository> m_user;
    std::unique_ptr<CoinsBloc> m_coins;
};

void AudioButtonStateTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_user = std::make_unique<UserRepository>(m_fixture->remote, m_fixture->settings);
    m_coins = std::make_unique<CoinsBloc>(*m_user);
    answerSynthesis(200, envelope(R"({"audioUrl":")" + audioUrl().toUtf8() + R"("})"));
    answerAudio(200);
    m_fixture->service.answer("GET", "/api/auth/coins", { .status = 200, .body = envelope(R"({"coins":7})") });
}

void AudioButtonStateTest::cleanup()
{
    // The server outlives the test, so a stream still open here would be counted in the next one.
    QTRY_COMPARE(m_sound.streamCount(), 0);
    m_coins.reset();
    m_user.reset();
    m_fixture.reset();
}

// The connection ends by itself when either object is destroyed, so a test may drop the state at
// any point.
std::unique_ptr<AudioButtonState> AudioButtonStateTest::newState() const
{
    auto state = std::make_unique<AudioButtonState>(m_fixture->remote);
    // The screen's part: each synthesis refreshes the balance.
    QObject::connect(state.get(), &AudioButtonState::synthesized, m_coins.get(), &CoinsBloc::updateCoins);
    state->setText(spoken);
    state->setLangCode(u"es"_s);
    return state;
}

void AudioButtonStateTest::firstTapSynthesizesAndLaterTapsReplayTheAddress()
{
    auto state = newState();
    QSignalSpy failures(state.get(), &AudioButtonState::failed);
    QSignalSpy playerStates(&state->player(), &AudioPlayer::processingStateChanged);

    // streamsOpened() carries over from earlier tests, so only its growth means something.
    const int streamsBefore = m_sound.streamsOpened();
    state->togglePlayback();
    // Checked before the event loop runs: the flag is up from the tap itself, through synthesis
    // and loading, not just while sound is heard.
    QVERIFY(state->state().isPlaying);
    state->togglePlayback(); // the running playback takes no second tap
    QTRY_VERIFY2_WITH_TIMEOUT(!state->state().isPlaying, qPrintable(trace(*state)), 10000);
    QTRY_VERIFY(m_sound.streamsOpened() > streamsBefore);
    QCOMPARE(failures.count(), 0);
    // Completed as the last recorded state shows that the sound ran out, rather than being stopped
    // or failing.
    QCOMPARE(
        playerStates.last().first().value<AudioPlayer::ProcessingState>(), AudioPlayer::ProcessingState::Completed);

    QCOMPARE(count("POST", "/api/tts/synthesize"), 1);
    // init() sends no request of its own, so the first one recorded is the synthesis.
    const auto& synthesis = m_fixture->service.requests().first();
    QCOMPARE(synthesis.path, "/api/tts/synthesize");
    QCOMPARE(synthesis.body, (u"{\"lang\":\"es\",\"text\":\"%1\"}"_s.arg(spoken).toUtf8()));
    QCOMPARE(state->state().audioUrl, audioUrl());
    // The balance refresh runs apart from the playback and may finish after it, hence the waiting
    // compare.
    QTRY_COMPARE(m_user->coins(), 7);
    QCOMPARE(count("GET", "/api/auth/coins"), 1);

    // A new text is spoken anew: the address kept was the old text's (a list's reused row would say the wrong word).
    state->setText(u"barco"_s);
    QCOMPARE(state->state().audioUrl, QString());
    state->togglePlayback();
    QVERIFY(state->state().isPlaying);
    QTRY_VERIFY2_WITH_TIMEOUT(!state->state().isPlaying, qPrintable(trace(*state)), 10000);
    QCOMPARE(failures.count(), 0);
    QCOMPARE(count("POST", "/api/tts/synthesize"), 2);
    const auto requests = m_fixture->service.requests();
    // Searched from the back because the WAV and balance requests are recorded after the
    // synthesis, so the last entry is not the one wanted.
    const auto lastSynthesis = std::find_if(
        requests.crbegin(), requests.crend(), [](const auto& request) { return request.path == "/api/tts/synthesize"; });
    QCOMPARE(lastSynthesis->body, QByteArray(R"({"lang":"es","text":"barco"})"));
    QTRY_COMPARE(count("GET", "/api/auth/coins"), 2);
    QCOMPARE(state->state().audioUrl, audioUrl());
}

void AudioButtonStateTest::failureEndsIdleWithItsNotice_data()
{
    QTest::addColumn<int>("synthesisStatus");
    QTest::addColumn<QByteArray>("synthesisBody");
    QTest::addColumn<int>("audioStatus");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("synthesized");

    // QtTest runs this function before init(), when there is no fixture to ask for its host. AUDIO
    // holds the place of the address until the test fills it in.
    const QByteArray fine = envelope(R"({"audioUrl":"AUDIO"})");
    QTest::newRow("envelope error") << 200 << QByteArray(R"({"error":"Недостаточно монет","statusCode":402})") << 200
                                    << u"Недостаточно монет"_s << false;
    QTest::newRow("envelope error without text")
        << 200 << QByteArray(R"({"statusCode":500})") << 200 << QString() << false;
    // The body is a good one, so the HTTP status alone has to cause the failure.
    QTest::newRow("HTTP 500") << 500 << fine << 200 << QString() << false;
    QTest::newRow("result without audioUrl") << 200 << envelope("{}") << 200 << QString() << false;
    QTest::newRow("not JSON") << 200 << QByteArray("<html>") << 200 << QString() << false;
    // The only row where the synthesis succeeds: the balance is refreshed and the address kept
    // although nothing is heard.
    QTest::newRow("audio not found") << 200 << fine << 404 << QString() << true;
}

void AudioButtonStateTest::failureEndsIdleWithItsNotice()
{
    QFETCH(int, synthesisStatus);
    QFETCH(QByteArray, synthesisBody);
    QFETCH(int, audioStatus);
    QFETCH(QString, notice);
    QFETCH(bool, synthesized);
    const QByteArray synthesisOk = envelope(R"({"audioUrl":")" + audioUrl().toUtf8() + R"("})");
    // Rows without the AUDIO marker pass through unchanged.
    answerSynthesis(synthesisStatus, synthesisBody.replace("AUDIO", audioUrl().toUtf8()));
    answerAudio(audioStatus);

    auto state = newState();
    QSignalSpy failures(state.get(), &AudioButtonState::failed);
    testsupport::expectFailureLoggedOnce(u"pronouncing a text"_s);
    state->togglePlayback();
    QVERIFY(state->state().isPlaying);
    QVERIFY(failures.wait(10000));
    QCOMPARE(failures.count(), 1);
    QCOMPARE(failures.first().first().toString(), notice);
    QVERIFY(!state->state().isPlaying);
    QCOMPARE(state->state().audioUrl, synthesized ? audioUrl() : QString());
    // A balance refresh follows every successful synthesis, and only that.
    if (synthesized)
        QTRY_COMPARE(m_user->coins(), 7);
    QCOMPARE(count("GET", "/api/auth/coins"), synthesized ? 1 : 0);

    // The next tap asks the service again, unless it had given an address.
    answerSynthesis(200, synthesisOk);
    answerAudio(200);
    state->togglePlayback();
    QTRY_VERIFY2_WITH_TIMEOUT(!state->state().isPlaying, qPrintable(trace(*state)), 10000);
    QCOMPARE(failures.count(), 1);
    // With "audio not found" the first tap makes a POST and a GET, and the second reuses the
    // address with a GET alone: 1 and 2. In the other rows the first tap stops at its POST and the
    // second makes both requests: 2 and 1.
    QCOMPARE(count("POST", "/api/tts/synthesize"), synthesized ? 1 : 2);
    QCOMPARE(count("GET", "/audio/tone.wav"), synthesized ? 2 : 1);
    QCOMPARE(state->state().audioUrl, audioUrl());
}

void AudioButtonStateTest::destroyedWhileSynthesizingDropsTheAnswer()
{
    answerSynthesis(200, envelope(R"({"audioUrl":")" + audioUrl().toUtf8() + R"("})"), 300ms);
    auto state = newState();
    state->togglePlayback();
    // The request must have reached the service before the state goes, or the test would not cover
    // an answer still under way.
    QVERIFY(m_fixture->service.waitForRequests(1));
    state.reset();

    QTest::qWait(600); // the answer arrives and finds nobody
    QCOMPARE(count("GET", "/api/auth/coins"), 0);
    QCOMPARE(count("GET", "/audio/tone.wav"), 0);
}

void AudioButtonStateTest::destroyedWhilePlayingStopsTheSound()
{
    // Five seconds leave time to see the stream open before the tone could end by itself.
    answerAudio(200, 5);
    auto state = newState();
    state->togglePlayback();
    QTRY_COMPARE(m_sound.streamCount(), 1);
    state.reset();
    QTRY_COMPARE(m_sound.streamCount(), 0);
    QTest::qWait(100); // the player's waiting call ends from the event loop
}

// The test's constructor needs a running sound server, so the program has its own main. The server
// is declared before the test that borrows it and is therefore destroyed after it.
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    NullAudioServer sound;
    if (!sound.start())
        qFatal("no PulseAudio server with a null sink could be started: %s", sound.log().constData());
    AudioButtonStateTest test(sound);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_audio_button_state.moc"
