#pragma once

#include <QUrl>

// A valid absolute http or https address with a host: the only kind the client fetches from or hands to the
// system's browser.
inline bool isWebAddress(const QUrl& url)
{
    // QUrl keeps the scheme in lower case.
    return url.isValid() && !url.isRelative() && (url.scheme() == u"http" || url.scheme() == u"https")
        && !url.host().isEmpty();
}

// The base of the links the client shares (scheme and host), a setting of the deployment.
struct PublicWebAddress {
    QString base;
};
