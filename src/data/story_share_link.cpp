#include "story_share_link.h"

#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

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

QString storyShareLink(const QString& publicWebAddress, const QString& langCode, const QString& storyId)
{
    return publicWebAddress + u"/promo/stories/"_s + pathSegment(langCode) + u'/' + pathSegment(storyId);
}
