#include "url_opener.h"

#include <QDesktopServices>

UrlOpener::UrlOpener()
    : UrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
}

UrlOpener::UrlOpener(Launch launch)
    : m_launch(std::move(launch))
{
}

bool UrlOpener::canOpen(const QUrl& url)
{
    // QUrl keeps the scheme in lower case.
    return url.isValid() && !url.isRelative() && (url.scheme() == u"http" || url.scheme() == u"https")
        && !url.host().isEmpty();
}

bool UrlOpener::open(const QUrl& url) const
{
    return canOpen(url) && m_launch(url);
}
