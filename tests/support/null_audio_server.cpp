#include "null_audio_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QIODevice>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <numbers>

#include <sys/prctl.h>

using namespace Qt::StringLiterals;

NullAudioServer::~NullAudioServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool NullAudioServer::start()
{
    const QString home = m_dir.filePath(u"home"_s);
    const QString runtime = m_dir.filePath(u"run"_s);
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Folders of its own: servers of tests running side by side share no state.
    environment.insert(u"HOME"_s, home);
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    environment.insert(u"XDG_CONFIG_HOME"_s, home + u"/.config"_s);
    environment.insert(u"XDG_STATE_HOME"_s, home + u"/.local/state"_s);
    environment.insert(u"XDG_DATA_HOME"_s, home + u"/.local/share"_s);
    environment.insert(u"XDG_CACHE_HOME"_s, home + u"/.cache"_s);
    environment.remove(u"PULSE_SERVER"_s);
    // On a shared session bus a second server would find the first one's name there and quit.
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Ends with the test even when the test does not end normally.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.start(u"pulseaudio"_s,
        { u"-n"_s, u"--daemonize=no"_s, u"--exit-idle-time=-1"_s, u"--use-pid-file=no"_s, u"--system=no"_s,
            u"--log-target=stderr"_s, u"--log-level=info"_s, u"--load=module-null-sink sink_name=quillora_null"_s,
            u"--load=module-native-protocol-unix auth-anonymous=1 socket=%1"_s.arg(socketPath()) });
    if (!m_process.waitForStarted(5000))
        return false;
    qputenv("PULSE_SERVER", ("unix:" + socketPath()).toLocal8Bit());
    // Ready once its own client gets an answer from it.
    const QDeadlineTimer deadline(10000);
    while (m_process.state() == QProcess::Running && !deadline.hasExpired()) {
        QProcess pactl;
        pactl.start(u"pactl"_s, { u"info"_s });
        if (pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0)
            return true;
        QThread::msleep(50);
    }
    m_log += m_process.readAll();
    m_log += QStringLiteral("\n(server %1, exit code %2: %3)")
                 .arg(m_process.state() == QProcess::Running ? u"running"_s : u"ended"_s)
                 .arg(m_process.exitCode())
                 .arg(m_process.errorString())
                 .toUtf8();
    return false;
}

QByteArray NullAudioServer::log()
{
    m_log += m_process.readAll();
    return m_log;
}

int NullAudioServer::streamCount() const
{
    QProcess pactl;
    pactl.start(u"pactl"_s, { u"list"_s, u"short"_s, u"sink-inputs"_s });
    if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0)
        return -1;
    const QList<QByteArray> lines = pactl.readAllStandardOutput().split('\n');
    return int(
        std::count_if(lines.cbegin(), lines.cend(), [](const QByteArray& line) { return !line.trimmed().isEmpty(); }));
}

int NullAudioServer::streamsOpened()
{
    return int(log().count("sink-input.c: Created input "));
}

QByteArray toneWave(double seconds, int sampleRate)
{
    const auto frames = quint32(seconds * sampleRate);
    const quint32 dataSize = frames * 2;
    QByteArray wave;
    auto append32 = [&wave](quint32 value) { wave.append(reinterpret_cast<const char*>(&value), 4); };
    auto append16 = [&wave](quint16 value) { wave.append(reinterpret_cast<const char*>(&value), 2); };
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    wave.append("RIFF");
    append32(36 + dataSize);
    wave.append("WAVEfmt ");
    append32(16); // format chunk size
    append16(1); // PCM
    append16(1); // mono
    append32(quint32(sampleRate));
    append32(quint32(sampleRate) * 2); // bytes per second
    append16(2); // block align
    append16(16); // bits per sample
    wave.append("data");
    append32(dataSize);
    for (quint32 i = 0; i < frames; ++i)
        append16(quint16(qint16(8000 * std::sin(2 * std::numbers::pi * 440 * i / sampleRate))));
    return wave;
}
