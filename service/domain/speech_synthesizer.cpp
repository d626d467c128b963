#include "speech_synthesizer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 sampleRate = 16000;
constexpr quint32 millisecondsPerCharacter = 60;
constexpr quint32 shortestMilliseconds = 500;
constexpr quint32 longestMilliseconds = 10000;

template <typename Number> void appendLittleEndian(QByteArray& bytes, Number value)
{
    const Number little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// A mono 16-bit PCM WAV file of silence.
QByteArray silentWav(quint32 milliseconds)
{
    const quint32 dataSize = sampleRate * milliseconds / 1000 * 2;
    QByteArray wav;
    wav.append("RIFF");
    appendLittleEndian<quint32>(wav, 36 + dataSize);
    wav.append("WAVEfmt ");
    appendLittleEndian<quint32>(wav, 16); // format chunk size
    appendLittleEndian<quint16>(wav, 1); // PCM
    appendLittleEndian<quint16>(wav, 1); // mono
    appendLittleEndian<quint32>(wav, sampleRate);
    appendLittleEndian<quint32>(wav, sampleRate * 2); // bytes per second
    appendLittleEndian<quint16>(wav, 2); // bytes per frame
    appendLittleEndian<quint16>(wav, 16); // bits per sample
    wav.append("data");
    appendLittleEndian<quint32>(wav, dataSize);
    wav.append(QByteArray(dataSize, '\0'));
    return wav;
}

} // namespace

SpeechSynthesizer::SpeechSynthesizer(QString folder)
    : m_folder(std::move(folder))
{
}

QString SpeechSynthesizer::synthesize(const QString& lang, const QString& text) const
{
    const QByteArray key = QCryptographicHash::hash((lang + u'\n' + text).toUtf8(), QCryptographicHash::Sha1);
    const QString fileName = QString::fromLatin1(key.toHex()) + u".wav"_s;
    const QString path = QDir(m_folder).filePath(fileName);
    if (QFile::exists(path))
        return fileName;
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error("cannot make the audio folder");
    const auto milliseconds = quint32(
        std::clamp<qint64>(text.size() * millisecondsPerCharacter, shortestMilliseconds, longestMilliseconds));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(silentWav(milliseconds)) < 0 || !file.commit())
        throw std::runtime_error("cannot write an audio file");
    return fileName;
}

QString SpeechSynthesizer::pathOf(const QString& fileName) const
{
    static const QRegularExpression audioName(u"\\A[0-9a-f]{40}\\.wav\\z"_s);
    const QString path = QDir(m_folder).filePath(fileName);
    return audioName.match(fileName).hasMatch() && QFile::exists(path) ? path : QString();
}
