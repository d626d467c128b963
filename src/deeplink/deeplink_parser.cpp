#include "deeplink_parser.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The path's segments as the URI standard splits them, each percent-decoded; an empty path has none.
QStringList pathSegments(const QUrl& uri)
{
    QString path = uri.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        return {};
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    QStringList segments = path.split(u'/');
    for (QString& segment : segments)
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    return segments;
}

// A value as one path segment: percent-encoded as UTF-8 except the unreserved characters, so it can add no segment,
// query or fragment. A value of only dots is encoded whole, for resolvers that take only a literal "." or ".." for
// this folder or the one above; those that decode "%2E" first (browsers, QUrl) still do, which leads at most to
// the stories' page.
QString pathSegment(const QString& value)
{
    if (!value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) { return c == u'.'; }))
        return u"%2E"_s.repeated(value.size());
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

std::optional<StoryDeeplink> parseStoryDeeplinkFromUri(const QUrl& uri)
{
    const QStringList segments = pathSegments(uri);
    const qsizetype stories = segments.indexOf(u"stories"_s);
    if (stories < 0 || segments.size() - stories < 3)
        return std::nullopt;
    const QString& langCode = segments[stories + 1];
    if (langCode != u"es" && langCode != u"en")
        return std::nullopt;
    return StoryDeeplink { langCode, segments[stories + 2] };
}

QString storyShareLink(const QString& publicWebAddress, const QString& langCode, const QString& storyId)
{
    return publicWebAddress + u"/promo/stories/"_s + pathSegment(langCode) + u'/' + pathSegment(storyId);
}
