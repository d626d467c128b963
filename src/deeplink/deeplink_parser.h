#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// A story a link points to.
struct StoryDeeplink {
    QString langCode; // "en" or "es"
    QString storyId;

    friend bool operator==(const StoryDeeplink&, const StoryDeeplink&) = default;
};

// The story of a link whose path holds "stories", a language code ("en" or "es") and a story id; the scheme, the
// host, later segments, the query and the fragment do not matter. None for any other link.
std::optional<StoryDeeplink> parseStoryDeeplinkFromUri(const QUrl& uri);

// The link that shares a story: the public web address, "/promo/stories/", the language code, "/", the id; the code
// and the id are each one path segment, percent-encoded where needed, which the parser decodes back.
QString storyShareLink(const QString& publicWebAddress, const QString& langCode, const QString& storyId);
