/*
 * Carries out the service's operations as coroutines over HTTPS. An operation builds a
 * ServiceRequest with the small helpers, waits for send, and hands the ServiceAnswer on to be
 * turned into a typed result or an exception. send adds the token and the headers, bounds the
 * request in time and size, and throws when no whole HTTP answer came; judging the HTTP status is
 * left to the operation. verifyCode saves the token that send reads for later requests, and
 * getWords keeps its last reading of all stories' words between calls.
 */
#include "remote_data_source.h"

#include "base/off_thread.h"
#include "data/json_writer.h"
#include "data/models/result_readers.h"
#include "data/service_address.h"
#include "data/service_errors.h"
#include "data/settings_data_source.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A null query means no query, so no '?' is added. The query must come already encoded, as send
// takes the target as it stands.
ServiceRequest get(const ServicePath& path, const QByteArray& query = {})
{
    return { "GET", query.isNull() ? path.encoded() : path.encoded() + '?' + query, std::nullopt };
}

ServiceRequest post(const ServicePath& path, const JsonObjectWriter& body)
{
    return { "POST", path.encoded(), body.toJson() };
}

// Having no body also changes the Content-Type that send sets: it then names no charset.
ServiceRequest postWithoutBody(const ServicePath& path)
{
    return { "POST", path.encoded(), std::nullopt };
}

// Marks a request whose answer may start late. With the default of 30 s, send then allows 120 s of
// silence and 480 s in all, instead of 30 s and 120 s.
ServiceRequest longWork(ServiceRequest request)
{
    request.isLongWork = true;
    return request;
}

ServiceRequest put(const ServicePath& path)
{
    return { "PUT", path.encoded(), std::nullopt };
}

ServiceRequest remove(const ServicePath& path)
{
    return { "DELETE", path.encoded(), std::nullopt };
}

ServicePath storiesPath(const QString& lang)
{
    return ServicePath(u"/api/stories").parameter(lang);
}

ServicePath storyPath(const QString& lang, const QString& id)
{
    return storiesPath(lang).parameter(id);
}

// Tells a failed exchange from an answer with an error status. A refused connection is a transport
// failure; a 404 or a 500 is not, so its answer still reaches the operation with status and body.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    // Connection, proxy and protocol failures; the content and server ranges only mirror an HTTP status.
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        || (error >= QNetworkReply::ProtocolUnknownError && error < QNetworkReply::InternalServerError);
}

QByteArray headerValue(const QString& text)
{
    QByteArray value = text.toUtf8();
    // A null value would drop the header; a logged-out user sends it empty.
    return value.isNull() ? QByteArray("") : value;
}

// Why a request was ended before its answer was whole.
enum class Cut { None, PastDeadline, TooLarge };

// Lets unique_ptr own a reply without deleting it on the spot: the frame may end while the reply
// is still emitting its signal, so the deletion is left to the event loop.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

using answers::envelopeResult;
using answers::requireHttpOk;
using wire::recordResult;
using wire::recordsResult;
using wire::textsResult;

// The settings are held by reference and must outlive this object and its running requests.
RemoteDataSource::RemoteDataSource(QString serviceHost, SettingsDataSource& settings, QSslConfiguration tls,
    std::chrono::milliseconds transferTimeout, qint64 maxAnswerBytes)
    : m_host(std::move(serviceHost))
    , m_settings(settings)
    , m_tls(std::move(tls))
    , m_transferTimeout(transferTimeout)
    , m_maxAnswerBytes(maxAnswerBytes)
{
    // Also for the fetches of the addresses the service hands out.
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // The default for requests that set no timeout of their own; send sets one on each of its
    // requests.
    m_network.setTransferTimeout(int(m_transferTimeout.count()));
}

