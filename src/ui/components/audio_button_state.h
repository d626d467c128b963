#pragma once

#include "ui/bloc.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QtQmlIntegration>

class AudioPlayer;
class CoinsBloc;
class RemoteDataSource;

// The pronunciation button's state: it asks the service to speak its text once, keeps the address it got and
// plays it with a player of its own. Destroying it stops the sound.
class AudioButtonState : public BlocBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString langCode READ langCode WRITE setLangCode NOTIFY langCodeChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY stateChanged)
    Q_PROPERTY(QString audioUrl READ audioUrl NOTIFY stateChanged)

public:
    // With the registry's RemoteDataSource; the balance refresh goes to the engine's CoinsBloc.
    explicit AudioButtonState(QObject* parent = nullptr);
    // coins: asked to refresh after each synthesis (none: no refresh).
    AudioButtonState(RemoteDataSource& remote, CoinsBloc* coins, QObject* parent = nullptr);
    ~AudioButtonState() override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    QString langCode() const { return m_langCode; }
    void setLangCode(const QString& langCode);
    bool isPlaying() const { return m_isPlaying; }
    QString audioUrl() const { return m_audioUrl; }

    // A tap on the play icon; does nothing while a playback runs.
    Q_INVOKABLE void togglePlayback();

    // The player, made on first use; for tests.
    AudioPlayer& player();

Q_SIGNALS:
    void textChanged();
    void langCodeChanged();
    // A playback failed: the service's own error text, or "" for any other failure.
    void failed(const QString& text);

private:
    QCoro::Task<> playback();
    void setPlaying(bool playing);
    CoinsBloc* coins();

    RemoteDataSource& m_remote;
    QPointer<CoinsBloc> m_coins;
    bool m_coinsFromEngine = false;
    QString m_text;
    QString m_langCode;
    bool m_isPlaying = false;
    QString m_audioUrl;
    QNetworkAccessManager* m_network = nullptr; // own one, when no engine lends its
    AudioPlayer* m_player = nullptr;
};
