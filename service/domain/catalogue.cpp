/*
 * Holds the fixed lists of languages, paid features and levels, with linear lookups over them. The
 * lists are function-local statics, built at first use, so references to their items stay valid
 * while the program runs.
 */
#include "catalogue.h"

#include <algorithm>

using namespace Qt::StringLiterals;

const QList<Language>& Catalogue::languages()
{
    // The order matters: the columns of titles.txt are matched to languages by position.
    static const QList<Language> offered { { u"en"_s, u"Английский"_s }, { u"es"_s, u"Испанский"_s } };
    return offered;
}

bool Catalogue::isLanguage(QStringView code)
{
    return std::ranges::any_of(languages(), [code](const Language& language) { return language.code == code; });
}

const QList<PaidFeature>& Catalogue::features()
{
    static const QList<PaidFeature> paid {
        { features::audio.toString(), u"Озвучка"_s, 1 },
        { features::correction.toString(), u"Проверка текста"_s, 3 },
        { features::dictionary.toString(), u"Словарь"_s, 2 },
        { features::wordLookup.toString(), u"Перевод слова"_s, 1 },
        { features::privateStories.toString(), u"Персональная история"_s, 10 },
    };
    return paid;
}

bool Catalogue::isFeature(QStringView wireName)
{
    return std::ranges::any_of(features(), [wireName](const PaidFeature& paid) { return paid.wireName == wireName; });
}

const PaidFeature& Catalogue::feature(QStringView wireName)
{
    const auto found
        = std::ranges::find_if(features(), [wireName](const PaidFeature& paid) { return paid.wireName == wireName; });
    // The name must be one that isFeature accepts. The assertion checks this in debug builds only,
    // so test outside input first.
    Q_ASSERT(found != features().end());
    return *found;
}

const QStringList& Catalogue::levelNames()
{
    static const QStringList names { u"A1"_s, u"A2"_s, u"B1"_s, u"B2"_s, u"C1"_s, u"C2"_s };
    return names;
}
