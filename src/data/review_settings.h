#pragma once

#include <QString>

// The review's settings from the client's settings file (group "review").
struct ReviewSettings {
    static constexpr int defaultNewWordsPerDay = 20;

    int newWordsPerDay = defaultNewWordsPerDay; // key "newWordsPerDay": a whole number from 0

    // A value that is missing keeps its default; one that is not a whole number from 0 too, and is logged.
    static ReviewSettings fromFile(const QString& settingsFile);
};
