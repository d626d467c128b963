/*
 * Turns text into WAV files by running espeak-ng, with a limit on processes at once and on
 * requests per user. synthesize answers from an existing file or queues a job; startWaiting starts
 * jobs as places fall free, and each ending frees its place and starts the next. The result is a
 * temporary file that vanishes with its process unless keep, called from within done, renames it.
 * Everything runs through the event loop of the object's thread.
 */
#include "speech_synthesizer.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>

#include <chrono>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(speechLog, "quillora.service.speech")

namespace {

constexpr auto longestSynthesis = std::chrono::seconds(30);
// A file no longer than its header holds no sound and counts as a failure.
constexpr qint64 wavHeaderSize = 44;

} // namespace

SpeechSynthesizer::SpeechSynthesizer(QString folder, QByteArray nameKey, QObject* parent)
    : QObject(parent)
    , m_folder(std::move(folder))
    , m_nameKey(std::move(nameKey))
{
    // Left by a service killed while espeak-ng spoke: never kept, never served.
    const QDir audio(m_folder);
    for (const QString& name : audio.entryList({ u"*.part"_s }, QDir::Files))
        QFile::remove(audio.filePath(name));
}

SpeechSynthesizer::~SpeechSynthesizer()
{
    // Disconnected before the kill, so that no handler runs on an object being destroyed. Jobs
    // still waiting or running never get their done call.
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished();
    }
}

QString SpeechSynthesizer::fileNameOf(const QString& lang, const QString& text) const
{
    // The line break keeps language and text apart in the hashed input. The same pair gives the
    // same name under one key, which is what lets a file be reused.
    const QByteArray mac
        = QMessageAuthenticationCode::hash((lang + u'\n' + text).toUtf8(), m_nameKey, QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toHex()) + u".wav"_s;
}

bool SpeechSynthesizer::synthesize(const QString& lang, const QString& text, qint64 userId, Done done)
{
    const QString fileName = fileNameOf(lang, text);
    if (QFile::exists(QDir(m_folder).filePath(fileName))) {
        QMetaObject::invokeMethod(
            this, [done, fileName] { done({ fileName, QString() }); }, Qt::QueuedConnection);
        return true;
    }
    // Counts waiting and running jobs together; speech that already exists is answered above and
    // uses up nothing.
    if (m_underWayPerUser.value(userId) >= mostPerUser)
        return false;
    ++m_underWayPerUser[userId];
    m_waiting.append({ lang, text, userId, std::move(done) });
    // Started from the event loop, so that done never comes from within this call.
    QMetaObject::invokeMethod(this, &SpeechSynthesizer::startWaiting, Qt::QueuedConnection);
    return true;
}

void SpeechSynthesizer::startWaiting()
{
    while (m_running < mostRunning && !m_waiting.isEmpty())
        start(m_waiting.takeFirst());
}

void SpeechSynthesizer::start(const Job& job)
{
    const QString fileName = fileNameOf(job.lang, job.text);
    // Two equal requests can both be queued; the second finds the file here if the first was kept.
    // m_running is untouched, as no process was started.
    if (QFile::exists(QDir(m_folder).filePath(fileName))) {
        finished(job, { fileName, QString() }); // made while it waited
        return;
    }
    auto* process = new QProcess(this);
    // espeak-ng writes here; the file goes when the process does, unless renamed to its name by then.
    auto* partial = new QTemporaryFile(QDir(m_folder).filePath(u"XXXXXX.part"_s), process);
    if (!QDir().mkpath(m_folder) || !partial->open()) {
        qCWarning(speechLog) << "cannot make a file in" << m_folder;
        process->deleteLater();
        finished(job, {});
        return;
    }
    // Closing keeps the file and its unique name, which espeak-ng then writes to.
    partial->close();
    ++m_running;
    connect(process, &QProcess::finished, this,
        [this, process, partial, fileName, job](int exitCode, QProcess::ExitStatus status) {
            // Deferred because the process is still emitting this signal; its child, the partial
            // file, lives on until then too.
            process->deleteLater();
            --m_running;
            const bool spoke = status == QProcess::NormalExit && exitCode == 0
                && QFileInfo(partial->fileName()).size() > wavHeaderSize;
            if (!spoke)
                qCWarning(speechLog) << "espeak-ng failed:" << process->readAllStandardError().trimmed();
            // Called here, while the partial file is still there to keep.
            finished(job, spoke ? Speech { fileName, partial->fileName() } : Speech {});
            startWaiting();
        });
    // A process that fails to start emits no finished signal, so its place is given back here.
    // Other errors are left to the handler above, or the place would be freed twice.
    connect(process, &QProcess::errorOccurred, this, [this, process, job](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // finished follows
        qCWarning(speechLog) << "cannot run espeak-ng:" << process->errorString();
        process->deleteLater();
        --m_running;
        finished(job, {});
        startWaiting();
    });
    // Bound to the process, so the timer lapses if that is gone. A kill ends as a crash and is
    // reported as failed speech.
    QTimer::singleShot(longestSynthesis, process, &QProcess::kill);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(
        u"espeak-ng"_s, { u"-v"_s, job.lang, u"-b"_s, u"1"_s, u"--stdin"_s, u"-w"_s, partial->fileName() });
    process->write(job.text.toUtf8());
    // Tells espeak-ng that the text is complete.
    process->closeWriteChannel();
}

void SpeechSynthesizer::finished(const Job& job, const Speech& speech)
{
    // Dropped at zero, so the hash holds only users with work under way. This precedes done, which
    // may then ask for more speech.
    if (--m_underWayPerUser[job.userId] == 0)
        m_underWayPerUser.remove(job.userId);
    job.done(speech);
}

bool SpeechSynthesizer::keep(const Speech& speech) const
{
    // An empty name marks failed speech.
    if (speech.fileName.isEmpty())
        return false;
    const QString path = QDir(m_folder).filePath(speech.fileName);
    // A file of that name made meanwhile holds the same speech.
    return (!speech.madeFile.isEmpty() && QFile::rename(speech.madeFile, path)) || QFile::exists(path);
}

QString SpeechSynthesizer::pathOf(const QString& fileName) const
{
    // Accepts just the form fileNameOf produces, 64 hexadecimal digits and the suffix. With no
    // separators allowed, the path stays inside the folder.
    static const QRegularExpression audioName(u"\\A[0-9a-f]{64}\\.wav\\z"_s);
    const QString path = QDir(m_folder).filePath(fileName);
    return audioName.match(fileName).hasMatch() && QFile::exists(path) ? path : QString();
}