// Takes the request by value, so that it lives in the coroutine's frame across the waits. Returns
// an answer for any HTTP status, also an error or a redirect, and throws only when the exchange
// itself failed, was cut off, or the token could not be read.
QCoro::Task<ServiceAnswer> RemoteDataSource::send(ServiceRequest request)
{
    // Asked for before each request, so a token saved by verifyCode goes out with the next one. A
    // failure here ends the operation before anything is sent.
    const QString token = co_await m_settings.getAuthToken();

    // The target is already percent-encoded; encoding it again would turn a "%20" into "%2520".
    // Strict mode makes a malformed target an invalid URL instead of repairing it.
    QNetworkRequest networkRequest(QUrl::fromEncoded("https://" + m_host.toUtf8() + request.target, QUrl::StrictMode));
    networkRequest.setRawHeader("Content-Type", request.body ? "application/json; charset=utf-8" : "application/json");
    networkRequest.setRawHeader("Accept", "application/json");
    networkRequest.setRawHeader("Access-Control-Allow-Origin", "*");
    networkRequest.setRawHeader("auth_key", headerValue(token));
    networkRequest.setRawHeader("platform", "macos");
    networkRequest.setSslConfiguration(m_tls);
    const std::chrono::milliseconds transferTimeout
        = m_transferTimeout * (request.isLongWork ? longWorkTimeoutFactor : 1);
    networkRequest.setTransferTimeout(int(transferTimeout.count()));

    // A missing body is sent as an empty one by PUT and POST; GET and DELETE do not use it.
    const QByteArray body = request.body.value_or(QByteArray());
    QNetworkReply* started = nullptr;
    // The last branch takes every method not named before it, so a new method needs a branch of
    // its own or it goes out as POST.
    if (request.method == "GET")
        started = m_network.get(networkRequest);
    else if (request.method == "DELETE")
        started = m_network.deleteResource(networkRequest);
    else if (request.method == "PUT")
        started = m_network.put(networkRequest, body);
    else
        started = m_network.post(networkRequest, body);
    // Releases the reply on every way out of this frame, the throws below included.
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(started);

    // The transfer timeout counts silence only: an answer that trickles ends at the request's deadline. An answer
    // too large to hold is cut off as soon as it shows. The reply's handlers may outlive this frame, so the reason
    // is shared.
    const auto cut = std::make_shared<Cut>(Cut::None);
    // Holds the bare reply pointer. That is sound because the timer and the connection below use
    // the reply as their context object and so end with it.
    const auto cutOff = [reply = reply.get(), cut](Cut why) {
        *cut = why;
        // The reason must be set before this call: abort() emits finished(), which can resume the
        // waiting coroutine, and the code after the wait reads the reason.
        reply->abort();
    };
    // Counts from the start of the request, however much data arrives: 4 × 30 s = 120 s by
    // default.
    QTimer::singleShot(transferTimeout * deadlineFactor, reply.get(), [cutOff] { cutOff(Cut::PastDeadline); });
    // The total is the announced size, or -1 when unknown. Taking the larger value refuses an
    // answer announced as too large at the first progress report, and an unannounced one once the
    // received bytes pass the limit. An answer of exactly the limit is accepted.
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
        [cutOff, limit = m_maxAnswerBytes](qint64 received, qint64 total) {
            if (std::max(received, total) > limit)
                cutOff(Cut::TooLarge);
        });

    // Resumes when the reply has finished, whether by success, failure or one of the aborts above.
    co_await reply.get();

    // Errors name the path alone: "/api/x?storyId=7" is reported as "/api/x".
    const qsizetype query = request.target.indexOf('?');
    const QString endpoint = QString::fromUtf8(query < 0 ? request.target : request.target.first(query));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Takes and returns the error by its own type, so the throw keeps that type for the callers'
    // catch clauses.
    const auto naming = [&endpoint](auto error) {
        error.setEndpoint(endpoint);
        return error;
    };
    // The cut reasons come before the general test: abort() leaves a cancellation error on the
    // reply, which would otherwise be thrown as a plain transport failure and hide the deadline or
    // the size.
    if (*cut == Cut::PastDeadline) {
        throw naming(TransportError(QNetworkReply::TimeoutError,
            u"no whole answer within %1 ms"_s.arg((transferTimeout * deadlineFactor).count())));
    }
    if (*cut == Cut::TooLarge)
        throw naming(FormatError(u"answer larger than %1 bytes"_s.arg(m_maxAnswerBytes)));
    // No status means that no HTTP answer arrived. The second test also catches a connection that
    // broke after the status had come, when the body may be incomplete.
    if (!status.isValid() || isTransportFailure(reply->error()))
        throw naming(TransportError(reply->error(), reply->errorString()));
    co_return ServiceAnswer { endpoint, status.toInt(), reply->rawHeader("Content-Type"), reply->readAll() };
}

