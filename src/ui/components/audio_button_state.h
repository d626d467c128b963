#pragma once

#include "ui/bloc.h"

#include <QtQmlIntegration>

#include <optional>

class AudioPlayer;
class RemoteDataSource;

class PlaybackState {
    Q_GADGET
    QML_VALUE_TYPE(playbackState)
    Q_PROPERTY(bool isPlaying MEMBER isPlaying CONSTANT)
    Q_PROPERTY(QString audioUrl MEMBER audioUrl CONSTANT)

public:
    bool isPlaying = false;
    // The service's recording of the text, asked for once.
    QString audioUrl {};

    struct Changes {
        std::optional<bool> isPlaying {};
        std::optional<QString> audioUrl {};
    };
    // Each value not given is kept; a failure is a notice, not a state.
    PlaybackState copyWith(Changes changes) const;
};

// The pronunciation button's state: it asks the service to speak its text once, keeps the address it got and
// plays it with a player of its own. Destroying it stops the sound.
class AudioButtonState : public Bloc<PlaybackState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString langCode READ langCode WRITE setLangCode NOTIFY langCodeChanged)
    Q_PROPERTY(PlaybackState state READ state NOTIFY stateChanged)

public:
    // With the registry's RemoteDataSource.
    explicit AudioButtonState(QObject* parent = nullptr);
    explicit AudioButtonState(RemoteDataSource& remote, QObject* parent = nullptr);
    ~AudioButtonState() override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    QString langCode() const { return m_langCode; }
    void setLangCode(const QString& langCode);

    // A tap on the play icon; does nothing while a playback runs.
    Q_INVOKABLE void togglePlayback();

    // The player, made on first use; for tests.
    AudioPlayer& player();

Q_SIGNALS:
    void textChanged();
    void langCodeChanged();
    // The service has spoken the text (a paid synthesis): the balance wants refreshing.
    void synthesized();
    // A playback failed: the service's own error text, or "" for any other failure.
    void failed(const QString& text);

private:
    QCoro::Task<> playback();
    void setPlaying(bool playing);
    void forgetSpeech();

    RemoteDataSource& m_remote;
    QString m_text;
    QString m_langCode;
    AudioPlayer* m_player = nullptr;
};
