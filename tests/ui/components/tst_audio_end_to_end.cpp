/*
 * Takes the button's path with no scripted answers: a separate service process handles the login,
 * the synthesis, the audio and the balance. initTestCase() starts it and logs in once, so both
 * tests share one session and one balance. Each test makes its own AudioButtonState, whose
 * successful syntheses make m_coins refresh that balance. At the end the client objects are taken
 * down before the process is told to stop.
 */
#include "data/remote_data_source.h"
#include "data/settings_data_source.h"
#include "data/user_repo.h"
#include "support/null_audio_server.h"
#include "platform/audio_player.h"
#include "support/await.h"
#include "support/service_fixture.h"
#include "support/service_process.h"
#include "ui/coins/coins_bloc.h"
#include "ui/components/audio_button_state.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <csignal>

using namespace Qt::StringLiterals;
using testsupport::await;

// The pronunciation button against the stand-in service: speech made by espeak-ng, fetched over https with the
// service's own certificate trusted, and played to its end.
class AudioEndToEndTest : public QObject {
    Q_OBJECT

public:
    explicit AudioEndToEndTest(NullAudioServer& sound)
        : m_sound(sound)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void speechIsSynthesizedPaidForAndPlayedToTheEnd();
    void theServiceRefusalIsTheNotice();

private:
    // Usable only after initTestCase() has filled m_remote and m_coins; QtTest runs no test when
    // that function fails.
    std::unique_ptr<AudioButtonState> newState(const QString& text) const
    {
        auto state = std::make_unique<AudioButtonState>(*m_remote);
        // The screen's part: each synthesis refreshes the balance.
        QObject::connect(state.get(), &AudioButtonState::synthesized, m_coins.get(), &CoinsBloc::updateCoins);
        state->setLangCode(u"en"_s);
        state->setText(text);
        return state;
    }

    NullAudioServer& m_sound;
    std::unique_ptr<ServiceProcess> m_service;
    QTemporaryDir m_clientDir;
    std::unique_ptr<SettingsDataSource> m_settings;
    std::unique_ptr<RemoteDataSource> m_remote;
    std::unique_ptr<UserRepository> m_user;
    std::unique_ptr<CoinsBloc> m_coins;
};

void AudioEndToEndTest::initTestCase()
{
    m_service = std::make_unique<ServiceProcess>();
    QVERIFY2(m_service->start(), m_service->log().constData());
    // The temporary directory and the fresh UUID in the name keep runs from sharing settings.
    m_settings = std::make_unique<SettingsDataSource>(m_clientDir.filePath(u"settings.ini"_s),
        u"QuilloraAudio-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces));
    m_remote = std::make_unique<RemoteDataSource>(
        m_service->host(), *m_settings, ServiceFixture::trusting(m_service->certificateFile()));
    m_user = std::make_unique<UserRepository>(*m_remote, *m_settings);

    const QString email = u"listener@example.com"_s;
    const LogInResult request = await(m_user->sendVerificationCode(email));
    // Verification takes both halves of the request: the code from the mail and the session id
    // returned to the client.
    QVERIFY(await(m_user->verifyCode(m_service->mailedCode(email), request.sessionId)));
    QVERIFY(await(m_user->startSession()));
    m_coins = std::make_unique<CoinsBloc>(*m_user);
}

void AudioEndToEndTest::cleanupTestCase()
{
    m_coins.reset();
    // cleanupTestCase() runs even after a failed initTestCase(), which may have stopped before the
    // settings existed. The token is cleared while they still do.
    if (m_settings)
        await(m_settings->saveAuthToken(QString()));
    m_user.reset();
    m_remote.reset();
    // Asks for an orderly end: the process has to answer SIGTERM with exit code 0.
    QCOMPARE(m_service->stop(SIGTERM), 0);
}

void AudioEndToEndTest::speechIsSynthesizedPaidForAndPlayedToTheEnd()
{
    const qint64 before = m_user->coins();
    // Stays 0 if the service lists no cost for audio, and the balance is then expected not to
    // move.
    qint64 price = 0;
    for (const FeatureCost& cost : m_user->featureCosts()) {
        if (cost.feature == u"audio"_s)
            price = cost.cost;
    }

    auto state = newState(u"lamp. He lights the lamp."_s);
    QSignalSpy failures(state.get(), &AudioButtonState::failed);
    QSignalSpy playerStates(&state->player(), &AudioPlayer::processingStateChanged);
    state->togglePlayback();
    QTRY_VERIFY_WITH_TIMEOUT(!state->state().isPlaying, 20000);
    // Zero will do as the baseline because QtTest runs the slots in the order declared and this is
    // the first to play.
    QTRY_VERIFY(m_sound.streamsOpened() > 0);
    // The message may be evaluated even when the check passes, so it must not call first() on an
    // empty list.
    QVERIFY2(failures.isEmpty(), failures.isEmpty() ? "" : qPrintable(failures.first().first().toString()));
    QCOMPARE(
        playerStates.last().first().value<AudioPlayer::ProcessingState>(), AudioPlayer::ProcessingState::Completed);
    QVERIFY2(
        state->state().audioUrl.startsWith(u"https://%1/audio/"_s.arg(m_service->host())), qPrintable(state->state().audioUrl));
    // The new balance arrives by its own request, possibly after the sound has ended. With 10
    // coins and a price of 2 it must settle at 8.
    QTRY_COMPARE(m_user->coins(), before - price);
    QTRY_COMPARE(m_sound.streamCount(), 0);
}

void AudioEndToEndTest::theServiceRefusalIsTheNotice()
{
    // A text of blanks alone is refused. By the time failed is emitted the button is idle again,
    // and no address has been kept.
    auto state = newState(u"   "_s);
    QSignalSpy failures(state.get(), &AudioButtonState::failed);
    state->togglePlayback();
    QVERIFY(failures.wait(20000));
    QCOMPARE(failures.first().first().toString(), u"Нет текста для озвучки."_s);
    QVERIFY(!state->state().isPlaying);
    QVERIFY(state->state().audioUrl.isEmpty());
}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    NullAudioServer sound;
    // qFatal ends the program here, since without a sink no playback could reach its end.
    if (!sound.start())
        qFatal("no PulseAudio server with a null sink could be started: %s", sound.log().constData());
    AudioEndToEndTest test(sound);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_audio_end_to_end.moc"
