#include "speech_synthesizer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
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

QString fileNameOf(const QString& lang, const QString& text)
{
    const QByteArray key = QCryptographicHash::hash((lang + u'\n' + text).toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(key.toHex()) + u".wav"_s;
}

} // namespace

SpeechSynthesizer::SpeechSynthesizer(QString folder, QObject* parent)
    : QObject(parent)
    , m_folder(std::move(folder))
{
}

SpeechSynthesizer::~SpeechSynthesizer()
{
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished();
    }
}

void SpeechSynthesizer::synthesize(const QString& lang, const QString& text, Done done)
{
    const QString fileName = fileNameOf(lang, text);
    const QString path = QDir(m_folder).filePath(fileName);
    const auto finish = [this, done](const QString& madeFile) {
        QMetaObject::invokeMethod(
            this, [done, madeFile] { done(madeFile); }, Qt::QueuedConnection);
    };
    if (QFile::exists(path)) {
        finish(fileName);
        return;
    }

    auto* process = new QProcess(this);
    // espeak-ng writes here; the file goes when the process does, unless renamed to its name by then.
    auto* partial = new QTemporaryFile(QDir(m_folder).filePath(u"XXXXXX.part"_s), process);
    if (!QDir().mkpath(m_folder) || !partial->open()) {
        qCWarning(speechLog) << "cannot make a file in" << m_folder;
        process->deleteLater();
        finish(QString());
        return;
    }
    partial->close();
    connect(process, &QProcess::finished, this,
        [process, partial, path, fileName, finish](int exitCode, QProcess::ExitStatus status) {
            process->deleteLater();
            const bool spoke = status == QProcess::NormalExit && exitCode == 0
                && QFileInfo(partial->fileName()).size() > wavHeaderSize;
            if (!spoke)
                qCWarning(speechLog) << "espeak-ng failed:" << process->readAllStandardError().trimmed();
            // A file of that name made meanwhile holds the same speech.
            const bool kept = spoke && (QFile::rename(partial->fileName(), path) || QFile::exists(path));
            finish(kept ? fileName : QString());
        });
    connect(process, &QProcess::errorOccurred, this, [process, finish](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // finished follows
        qCWarning(speechLog) << "cannot run espeak-ng:" << process->errorString();
        process->deleteLater();
        finish(QString());
    });
    QTimer::singleShot(longestSynthesis, process, &QProcess::kill);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(u"espeak-ng"_s, { u"-v"_s, lang, u"-b"_s, u"1"_s, u"--stdin"_s, u"-w"_s, partial->fileName() });
    process->write(text.toUtf8());
    process->closeWriteChannel();
}

QString SpeechSynthesizer::pathOf(const QString& fileName) const
{
    static const QRegularExpression audioName(u"\\A[0-9a-f]{40}\\.wav\\z"_s);
    const QString path = QDir(m_folder).filePath(fileName);
    return audioName.match(fileName).hasMatch() && QFile::exists(path) ? path : QString();
}
