/*
 * Draws random bytes and characters from the system's generator, and hashes and compares secrets
 * as raw bytes.
 */
#include "secrets.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace secrets {
namespace {

    QByteArray randomBytes(int count)
    {
        QByteArray bytes(count, Qt::Uninitialized);
        // The bound is exclusive, so this covers all byte values, 0 to 255.
        for (char& byte : bytes)
            byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
        return bytes;
    }

    // Picks each character independently, so repeats may occur; the alphabet must not be empty.
    QString randomText(int count, QStringView alphabet)
    {
        QString text;
        text.reserve(count);
        for (int index = 0; index < count; ++index)
            text.append(alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))]);
        return text;
    }

} // namespace

QByteArray newToken()
{
    // 32 bytes come out as 43 characters once the padding is dropped.
    return randomBytes(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QString newDigits(int count)
{
    return randomText(count, u"0123456789");
}

QString newCode(int count)
{
    return randomText(count, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

// Two digits per byte: a byteCount of 8 gives 16 characters.
QString newHexId(int byteCount)
{
    return QString::fromLatin1(randomBytes(byteCount).toHex());
}

QByteArray hash(QByteArrayView secret)
{
    return QCryptographicHash::hash(secret, QCryptographicHash::Sha256);
}

bool equal(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    // Gathers differing bits over the full length; it stays zero only if all bytes match.
    unsigned char difference = 0;
    for (qsizetype index = 0; index < a.size(); ++index)
        difference |= static_cast<unsigned char>(a[index] ^ b[index]);
    return difference == 0;
}

} // namespace secrets
