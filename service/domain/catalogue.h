#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct Language {
    QString code;
    QString name; // shown to the user, in Russian
};

struct PaidFeature {
    QString wireName;
    QString caption; // the label of its price, in Russian
    qint64 cost;
};

// Wire names of the paid features.
namespace features {
inline constexpr QStringView audio = u"audio";
inline constexpr QStringView correction = u"correction";
inline constexpr QStringView dictionary = u"dictionary";
inline constexpr QStringView wordLookup = u"word-lookup";
inline constexpr QStringView privateStories = u"private_stories";
} // namespace features

// What the service offers: its languages, and its paid features with their prices.
class Catalogue {
public:
    static const QList<Language>& languages();
    static bool isLanguage(QStringView code);
    static const QList<PaidFeature>& features();
    static bool isFeature(QStringView wireName);
    static const PaidFeature& feature(QStringView wireName);

    // "A1" … "C2" for the levels 0 … 5.
    static const QStringList& levelNames();
};
