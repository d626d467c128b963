#include "audio_player.h"

#include "web_address.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Qt 6.4 picks GStreamer on Linux, which crashes when its plug-ins are not installed (Debian does not pull them
// in); the FFmpeg backend needs only libraries that Qt Multimedia links anyway. An explicit choice still wins.
void preferFfmpegBackend()
{
#ifdef Q_OS_LINUX
    static const bool chosen = [] {
        if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        return true;
    }();
    Q_UNUSED(chosen);
#endif
}

} // namespace

namespace audio_detail {

void Step::settle(const QString& failure)
{
    if (m_settled)
        return;
    m_settled = true;
    m_failure = failure;
    if (!m_waiter)
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [self = shared_from_this()] { std::exchange(self->m_waiter, {}).resume(); },
        Qt::QueuedConnection);
}

} // namespace audio_detail

using audio_detail::Step;

AudioPlayer::AudioPlayer(
    QNetworkAccessManager& network, QSslConfiguration tls, std::chrono::milliseconds transferTimeout, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_tls(std::move(tls))
    , m_transferTimeout(transferTimeout)
    , m_stallTimeout(std::chrono::seconds(5))
{
    preferFfmpegBackend();
}

AudioPlayer::~AudioPlayer()
{
    // Whoever listens may be going away too; the waiting calls still fail, from the event loop.
    blockSignals(true);
    release();
}

namespace {

QCoro::Task<> settled(std::shared_ptr<Step> step)
{
    // A named awaiter: GCC 12 destroys a temporary one twice.
    Step::Awaiter awaiter { std::move(step) };
    co_await awaiter;
}

} // namespace

QCoro::Task<> AudioPlayer::setSource(QUrl url)
{
    return settled(startLoading(url));
}

QCoro::Task<> AudioPlayer::play()
{
    return settled(startPlaying());
}

void AudioPlayer::setStallTimeout(std::chrono::milliseconds timeout)
{
    m_stallTimeout = timeout;
    if (m_stallTimer)
        m_stallTimer->setInterval(timeout);
}

std::shared_ptr<Step> AudioPlayer::startLoading(const QUrl& url)
{
    stop();
    abortFetch();
    failLoading(u"another source was set"_s);

    auto step = std::make_shared<Step>();
    if (!isWebAddress(url)) {
        setState(ProcessingState::Idle);
        step->fail(u"not a web address: %1"_s.arg(url.toString()));
        return step;
    }
    m_loadStep = step;
    setState(ProcessingState::Loading);
    if (url == m_url && !m_audio.isEmpty()) {
        loadFromMemory();
        return step;
    }
    m_url.clear();
    m_audio.clear();
    QNetworkRequest request(url);
    request.setSslConfiguration(m_tls);
    request.setTransferTimeout(int(m_transferTimeout.count()));
    QNetworkReply* reply = m_network.get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { fetched(reply); });
    return step;
}

void AudioPlayer::fetched(QNetworkReply* reply)
{
    reply->deleteLater();
    m_reply = nullptr;
    if (reply->error() != QNetworkReply::NoError) {
        failLoading(reply->errorString());
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        failLoading(u"HTTP status %1"_s.arg(status));
        return;
    }
    m_audio = reply->readAll();
    if (m_audio.isEmpty()) {
        failLoading(u"the audio is empty"_s);
        return;
    }
    m_url = reply->request().url();
    loadFromMemory();
}

void AudioPlayer::ensureMedia()
{
    if (m_media)
        return;
    m_media = new QMediaPlayer(this);
    m_output = new QAudioOutput(m_media);
    m_media->setAudioOutput(m_output);
    connect(m_media, &QMediaPlayer::mediaStatusChanged, this, &AudioPlayer::mediaStatusChanged);
    connect(m_media, &QMediaPlayer::errorOccurred, this,
        [this](QMediaPlayer::Error, const QString& reason) { mediaFailed(reason); });
    connect(m_media, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        if (m_playStep && position != m_lastPosition) {
            m_lastPosition = position;
            m_stallTimer->start();
        }
    });
    if (!m_stallTimer) {
        m_stallTimer = new QTimer(this);
        m_stallTimer->setSingleShot(true);
        m_stallTimer->setInterval(m_stallTimeout);
        connect(m_stallTimer, &QTimer::timeout, this, [this] {
            if (m_loadStep)
                mediaFailed(u"the audio did not load"_s);
            else
                endPlayback(ProcessingState::Idle, u"the playback made no progress"_s);
        });
    }
}