QCoro::Task<SessionResult> RemoteDataSource::startSession()
{
    const ServiceAnswer answer = co_await send(get(ServicePath(u"/api/auth/session")));
    co_return envelopeResult<SessionResult>(answer, recordResult<SessionResult>);
}

QCoro::Task<QList<Story>> RemoteDataSource::getStories(QString lang)
{
    const ServiceAnswer answer = co_await send(get(storiesPath(lang)));
    co_return envelopeResult<QList<Story>>(answer, recordsResult<Story>);
}

// Only the HTTP status decides; the body of the answer is not read. The same holds for the other
// operations that return nothing.
QCoro::Task<> RemoteDataSource::deleteStory(QString lang, QString id)
{
    requireHttpOk(co_await send(remove(storyPath(lang, id))));
}

// Does not pass on a failed check: the caller sees true both for a running creation and for a
// failure, and only the log tells them apart.
QCoro::Task<bool> RemoteDataSource::isCreatePrivateInProgress()
{
    // Every failure counts as a creation in progress.
    try {
        const ServiceAnswer answer = co_await send(get(ServicePath(u"/api/stories/createPrivate/inProgress")));
        requireHttpOk(answer);
        // This answer is read from its top-level object, without the result envelope most
        // operations unwrap.
        co_return answers::read(answer, [&] { return wire::inProgressAnswer(answers::object(answer)); });
    } catch (const std::exception& error) {
        logFailure("checking the personal story in progress (counted as in progress)", error);
        co_return true;
    }
}

// Sent as long work, since the answer carries the finished story and the service has to write it
// first.
QCoro::Task<Story> RemoteDataSource::createPrivateStory(QString lang, qint64 level)
{
    const auto body = JsonObjectWriter().add(u"level", level).add(u"langCode", lang);
    const ServiceAnswer answer = co_await send(longWork(post(ServicePath(u"/api/stories/createPrivate"), body)));
    co_return envelopeResult<Story>(answer, recordResult<Story>);
}

QCoro::Task<Story> RemoteDataSource::createPublicStory(QString lang, qint64 level)
{
    const auto body = JsonObjectWriter().add(u"level", level).add(u"langCode", lang);
    const ServiceAnswer answer = co_await send(longWork(post(ServicePath(u"/api/stories/createPublic"), body)));
    co_return envelopeResult<Story>(answer, recordResult<Story>);
}

// An HTTP status other than 200 gives an empty list and a log entry, but transport and format
// errors still throw. The null test on the remembered body matters before the first reading: a
// null byte array equals an empty one, so an empty answer would otherwise pass as already read.
// The worker gets its own copy of the answer.
QCoro::Task<QList<LookedUpWord>> RemoteDataSource::getWords(QString lang, QString storyId)
{
    const ServiceAnswer answer
        = co_await send(get(storiesPath(lang).literal(u"words"), "storyId=" + formEncoded(storyId)));
    if (answer.status != 200) {
        logFailure("fetching the words (answered as none)", answers::httpError(answer));
        co_return QList<LookedUpWord>();
    }
    // The words list and then its review fetch the same words: the same answer again is not read again.
    if (!m_lastWords.body.isNull() && answer.body == m_lastWords.body)
        co_return QList<LookedUpWord>(m_lastWords.words);
    // Thousands of words take longer than a frame to read: read on a worker, so the window keeps drawing.
    QList<LookedUpWord> words = co_await offThread(
        [answer] { return envelopeResult<QList<LookedUpWord>>(answer, recordsResult<LookedUpWord>); });
    // Only the words of all stories are remembered, so a look at one story does not push them out.
    // If the reading throws, this is not reached and the former reading stays.
    if (storyId.isEmpty())
        m_lastWords = { answer.body, words };
    co_return words;
}

