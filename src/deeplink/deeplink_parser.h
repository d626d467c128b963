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
