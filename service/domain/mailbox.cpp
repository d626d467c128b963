/*
 * Writes each log-in message as a UTF-8 text file named after the address, then logs it. A newer
 * message for an address replaces the older one, and a failure to write throws before the log line
 * is reached.
 */
#include "mailbox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLoggingCategory>
#include <QSaveFile>

#include <stdexcept>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(mailLog, "quillora.service.mail")

namespace {

constexpr qsizetype longestFileName = 255; // bytes, on the usual file systems

} // namespace

Mailbox::Mailbox(QString folder)
    : m_folder(std::move(folder))
{
}

QString Mailbox::fileNameFor(const QString& address)
{
    const QString name = address + u".txt"_s;
    // Measured in UTF-8 bytes because the limit counts bytes: a Cyrillic letter takes two.
    if (name.toUtf8().size() <= longestFileName)
        return name;
    const QByteArray hash = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(hash.toHex()) + u".txt"_s;
}

void Mailbox::sendLogInCode(const QString& address, const QString& code, int validSeconds) const
{
    // Whole minutes, rounded down: 90 seconds reads as 1.
    const QString message = u"Кому: %1\nТема: Код для входа в Quillora\n\nВаш код для входа: %2\n"
                            u"Код действует %3 мин.\n"_s.arg(address, code)
                                .arg(validSeconds / 60);
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error("cannot make the mailbox folder");
    const QString path = QDir(m_folder).filePath(fileNameFor(address));
    // QSaveFile puts the text under the final name only at commit, so a failed write leaves the
    // previous message intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(message.toUtf8()) < 0 || !file.commit())
        throw std::runtime_error("cannot write to the mailbox");
    qCInfo(mailLog).noquote() << "mail to" << address << "- log-in code" << code << "- saved in" << path;
}
