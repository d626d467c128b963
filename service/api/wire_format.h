/*
 * Declares stateless converters from store records and tool results to reply JSON. Each takes its
 * input by const reference or value and builds a new object, so callers may reuse their records
 * afterwards.
 */
#pragma once

#include "domain/language_tools.h"
#include "storage/coin_store.h"
#include "storage/promo_code_store.h"
#include "storage/story_store.h"
#include "storage/word_store.h"

#include <QJsonArray>
#include <QJsonObject>

// A forward declaration is enough, as the class is only passed by reference here.
class PublicAddress;

// The service's records as the client reads them.
class WireFormat {
public:
    static QJsonObject story(const StoryRecord& story, bool isRead, const PublicAddress& address);
    static QJsonObject lookedUpWord(const CollectedWord& word);
    static QJsonObject translation(const WordTranslation& translation);
    static QJsonObject correction(const TextCorrection& correction);
    static QJsonObject dictionaryEntry(const DictionaryEntry& entry);
    static QJsonObject promoCode(const PromoCodeRecord& code);
    static QJsonObject coinAcquisition(const CoinAcquisition& acquisition);
    static QJsonObject coins(qint64 balance);
    // ISO 8601 in UTC with milliseconds, e.g. "2024-05-01T09:30:00.000Z".
    static QString dateTime(const QDateTime& moment);
};
