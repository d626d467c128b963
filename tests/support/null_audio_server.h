#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A PulseAudio server of the test's own with one null sink, so that playback runs for real (in real time, to a
// sink that discards it) on a machine without sound. Start it before Qt Multimedia first looks for devices.
class NullAudioServer {
public:
    NullAudioServer() = default;
    ~NullAudioServer();

    // Starts the server and points this process's PulseAudio clients at it; false (see log()) when it did not come up.
    bool start();
    QByteArray log();
    // Playback streams open on the server now, as its own command-line client lists them.
    int streamCount() const;
    // Playback streams opened on the server since it started, from its log: a short sound that has already ended
    // still counts, which polling streamCount() may miss.
    int streamsOpened();

private:
    QString socketPath() const { return m_dir.filePath(QStringLiteral("native")); }

    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_log;
};

// A mono 16-bit PCM RIFF/WAVE file of a 440 Hz tone.
QByteArray toneWave(double seconds, int sampleRate = 16000);
