/*
 * A rejected URL does not reach the launcher: open stops before m_launch when canOpen is false,
 * and returns false.
 */
#include "url_opener.h"

#include "web_address.h"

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
    return isWebAddress(url);
}

bool UrlOpener::open(const QUrl& url) const
{
    return canOpen(url) && m_launch(url);
}
