#pragma once

#include <QByteArray>
#include <QString>

// Random secrets and their safe handling: tokens and codes are kept only as hashes and compared in constant time.
namespace secrets {

// 32 random bytes, base64url without padding.
QByteArray newToken();
// A text of count random decimal digits.
QString newDigits(int count);
// A text of count random characters from A–Z and 0–9.
QString newCode(int count);
// count random bytes, hexadecimal.
QString newHexId(int byteCount);

QByteArray hash(QByteArrayView secret);
// Compares without stopping at the first difference, so the time taken tells nothing about the contents.
bool equal(QByteArrayView a, QByteArrayView b);

} // namespace secrets
