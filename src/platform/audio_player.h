#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <coroutine>
#include <memory>
#include <stdexcept>

class QAudioOutput;
class QBuffer;
class QMediaPlayer;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// The audio could not be fetched, loaded or played, or the player was released while a call waited.
class AudioError : public std::runtime_error {
public:
    explicit AudioError(const QString& reason)
        : std::runtime_error(reason.toStdString())
    {
    }
};

namespace audio_detail {

// One awaited call of the player, settled once. Its waiter resumes from the event loop, never inside the
// player's own call stack, so a player that settles while it is being destroyed runs none of its caller's code.
class Step : public std::enable_shared_from_this<Step> {
public:
    bool isSettled() const { return m_settled; }
    void succeed() { settle(QString()); }
    void fail(const QString& reason) { settle(reason.isEmpty() ? QStringLiteral("failed") : reason); }

    struct Awaiter {
        std::shared_ptr<Step> step;
        bool await_ready() const noexcept { return step->m_settled; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { step->m_waiter = waiter; }
        void await_resume() const
        {
            if (!step->m_failure.isNull())
                throw AudioError(step->m_failure);
        }
    };

private:
    void settle(const QString& failure);

    bool m_settled = false;
    QString m_failure; // null on success
    std::coroutine_handle<> m_waiter;
};

} // namespace audio_detail

// Plays one audio file at a time from a web address. The bytes are fetched through the given network access
// manager with the client's TLS settings, then played from memory on the default audio output.
class AudioPlayer : public QObject {
    Q_OBJECT

public:
    enum class ProcessingState { Idle, Loading, Ready, Completed };
    Q_ENUM(ProcessingState)

    // transferTimeout: a download that receives nothing for this long fails.
    AudioPlayer(QNetworkAccessManager& network, QSslConfiguration tls, std::chrono::milliseconds transferTimeout,
        QObject* parent = nullptr);
    ~AudioPlayer() override; // stops the sound; calls still waiting fail

    // Fetches and loads the audio (http or https); fails when it cannot be fetched or is not playable audio.
    // Loading the address that is loaded already reuses the fetched bytes.
    QCoro::Task<> setSource(QUrl url);
    // Plays the loaded audio and completes when the playback has ended (Completed) or was stopped (Idle); fails
    // when nothing is loaded, there is no audio output, or the playback breaks off or stalls. A second call while
    // playing takes over the running playback. To play again, set the source again: the bytes are kept.
    QCoro::Task<> play();
    void stop();
    // Stops and frees the audio and the platform player; a later setSource starts afresh.
    void release();

    ProcessingState processingState() const { return m_state; }
    bool isPlaying() const { return m_playStep != nullptr; }
    // How long loading, or a playback, may go without progress before it counts as failed.
    void setStallTimeout(std::chrono::milliseconds timeout);

Q_SIGNALS:
    void processingStateChanged(AudioPlayer::ProcessingState state);

private:
    std::shared_ptr<audio_detail::Step> startLoading(const QUrl& url);
    std::shared_ptr<audio_detail::Step> startPlaying();
    void fetched(QNetworkReply* reply);
    void loadFromMemory();
    void ensureMedia();
    void mediaStatusChanged();
    void mediaFailed(const QString& reason);
    void abortFetch();
    void failLoading(const QString& reason);
    void endPlayback(ProcessingState next, const QString& failure);
    void dropMedia();
    void setState(ProcessingState state);

    QNetworkAccessManager& m_network;
    QSslConfiguration m_tls;
    std::chrono::milliseconds m_transferTimeout;
    std::chrono::milliseconds m_stallTimeout;
    ProcessingState m_state = ProcessingState::Idle;

    QUrl m_url; // the address whose bytes m_audio holds
    QByteArray m_audio; // its fetched bytes
    QPointer<QNetworkReply> m_reply; // gone with its manager, should that go first
    QMediaPlayer* m_media = nullptr;
    QAudioOutput* m_output = nullptr;
    QBuffer* m_buffer = nullptr;
    QTimer* m_stallTimer = nullptr;
    qint64 m_lastPosition = -1;
    std::shared_ptr<audio_detail::Step> m_loadStep;
    std::shared_ptr<audio_detail::Step> m_playStep;
};