void AudioPlayer::loadFromMemory()
{
    ensureMedia();
    // The old device goes only once the platform player has let go of it.
    m_media->setSource(QUrl());
    if (m_buffer)
        m_buffer->deleteLater();
    // A child of the platform player, so that it outlives the player's decoding threads.
    m_buffer = new QBuffer(m_media);
    m_buffer->setData(m_audio);
    m_buffer->open(QIODevice::ReadOnly);
    m_stallTimer->start();
    m_media->setSourceDevice(m_buffer, m_url);
    if (m_loadStep)
        mediaStatusChanged(); // some backends load at once
}

void AudioPlayer::mediaStatusChanged()
{
    switch (m_media->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        if (std::shared_ptr<Step> step = std::exchange(m_loadStep, nullptr)) {
            m_stallTimer->stop();
            setState(ProcessingState::Ready);
            step->succeed();
        }
        break;
    case QMediaPlayer::EndOfMedia:
        endPlayback(ProcessingState::Completed, QString());
        break;
    case QMediaPlayer::InvalidMedia:
        mediaFailed(m_media->errorString());
        break;
    default:
        break;
    }
}

void AudioPlayer::mediaFailed(const QString& reason)
{
    const QString failure = reason.isEmpty() ? u"the audio cannot be played"_s : reason;
    if (m_loadStep) {
        // Bytes that do not play are not kept: the next load fetches them anew.
        m_url.clear();
        m_audio.clear();
        failLoading(failure);
    }
    endPlayback(ProcessingState::Idle, failure);
}

std::shared_ptr<Step> AudioPlayer::startPlaying()
{
    auto step = std::make_shared<Step>();
    if (m_playStep) {
        // The playback runs on; the earlier call is done with it.
        std::exchange(m_playStep, step)->succeed();
        return step;
    }
    if (!m_media || m_state != ProcessingState::Ready) {
        step->fail(u"no audio is loaded"_s);
        return step;
    }
    // Without any output the platform player would crash rather than fail.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        step->fail(u"there is no audio output"_s);
        return step;
    }
    m_playStep = step;
    m_lastPosition = -1;
    m_stallTimer->start();
    m_media->play();
    return step;
}

void AudioPlayer::stop()
{
    endPlayback(ProcessingState::Idle, QString());
}

void AudioPlayer::endPlayback(ProcessingState next, const QString& failure)
{
    std::shared_ptr<Step> step = std::exchange(m_playStep, nullptr);
    if (!step)
        return;
    m_stallTimer->stop();
    // The output stream is held only while playing; the bytes stay for a replay.
    dropMedia();
    setState(next);
    if (failure.isNull())
        step->succeed();
    else
        step->fail(failure);
}

void AudioPlayer::dropMedia()
{
    if (!m_media)
        return;
    m_media->disconnect(this);
    m_media->stop();
    // Later, since this may run inside one of its signals; it makes no sound from here on.
    m_media->deleteLater();
    m_media = nullptr;
    m_output = nullptr;
    m_buffer = nullptr; // the platform player's child
}

void AudioPlayer::abortFetch()
{
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void AudioPlayer::failLoading(const QString& reason)
{
    if (std::shared_ptr<Step> step = std::exchange(m_loadStep, nullptr)) {
        if (m_stallTimer)
            m_stallTimer->stop();
        setState(ProcessingState::Idle);
        step->fail(reason);
    }
}

void AudioPlayer::release()
{
    stop();
    abortFetch();
    failLoading(u"the player was released"_s);
    dropMedia();
    m_url.clear();
    m_audio.clear();
    setState(ProcessingState::Idle);
}

void AudioPlayer::setState(ProcessingState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT processingStateChanged(state);
}
