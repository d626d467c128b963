#pragma once

#include <QString>

// The link that shares a story: the public web address, "/promo/stories/", the language code, "/", the id; the code
// and the id are each one path segment, percent-encoded where needed, which the story link parser decodes back.
QString storyShareLink(const QString& publicWebAddress, const QString& langCode, const QString& storyId);
