#pragma once

#include <QUrl>

#include <functional>

// Opens web addresses in the system's default handler, outside this application; http and https only.
class UrlOpener {
public:
    // Hands the address to the system; false when it could not.
    using Launch = std::function<bool(const QUrl&)>;

    UrlOpener(); // through QDesktopServices
    explicit UrlOpener(Launch launch);

    // A valid absolute http or https address with a host.
    static bool canOpen(const QUrl& url);
    // Launches the address only when canOpen; true when it was launched.
    bool open(const QUrl& url) const;

private:
    Launch m_launch;
};
