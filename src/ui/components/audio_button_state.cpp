#include "audio_button_state.h"

#include "base/service_registry.h"
#include "data/remote_data_source.h"
#include "data/service_errors.h"
#include "platform/audio_player.h"

PlaybackState PlaybackState::copyWith(Changes changes) const
{
    return { .isPlaying = changes.isPlaying.value_or(isPlaying),
        .audioUrl = changes.audioUrl ? std::move(*changes.audioUrl) : audioUrl };
}

AudioButtonState::AudioButtonState(QObject* parent)
    : AudioButtonState(containerDI().get<RemoteDataSource>(), parent)
{
}

AudioButtonState::AudioButtonState(RemoteDataSource& remote, QObject* parent)
    : Bloc(PlaybackState(), parent)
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
    emitState(state().copyWith({ .audioUrl = QString() })); // the speech of the text before
    Q_EMIT textChanged();
}

void AudioButtonState::setLangCode(const QString& langCode)
{
    if (m_langCode == langCode)
        return;
    m_langCode = langCode;
    emitState(state().copyWith({ .audioUrl = QString() }));
    Q_EMIT langCodeChanged();
}

void AudioButtonState::togglePlayback()
{
    if (state().isPlaying)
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
        if (state().audioUrl.isEmpty()) {
            const TtsResult result = co_await alive(m_remote.synthesize(m_langCode, m_text));
            Q_EMIT synthesized();
            emitState(state().copyWith({ .audioUrl = result.audioUrl }));
        }
        AudioPlayer& audio = player();
        co_await alive(audio.setSource(QUrl(state().audioUrl)));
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
    if (state().isPlaying == playing)
        return;
    emitState(state().copyWith({ .isPlaying = playing }));
}
