#pragma once

#include "data/models/coins.h"
#include "data/models/correction.h"
#include "data/models/dictionary.h"
#include "data/models/log_in_result.h"
#include "data/models/log_in_verification_result.h"
#include "data/models/looked_up_word.h"
#include "data/models/promo_code.h"
#include "data/models/reading_info.h"
#include "data/models/session_result.h"
#include "data/models/settings_response.h"
#include "data/models/story.h"
#include "data/models/translation_result.h"
#include "data/models/tts.h"
#include "data/service_answer.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSslConfiguration>

#include <chrono>

class SettingsDataSource;

struct ServiceRequest {
    QByteArray method;
    QByteArray target; // encoded path, with the query when there is one
    std::optional<QByteArray> body;
    bool isLongWork = false; // the service writes something first: a longer transfer timeout
};

// The only class that talks to the service: one operation per endpoint, all over one request frame.
// Failures: HttpExeption, ServerExeption, FormatError, TransportError (see service_errors.h), each naming its
// endpoint, and StoreError (platform/store_error.h) when the token cannot be read.
// A request that receives nothing for its transfer timeout, or has no whole answer by its deadline (an answer that
// trickles), ends as a TransportError; an answer larger than the limit, as a FormatError; redirects are never followed
// (the service uses none, and the token must not travel to another origin).
class RemoteDataSource {
public:
    static constexpr std::chrono::milliseconds defaultTransferTimeout = std::chrono::seconds(30);
    static constexpr int longWorkTimeoutFactor = 4; // story and title generation
    static constexpr int deadlineFactor = 4; // a request's whole time, in transfer timeouts
    // Larger answers are refused unread (100 000 users are some 18 MB).
    static constexpr qint64 defaultMaxAnswerBytes = 64 * 1024 * 1024;

    // serviceHost: host name, optionally with ":port"; tls: the trust settings every request uses.
    RemoteDataSource(QString serviceHost, SettingsDataSource& settings,
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration(),
        std::chrono::milliseconds transferTimeout = defaultTransferTimeout,
        qint64 maxAnswerBytes = defaultMaxAnswerBytes);

    QCoro::Task<SessionResult> startSession();

    QCoro::Task<QList<Story>> getStories(QString lang);
    QCoro::Task<> deleteStory(QString lang, QString id);
    QCoro::Task<bool> isCreatePrivateInProgress();
    QCoro::Task<Story> createPrivateStory(QString lang, qint64 level);
    QCoro::Task<Story> createPublicStory(QString lang, qint64 level);

    QCoro::Task<QList<LookedUpWord>> getWords(QString lang, QString storyId);
    QCoro::Task<> markAsRead(QString lang, QString id);
    QCoro::Task<> markAsUnRead(QString lang, QString id);
    QCoro::Task<> deleteWord(QString lang, QString word);
    QCoro::Task<> addWord(QString lang, Dictionary entry);

    QCoro::Task<TranslationResult> translate(QString lang, QString word, QString sentence, QString storyId);
    QCoro::Task<TtsResult> synthesize(QString lang, QString text);
    QCoro::Task<CorrectionResult> correct(QString text, QString langCode);
    QCoro::Task<QList<Dictionary>> lookUpInDictionary(QString word, QString langCode);

    QCoro::Task<LogInResult> sendVerificationCode(QString email);
    // Stores the token received (also an empty one) when the envelope says 200.
    QCoro::Task<LogInVerificationResult> verifyCode(QString code, QString sessionId);
    QCoro::Task<ReadingInfo> getReadingInfo(QString lang);

    QCoro::Task<Coins> getCoins();
    QCoro::Task<Coins> addCoins(QString code);
    QCoro::Task<QList<PromoCode>> getPromoCodes();
    QCoro::Task<QList<PromoCode>> generatePromoCode(qint64 numberOfCoins);

    QCoro::Task<QList<QJsonObject>> getAllUsers();
    QCoro::Task<QStringList> getTitles();
    QCoro::Task<QStringList> recreateTitles();
    QCoro::Task<SettingsResponse> getSettings();
    QCoro::Task<SettingsResponse> saveSettings(QString model, QStringList features);

    // Its network access and trust settings, for fetches from the addresses the service hands out (audio).
    QNetworkAccessManager& network() { return m_network; }
    const QSslConfiguration& tls() const { return m_tls; }
    // The request-timeout setting, for those fetches too.
    std::chrono::milliseconds transferTimeout() const { return m_transferTimeout; }

private:
    QCoro::Task<ServiceAnswer> send(ServiceRequest request);

    QString m_host;
    SettingsDataSource& m_settings;
    QSslConfiguration m_tls;
    std::chrono::milliseconds m_transferTimeout;
    qint64 m_maxAnswerBytes;
    QNetworkAccessManager m_network;
    // The last answer to the words of all stories (no story given), with its reading.
    struct WordsReading {
        QByteArray body;
        QList<LookedUpWord> words;
    };
    WordsReading m_lastWords;
};