// Changes the mark on the service only; a Story the caller holds stays as it is, and Story::read
// gives the copy with the new mark.
QCoro::Task<> RemoteDataSource::markAsRead(QString lang, QString id)
{
    requireHttpOk(co_await send(put(storyPath(lang, id).literal(u"read"))));
}

QCoro::Task<> RemoteDataSource::markAsUnRead(QString lang, QString id)
{
    requireHttpOk(co_await send(put(storyPath(lang, id).literal(u"unread"))));
}

// The remembered words need no clearing, here or in addWord: getWords compares whole bodies, so a
// changed list is read anew.
QCoro::Task<> RemoteDataSource::deleteWord(QString lang, QString word)
{
    requireHttpOk(co_await send(remove(storiesPath(lang).literal(u"words").parameter(word))));
}

QCoro::Task<> RemoteDataSource::addWord(QString lang, Dictionary entry)
{
    requireHttpOk(co_await send(post(storiesPath(lang).literal(u"words/add"), entry.toJson())));
}

QCoro::Task<TranslationResult> RemoteDataSource::translate(
    QString lang, QString word, QString sentence, QString storyId)
{
    const auto body = JsonObjectWriter()
                          .add(u"word", word)
                          .add(u"langCode", lang)
                          .add(u"sentence", sentence)
                          .add(u"storyId", storyId);
    const ServiceAnswer answer = co_await send(post(ServicePath(u"/api/translate/word"), body));
    co_return envelopeResult<TranslationResult>(answer, recordResult<TranslationResult>);
}

QCoro::Task<TtsResult> RemoteDataSource::synthesize(QString lang, QString text)
{
    const auto body = JsonObjectWriter().add(u"lang", lang).add(u"text", text);
    const ServiceAnswer answer = co_await send(post(ServicePath(u"/api/tts/synthesize"), body));
    co_return envelopeResult<TtsResult>(answer, recordResult<TtsResult>);
}

QCoro::Task<CorrectionResult> RemoteDataSource::correct(QString text, QString langCode)
{
    const auto body = JsonObjectWriter().add(u"text", text).add(u"langCode", langCode);
    const ServiceAnswer answer = co_await send(post(ServicePath(u"/api/translate/correct"), body));
    co_return envelopeResult<CorrectionResult>(answer, recordResult<CorrectionResult>);
}

QCoro::Task<QList<Dictionary>> RemoteDataSource::lookUpInDictionary(QString word, QString langCode)
{
    const auto body = JsonObjectWriter().add(u"word", word).add(u"langCode", langCode);
    const ServiceAnswer answer = co_await send(post(ServicePath(u"/api/translate/dictionary"), body));
    co_return envelopeResult<QList<Dictionary>>(answer, recordsResult<Dictionary>);
}

QCoro::Task<LogInResult> RemoteDataSource::sendVerificationCode(QString email)
{
    const ServiceAnswer answer
        = co_await send(post(ServicePath(u"/api/auth/logIn"), JsonObjectWriter().add(u"email", email)));
    co_return envelopeResult<LogInResult>(answer, recordResult<LogInResult>);
}

// Reads the envelope itself instead of using envelopeResult, and saves the token only after both
// the HTTP status and the envelope's own status have passed.
QCoro::Task<LogInVerificationResult> RemoteDataSource::verifyCode(QString code, QString sessionId)
{
    const auto body = JsonObjectWriter().add(u"code", code).add(u"sessionId", sessionId);
    const ServiceAnswer answer = co_await send(post(ServicePath(u"/api/auth/verify"), body));
    requireHttpOk(answer);
    const auto envelope = answers::read(answer, [&] {
        auto read = ServerResult<LogInVerificationResult>::fromJson(
            answers::object(answer), recordResult<LogInVerificationResult>);
        // An answer can arrive with HTTP 200 and still carry another status inside. A 200 without
        // a result is refused too, so the result can be dereferenced below. Without an error text
        // the exception carries an empty one.
        if (read.statusCode != 200 || !read.result)
            throw ServerExeption(read.error.value_or(QString()), read.statusCode);
        return read;
    });
    // Waited for, so a restart right after a log-in already finds the new token.
    co_await m_settings.saveAuthToken(envelope.result->authKey);
    // Reached only once the token is saved; if saving throws, the caller gets that failure instead
    // of the result.
    co_return *envelope.result;
}

