/*
 * Fetches a short wave in a process without audio output and checks that play() throws AudioError
 * and leaves the player not playing.
 */
#include "support/null_audio_server.h"
#include "platform/audio_player.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/service_fixture.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QNetworkAccessManager>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::await;

// A machine without any audio output (run with an unreachable PulseAudio server): playing fails, it does not crash.
class AudioWithoutOutputTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void playingFailsInsteadOfCrashing();
};

void AudioWithoutOutputTest::playingFailsInsteadOfCrashing()
{
    testsupport::FakeService service;
    service.answer("GET", "/a.wav", { .status = 200, .body = toneWave(0.3), .contentType = "audio/wav" });
    QNetworkAccessManager network;
    AudioPlayer player(network, ServiceFixture::trusting(service.caFile()), std::chrono::seconds(30));
    // The precondition of the test: with an output present, playing could succeed and the check
    // below would say nothing.
    QVERIFY(QMediaDevices::audioOutputs().isEmpty());

    // Loading has to succeed without an output, so the error that follows comes from play() and
    // not from the fetch.
    await(player.setSource(QUrl(u"https://%1/a.wav"_s.arg(service.host()))));
    QVERIFY_THROWS_EXCEPTION(AudioError, await(player.play()));
    QVERIFY(!player.isPlaying());
}

QTEST_GUILESS_MAIN(AudioWithoutOutputTest)
#include "tst_audio_without_output.moc"
