#pragma once

#include <QJsonObject>

// Reading statistics of the user in one language.
struct ReadingInfo {
    qint64 readStoriesCount = 0;
    qint64 newWordsFound = 0;

    static ReadingInfo fromJson(const QJsonObject& json);
};