QCoro::Task<ReadingInfo> RemoteDataSource::getReadingInfo(QString lang)
{
    const ServiceAnswer answer = co_await send(get(storiesPath(lang).literal(u"readingInfo")));
    co_return envelopeResult<ReadingInfo>(answer, recordResult<ReadingInfo>);
}

QCoro::Task<Coins> RemoteDataSource::getCoins()
{
    const ServiceAnswer answer = co_await send(get(ServicePath(u"/api/auth/coins")));
    co_return envelopeResult<Coins>(answer, recordResult<Coins>);
}

// Uses the same path as getCoins, but as a POST that carries the code; the answer is read as Coins
// in both.
QCoro::Task<Coins> RemoteDataSource::addCoins(QString code)
{
    const ServiceAnswer answer
        = co_await send(post(ServicePath(u"/api/auth/coins"), JsonObjectWriter().add(u"code", code)));
    co_return envelopeResult<Coins>(answer, recordResult<Coins>);
}

QCoro::Task<QList<PromoCode>> RemoteDataSource::getPromoCodes()
{
    const ServiceAnswer answer = co_await send(get(ServicePath(u"/api/auth/coins/promo")));
    co_return envelopeResult<QList<PromoCode>>(answer, recordsResult<PromoCode>);
}

// Shares its path and its list reader with getPromoCodes, so a malformed code in the answer is
// treated alike in both.
QCoro::Task<QList<PromoCode>> RemoteDataSource::generatePromoCode(qint64 numberOfCoins)
{
    const auto body = JsonObjectWriter().add(u"numberOfCoins", numberOfCoins);
    const ServiceAnswer answer = co_await send(post(ServicePath(u"/api/auth/coins/promo"), body));
    co_return envelopeResult<QList<PromoCode>>(answer, recordsResult<PromoCode>);
}

// Read from the whole JSON document, not from an envelope, and the users stay raw JSON objects, so
// callers must check the fields they use.
QCoro::Task<QList<QJsonObject>> RemoteDataSource::getAllUsers()
{
    const ServiceAnswer answer = co_await send(get(ServicePath(u"/api/analytics/all-users")));
    requireHttpOk(answer);
    co_return answers::read(answer, [&] { return wire::allUsersAnswer(answers::document(answer)); });
}

QCoro::Task<QStringList> RemoteDataSource::getTitles()
{
    const ServiceAnswer answer = co_await send(get(ServicePath(u"/api/settings/titles")));
    co_return envelopeResult<QStringList>(answer, textsResult);
}

// Long work like the story creation: the titles are generated before the answer comes, and they
// are read just as in getTitles.
QCoro::Task<QStringList> RemoteDataSource::recreateTitles()
{
    const ServiceAnswer answer
        = co_await send(longWork(postWithoutBody(ServicePath(u"/api/settings/titles/recreate"))));
    co_return envelopeResult<QStringList>(answer, textsResult);
}

QCoro::Task<SettingsResponse> RemoteDataSource::getSettings()
{
    const ServiceAnswer answer = co_await send(get(ServicePath(u"api/settings")));
    co_return envelopeResult<SettingsResponse>(answer, recordResult<SettingsResponse>);
}

// Sends the model and the features together, so a caller that changes one passes the current value
// of the other as well. The answer is read as a full SettingsResponse.
QCoro::Task<SettingsResponse> RemoteDataSource::saveSettings(QString model, QStringList features)
{
    const auto body = JsonObjectWriter().add(u"model", model).add(u"features", features);
    const ServiceAnswer answer = co_await send(post(ServicePath(u"/api/settings"), body));
    co_return envelopeResult<SettingsResponse>(answer, recordResult<SettingsResponse>);
}
