/*
 * Builds absolute HTTPS links on localhost from the stored port. The port is 0 until setPort is
 * called, so links are usable only after that.
 */
#include "public_address.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

QString segment(const QString& value)
{
    // A slash is encoded too: "a/b" becomes "a%2Fb" and stays one path segment.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString PublicAddress::origin() const
{
    return u"https://localhost:%1"_s.arg(m_port);
}

QString PublicAddress::coverUrl(const QString& storyId) const
{
    return origin() + u"/covers/"_s + segment(storyId + u".png"_s);
}

QString PublicAddress::avatarUrl(const QString& avatarName) const
{
    return origin() + u"/avatars/"_s + segment(avatarName + u".png"_s);
}

QString PublicAddress::audioUrl(const QString& fileName) const
{
    return origin() + u"/audio/"_s + segment(fileName);
}
