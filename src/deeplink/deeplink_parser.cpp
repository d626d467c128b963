#include "deeplink_parser.h"

#include <QStringList>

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
