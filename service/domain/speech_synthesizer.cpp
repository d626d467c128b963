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
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished();
    }
}

QString SpeechSynthesizer::fileNameOf(const QString& lang, const QString& text) const
{
    const QByteArray mac
        = QMessageAuthenticationCode::hash((lang + u'\n' + text).toUtf8(), m_nameKey, QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toHex()) + u".wav"_s;
}

SpeechSynthesizer::Start SpeechSynthesizer::synthesize(
    const QString& lang, const QString& text, qint64 userId, Done done)
{
    const QString fileName = fileNameOf(lang, text);
    const auto finishLater = [this, done](const Speech& speech) {
        QMetaObject::invokeMethod(
            this, [done, speech] { done(speech); }, Qt::QueuedConnection);
    };
    if (QFile::exists(QDir(m_folder).filePath(fileName))) {
        finishLater({ fileName, QString() });
        return Start::Started;
    }
    if (m_runningPerUser.value(userId) >= mostRunningPerUser)
        return Start::UserBusy;
    if (m_running >= mostRunning)
        return Start::AllBusy;

    auto* process = new QProcess(this);
    // espeak-ng writes here; the file goes when the process does, unless renamed to its name by then.
    auto* partial = new QTemporaryFile(QDir(m_folder).filePath(u"XXXXXX.part"_s), process);
    if (!QDir().mkpath(m_folder) || !partial->open()) {
        qCWarning(speechLog) << "cannot make a file in" << m_folder;
        process->deleteLater();
        finishLater({});
        return Start::Started;
    }
    partial->close();
    ++m_running;
    ++m_runningPerUser[userId];
    connect(process, &QProcess::finished, this,
        [this, process, partial, fileName, userId, done](int exitCode, QProcess::ExitStatus status) {
            process->deleteLater();
            finished(userId);
            const bool spoke = status == QProcess::NormalExit && exitCode == 0
                && QFileInfo(partial->fileName()).size() > wavHeaderSize;
            if (!spoke)
                qCWarning(speechLog) << "espeak-ng failed:" << process->readAllStandardError().trimmed();
            // Called here, while the partial file is still there to keep.
            done(spoke ? Speech { fileName, partial->fileName() } : Speech {});
        });
    connect(process, &QProcess::errorOccurred, this, [this, process, userId, finishLater](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // finished follows
        qCWarning(speechLog) << "cannot run espeak-ng:" << process->errorString();
        process->deleteLater();
        finished(userId);
        finishLater({});
    });
    QTimer::singleShot(longestSynthesis, process, &QProcess::kill);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(u"espeak-ng"_s, { u"-v"_s, lang, u"-b"_s, u"1"_s, u"--stdin"_s, u"-w"_s, partial->fileName() });
    process->write(text.toUtf8());
    process->closeWriteChannel();
    return Start::Started;
}

void SpeechSynthesizer::finished(qint64 userId)
{
    --m_running;
    if (--m_runningPerUser[userId] == 0)
        m_runningPerUser.remove(userId);
}

bool SpeechSynthesizer::keep(const Speech& speech) const
{
    if (speech.fileName.isEmpty())
        return false;
    const QString path = QDir(m_folder).filePath(speech.fileName);
    // A file of that name made meanwhile holds the same speech.
    return (!speech.madeFile.isEmpty() && QFile::rename(speech.madeFile, path)) || QFile::exists(path);
}

QString SpeechSynthesizer::pathOf(const QString& fileName) const
{
    static const QRegularExpression audioName(u"\\A[0-9a-f]{64}\\.wav\\z"_s);
    const QString path = QDir(m_folder).filePath(fileName);
    return audioName.match(fileName).hasMatch() && QFile::exists(path) ? path : QString();
}
