#include "audio_button_state.h"

#include "base/service_registry.h"
#include "data/remote_data_source.h"
#include "data/service_errors.h"
#include "platform/audio_player.h"

AudioButtonState::AudioButtonState(QObject* parent)
    : AudioButtonState(containerDI().get<RemoteDataSource>(), parent)
{
}

AudioButtonState::AudioButtonState(RemoteDataSource& remote, QObject* parent)
    : BlocBase(parent)
    , m_remote(remote)
{
}

AudioButtonState::~AudioButtonState()
{
    // Silence first: the player goes before anything it might still call on.
    delete m_player;
}

void AudioButtonState::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    m_audioUrl.clear(); // the speech of the text before
    Q_EMIT textChanged();
}

void AudioButtonState::setLangCode(const QString& langCode)
{
    if (m_langCode == langCode)
        return;
    m_langCode = langCode;
    m_audioUrl.clear();
    Q_EMIT langCodeChanged();
}

void AudioButtonState::togglePlayback()
{
    if (m_isPlaying)
        return;
    run(playback());
}

AudioPlayer& AudioButtonState::player()
{
    if (!m_player) {
        m_player = new AudioPlayer(m_remote.network(), m_remote.tls(), m_remote.transferTimeout(), this);
        connect(m_player, &AudioPlayer::processingStateChanged, this, [this](AudioPlayer::ProcessingState state) {
            if (state == AudioPlayer::ProcessingState::Completed)
                setPlaying(false);
        });
    }
    return *m_player;
}

QCoro::Task<> AudioButtonState::playback()
{
    setPlaying(true);
    try {
        if (m_audioUrl.isEmpty()) {
            const TtsResult result = co_await alive(m_remote.synthesize(m_langCode, m_text));
            Q_EMIT synthesized();
            m_audioUrl = result.audioUrl;
            Q_EMIT stateChanged();
        }
        AudioPlayer& audio = player();
        co_await alive(audio.setSource(QUrl(m_audioUrl)));
        co_await alive(audio.play());
        setPlaying(false);
    } catch (const ServerExeption& error) {
        logFailure("pronouncing a text", error);
        setPlaying(false);
        Q_EMIT failed(error.message);
    } catch (const std::exception& error) {
        logFailure("pronouncing a text", error);
        setPlaying(false);
        Q_EMIT failed(QString());
    }
}

void AudioButtonState::setPlaying(bool playing)
{
    if (m_isPlaying == playing)
        return;
    m_isPlaying = playing;
    Q_EMIT stateChanged();
}
