/*
 * Drives RemoteDataSource against a scripted HTTPS service and checks both directions: the request
 * a call puts on the wire, and the value or exception an answer leads to. endpoints() is a shared
 * table with one good exchange per row; it feeds the test of good answers and the test of broken
 * ones. outcomeOf() turns exceptions into comparable values, so data rows can name the failure
 * they expect. Each row gets a new fixture with "token-1" stored, and its answers have to be
 * scripted before the call that uses them is awaited.
 */
#include "data/service_errors.h"
#include "support/service_fixture.h"
#include "support/session_answer.h"
#include "support/test_runner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using testsupport::await;
using testsupport::envelope;
using testsupport::ScriptedAnswer;

namespace {

// Runs one call and sums its result up as text, so one table can check every endpoint.
using Call = std::function<QString(RemoteDataSource&)>;

// Other stories are made by replacing the quoted title in a copy of this text.
// QByteArray::replace() changes each match and does nothing without one, so "Cat" in quotes has to
// stay here exactly once.
const QByteArray storyJson
    = R"({"id":"s1","title":"Cat","paragraphs":[{"lines":["A cat."]}],"level":0,)"
      R"("image":"https://i/1.png","verbs":[],"adjectives":[],"isRead":false,"isPrivate":false})";
const QByteArray sessionJson = testsupport::SessionAnswer().coins(9).result();
// Several tests derive variants by replacing "cat" or the empty "examples" list in a copy, so a
// change of spacing here would quietly turn those replacements into no-ops.
const QByteArray wordJson
    = R"({"word":"cat","translations":[],"examples":[],"infinitive":"","singleForm":"","isUsedInStory":false})";
// Serves both as a service answer and as the body addWord is expected to send, so its key order
// and spacing have to match what Dictionary::toJson() writes.
const QByteArray dictionaryJson = R"({"word":"correr","meaning":"ir rápido","partOfSpeech":"verb",)"
                                  R"("translation":"бежать","examples":[{"text":"Corro.","translation":"Я бегу."}]})";
const QByteArray settingsJson = R"({"model":{"current":"m1","models":[]},"features":{"all":["audio"],"enabled":[]}})";

Dictionary dictionaryEntry()
{
    return Dictionary::fromJson(QJsonDocument::fromJson(dictionaryJson).object());
}

QString countOf(qsizetype count)
{
    return QString::number(count);
}

// One value per kind of failure that outcomeOf() catches. Completes also covers a call that
// swallows a failure itself, such as getWords() on HTTP 500, which returns an empty list.
enum class Outcome { Completes, Http, Server, Format, Transport };

// How a call ended: what it gave, or which failure (with the envelope's error text).
std::pair<Outcome, QString> outcomeOf(const std::function<QString()>& run)
{
    // Only the envelope failure passes its text on; the other three give an empty string, so their
    // rows expect an empty message. An exception that matches none of the four handlers leaves
    // this function.
    try {
        return { Outcome::Completes, run() };
    } catch (const HttpExeption&) {
        return { Outcome::Http, {} };
    } catch (const ServerExeption& error) {
        return { Outcome::Server, error.message };
    } catch (const FormatError&) {
        return { Outcome::Format, {} };
    } catch (const TransportError&) {
        return { Outcome::Transport, {} };
    }
}

// Takes the task over and awaits it inside the lambda, so an exception stored in the task is
// rethrown within the try block of the other overload. The task's value is dropped: a test that
// needs it has to use the lambda form.
template <typename T> std::pair<Outcome, QString> outcomeOf(QCoro::Task<T> task)
{
    return outcomeOf([&task] {
        await(std::move(task));
        return QString();
    });
}

// One call of every endpoint with a good answer, what the call then gives, and the request it sends.
struct Endpoint {
    // Becomes the start of the row's tag. brokenAnswersEndInTheCallersFailure() recognises the
    // in-progress rows by the prefix "isCreatePrivateInProgress", so renaming that row would skip
    // its extra check.
    const char* name;
    Call call;
    // Left empty for calls that look only at the HTTP status; reading() relies on this.
    QByteArray answer;
    QString result;
    QByteArray method;
    // Path and query as they go over the wire, already percent-encoded.
    QByteArray target;
    // An empty body also selects the Content-Type that everyEndpoint() expects.
    QByteArray body;

    // How the call reads an answer: its body, only its status, or the in-progress question that never fails.
    enum class Reading { Body, StatusOnly, InProgress };
    // Derives the kind from the row's own data instead of a further column. deleteStory has the
    // answer "" and so gives StatusOnly, while getCoins has a JSON answer and gives Body.
    Reading reading() const
    {
        // Has to be tested first: this endpoint has a non-empty answer too and would otherwise
        // count as Body, with failures expected from a call that reports none.
        if (target.endsWith("/inProgress"))
            return Reading::InProgress;
        return answer.isEmpty() ? Reading::StatusOnly : Reading::Body;
    }
};

// Adding a row here adds one case to everyEndpoint() and seven to
// brokenAnswersEndInTheCallersFailure(). The list is built anew on each call, so callers may
// change their copy.
QList<Endpoint> endpoints()
{
    QList<Endpoint> all;
    auto row = [&all](const char* name, Call call, QByteArray answer, QString result, QByteArray method,
                   QByteArray target, QByteArray body = {}) {
        all.append({ name, std::move(call), std::move(answer), std::move(result), std::move(method), std::move(target),
            std::move(body) });
    };
    row(
        "startSession", [](auto& r) { return await(r.startSession()).userEmail; }, envelope(sessionJson), u"a@b.c"_s,
        "GET", "/api/auth/session");
    row(
        "getStories", [](auto& r) { return await(r.getStories(u"es"_s)).first().title; },
        envelope('[' + storyJson + ']'), u"Cat"_s, "GET", "/api/stories/es");
    // The id holds a slash, a question mark and a percent sign. Sent as a%2Fb%3Fc%25 it stays one
    // path segment; unencoded, the slash would split it and the question mark would start a query.
    // The comma expression awaits the call and then yields an empty text, as there is no value to
    // report.
    row(
        "deleteStory", [](auto& r) { return await(r.deleteStory(u"en"_s, u"a/b?c%"_s)), QString(); }, "", {}, "DELETE",
        "/api/stories/en/a%2Fb%3Fc%25");
    // QVariant turns the bool into "true" or "false", which lets it share the text column.
    row(
        "isCreatePrivateInProgress", [](auto& r) { return QVariant(await(r.isCreatePrivateInProgress())).toString(); },
        envelope(R"({"inProgress":true})"), u"true"_s, "GET", "/api/stories/createPrivate/inProgress");
    // Level 0 has to be sent as a number and not be left out as if it were unset.
    row(
        "createPrivateStory", [](auto& r) { return await(r.createPrivateStory(u"es"_s, 0)).id; }, envelope(storyJson),
        u"s1"_s, "POST", "/api/stories/createPrivate", R"({"level":0,"langCode":"es"})");
    row(
        "createPublicStory", [](auto& r) { return await(r.createPublicStory(u"en"_s, 5)).id; }, envelope(storyJson),
        u"s1"_s, "POST", "/api/stories/createPublic", R"({"level":5,"langCode":"en"})");
    // A null story id asks for the words of all stories. The parameter is still sent, with an
    // empty value, and not dropped from the query.
    row(
        "getWords of all stories", [](auto& r) { return await(r.getWords(u"es"_s, {})).first().word; },
        envelope('[' + wordJson + ']'), u"cat"_s, "GET", "/api/stories/es/words?storyId=");
    // In the query a space becomes +, so a real plus has to be sent as %2B; "id 1+2&x" turns into
    // id+1%2B2%26x. The encoded & keeps the value from ending early.
    row(
        "getWords of one story", [](auto& r) { return countOf(await(r.getWords(u"en"_s, u"id 1+2&x"_s)).size()); },
        envelope("[]"), u"0"_s, "GET", "/api/stories/en/words?storyId=id+1%2B2%26x");
    row(
        "markAsRead", [](auto& r) { return await(r.markAsRead(u"en"_s, u"s1"_s)), QString(); }, "", {}, "PUT",
        "/api/stories/en/s1/read");
    // In the path a space becomes %20, unlike the + used in the query of getWords.
    row(
        "markAsUnRead", [](auto& r) { return await(r.markAsUnRead(u"en"_s, u"s 1"_s)), QString(); }, "", {}, "PUT",
        "/api/stories/en/s%201/unread");
    // The letter ñ takes two bytes in UTF-8, C3 and B1, and each of them is encoded on its own.
    row(
        "deleteWord", [](auto& r) { return await(r.deleteWord(u"es"_s, u"señor"_s)), QString(); }, "", {}, "DELETE",
        "/api/stories/es/words/se%C3%B1or");
    row(
        "addWord", [](auto& r) { return await(r.addWord(u"es"_s, dictionaryEntry())), QString(); }, "", {}, "POST",
        "/api/stories/es/words/add", dictionaryJson);
    // The call takes the language before the word, but the body has the word first. Since bodies
    // are compared as bytes, this row fixes the key order as well as the escaping of the quotes in
    // the sentence.
    row(
        "translate",
        [](auto& r) {
            return await(r.translate(u"en"_s, u"cats"_s, u"Cats \"sleep\"."_s, u"s1"_s)).sentenceTranslaton;
        },
        envelope(R"({"wordTranslations":["кошки"],"partOfSpeech":"noun","infinitive":"","infinitiveTranslations":[],)"
                 R"("singleForm":"cat","sentenceTranslaton":"Кошки спят.","examples":[]})"),
        u"Кошки спят."_s, "POST", "/api/translate/word",
        R"({"word":"cats","langCode":"en","sentence":"Cats \"sleep\".","storyId":"s1"})");
    row(
        "synthesize", [](auto& r) { return await(r.synthesize(u"es"_s, u"Hola."_s)).audioUrl; },
        envelope(R"({"audioUrl":"https://h/a.wav"})"), u"https://h/a.wav"_s, "POST", "/api/tts/synthesize",
        R"({"lang":"es","text":"Hola."})");
    row(
        "correct", [](auto& r) { return await(r.correct(u"i am"_s, u"en"_s)).text; },
        envelope(R"({"text":"I am.","tips":[],"translation":"Я."})"), u"I am."_s, "POST", "/api/translate/correct",
        R"({"text":"i am","langCode":"en"})");
    row(
        "lookUpInDictionary", [](auto& r) { return await(r.lookUpInDictionary(u"correr"_s, u"es"_s)).first().meaning; },
        envelope('[' + dictionaryJson + ']'), u"ir rápido"_s, "POST", "/api/translate/dictionary",
        R"({"word":"correr","langCode":"es"})");
    // The leading space and the plus reach the body unchanged: the call neither trims nor encodes
    // the address, so any trimming has to happen before it.
    row(
        "sendVerificationCode", [](auto& r) { return await(r.sendVerificationCode(u" a+b@x.com"_s)).sessionId; },
        envelope(R"({"sessionId":"sess","digitsCount":6,"codeExpirationSeconds":300})"), u"sess"_s, "POST",
        "/api/auth/logIn", R"({"email":" a+b@x.com"})");
    // This call stores "token-2", but only after its request has gone out, so everyEndpoint()
    // still finds "token-1" in the recorded header.
    row(
        "verifyCode", [](auto& r) { return await(r.verifyCode(u"123456"_s, u"sess"_s)).authKey; },
        envelope(R"({"authKey":"token-2"})"), u"token-2"_s, "POST", "/api/auth/verify",
        R"({"code":"123456","sessionId":"sess"})");
    // A fractional count is cut off and not rounded: 12.9 gives 12.
    row(
        "getReadingInfo", [](auto& r) { return countOf(await(r.getReadingInfo(u"es"_s)).newWordsFound); },
        envelope(R"({"readStoriesCount":1,"newWordsFound":12.9})"), u"12"_s, "GET", "/api/stories/es/readingInfo");
    row(
        "getCoins", [](auto& r) { return countOf(await(r.getCoins()).coins); }, envelope(R"({"coins":7})"), u"7"_s,
        "GET", "/api/auth/coins");
    row(
        "addCoins", [](auto& r) { return countOf(await(r.addCoins(u"ab12"_s)).coins); }, envelope(R"({"coins":60})"),
        u"60"_s, "POST", "/api/auth/coins", R"({"code":"ab12"})");
    // The one answer with JSON in this table that is not wrapped by envelope(): the service sends
    // the array bare.
    row(
        "getAllUsers", [](auto& r) { return await(r.getAllUsers()).first().value(u"email"_s).toString(); },
        R"([{"email":"a@b.c","coins":12.5}])", u"a@b.c"_s, "GET", "/api/analytics/all-users");
    row(
        "getTitles", [](auto& r) { return await(r.getTitles()).join(u'|'); }, envelope(R"(["One","Two"])"),
        u"One|Two"_s, "GET", "/api/settings/titles");
    row(
        "recreateTitles", [](auto& r) { return await(r.recreateTitles()).join(u'|'); }, envelope(R"(["Three"])"),
        u"Three"_s, "POST", "/api/settings/titles/recreate");
    row(
        "getPromoCodes", [](auto& r) { return await(r.getPromoCodes()).first().promoCode; },
        envelope(R"([{"promoCode":"AB12CD34","numberOfCoins":100}])"), u"AB12CD34"_s, "GET", "/api/auth/coins/promo");
    // One code is asked for and two come back; the call gives the whole list as answered and does
    // not pick out the new code.
    row(
        "generatePromoCode", [](auto& r) { return countOf(await(r.generatePromoCode(100)).size()); },
        envelope(R"([{"promoCode":"A","numberOfCoins":1},{"promoCode":"B","numberOfCoins":100}])"), u"2"_s, "POST",
        "/api/auth/coins/promo", R"({"numberOfCoins":100})");
    row(
        "getSettings", [](auto& r) { return await(r.getSettings()).model.current; }, envelope(settingsJson), u"m1"_s,
        "GET", "/api/settings");
    // Two features are sent but the answer lists one, so the expected "audio" shows that the
    // result comes from the answer and not from the arguments.
    row(
        "saveSettings",
        [](auto& r) {
            return await(r.saveSettings(u"m1"_s, { u"audio"_s, u"word-lookup"_s })).features.all.join(u'|');
        },
        envelope(settingsJson), u"audio"_s, "POST", "/api/settings",
        R"({"model":"m1","features":["audio","word-lookup"]})");
    return all;
}

} // namespace

// Lets both types be used as data columns. The macro specialises a Qt template and therefore has
// to stay outside the unnamed namespace.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(Outcome)

class RemoteDataSourceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // QTest pairs a slot with the one of the same name ending in _data: that one runs first, and
    // the test then runs once for each row it added.
    void everyEndpoint_data();
    void everyEndpoint();
    void loggedOutSendsAnEmptyToken();
    void envelopeVariant_data();
    void envelopeVariant();
    void listAnswersKeepTheirReadableRecords_data();
    void listAnswersKeepTheirReadableRecords();
    void statusOnlyIgnoresTheBody_data();
    void statusOnlyIgnoresTheBody();
    void wordsTurnHttpFailureIntoNoWords_data();
    void wordsTurnHttpFailureIntoNoWords();
    void wordsAnswerIsReadAgainOnlyWhenItChanges_data();
    void wordsAnswerIsReadAgainOnlyWhenItChanges();
    void creationInProgressNeverFails_data();
    void creationInProgressNeverFails();
    void allUsersIsABareArray_data();
    void allUsersIsABareArray();
    void verifyCodeStoresTheTokenOnlyOnSuccess_data();
    void verifyCodeStoresTheTokenOnlyOnSuccess();
    void transportFailures();
    void failuresSayWhatHappened_data();
    void failuresSayWhatHappened();
    void requestsRunConcurrently();
    void brokenAnswersEndInTheCallersFailure_data();
    void brokenAnswersEndInTheCallersFailure();
    void tricklingAnswersEndAtTheirDeadline_data();
    void tricklingAnswersEndAtTheirDeadline();
    void answersOverTheLimitAreRefused();
    void dotSegmentParametersAreNeverSent();
    void redirectsAreNeverFollowed_data();
    void redirectsAreNeverFollowed();

private:
    // Lives from init() to cleanup(), that is for one data row, so recorded requests, queued
    // answers and the stored token do not leak from one row into the next.
    std::unique_ptr<ServiceFixture> m_fixture;
};

// QTest runs this before every data row, not just once per test function. The token is saved
// before any request goes out, since tests expect "token-1" in the header or still in the settings
// afterwards.
void RemoteDataSourceTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    await(m_fixture->settings.saveAuthToken(u"token-1"_s));
}

void RemoteDataSourceTest::cleanup()
{
    m_fixture.reset();
}

void RemoteDataSourceTest::everyEndpoint_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");
    for (const Endpoint& endpoint : endpoints()) {
        // Values have to follow the order in which the columns were added. QTest checks their
        // types only, so swapping answer, method, target or body, which are all QByteArray, would
        // go unnoticed at this point.
        QTest::newRow(endpoint.name) << endpoint.call << endpoint.answer << endpoint.result << endpoint.method
                                     << endpoint.target << endpoint.body;
    }
}

void RemoteDataSourceTest::everyEndpoint()
{
    QFETCH(Call, call);
    QFETCH(QByteArray, answer);
    QFETCH(QString, result);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);

    // Queued first, because the call below runs to its end before the test goes on.
    m_fixture->service.enqueue({ .status = 200, .body = answer });
    QCOMPARE(call(m_fixture->remote), result);

    // A retry or an extra lookup before the call would raise this count.
    QCOMPARE(m_fixture->service.requests().size(), 1);
    const testsupport::RecordedRequest& request = m_fixture->service.requests().constFirst();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    QCOMPARE(request.body, body);
    // The charset is added only when there is a body. Calls without one still send the plain type,
    // even recreateTitles, which is a POST.
    QCOMPARE(request.header("Content-Type"),
        body.isEmpty() ? QByteArray("application/json") : QByteArray("application/json; charset=utf-8"));
    QCOMPARE(request.header("Accept"), "application/json");
    QCOMPARE(request.header("Access-Control-Allow-Origin"), "*");
    QCOMPARE(request.header("auth_key"), "token-1");
    QCOMPARE(request.header("platform"), "macos");

    // The five headers go out in their documented order.
    QList<qsizetype> positions;
    // Collects where each expected header stands in the request, going through the names in the
    // wanted order. Header names ignore case, hence the lower-casing. Other headers may stand in
    // between, since only the relative order of these five counts.
    for (const QByteArray name : { "content-type", "accept", "access-control-allow-origin", "auth_key", "platform" }) {
        for (qsizetype i = 0; i < request.headers.size(); ++i) {
            if (request.headers[i].first.toLower() == name)
                positions.append(i);
        }
    }
    // The count is needed beside the order check: a list with a header missing could still be
    // sorted and would pass is_sorted() alone.
    QCOMPARE(positions.size(), 5);
    QVERIFY(std::is_sorted(positions.begin(), positions.end()));
}

void RemoteDataSourceTest::loggedOutSendsAnEmptyToken()
{
    // Needs a fixture of its own, as init() has already stored a token in the shared one.
    ServiceFixture neverLoggedIn;
    neverLoggedIn.service.enqueue({ .status = 200, .body = envelope(R"({"coins":0})") });
    await(neverLoggedIn.remote.getCoins());
    // Presence is checked apart from the value, so that a header left out is not mistaken for one
    // sent empty.
    QVERIFY(neverLoggedIn.service.requests().constFirst().hasHeader("auth_key"));
    QCOMPARE(neverLoggedIn.service.requests().constFirst().header("auth_key"), "");

    // A log-out takes effect on the very next request.
    m_fixture->service.enqueue({ .status = 200, .body = envelope(R"({"coins":0})") });
    m_fixture->service.enqueue({ .status = 200, .body = envelope(R"({"coins":0})") });
    await(m_fixture->remote.getCoins());
    // Logging out is saving a null token. The same client sends "token-1" before this line and an
    // empty value after it, so it cannot work from a token remembered at its construction.
    await(m_fixture->settings.saveAuthToken(QString()));
    await(m_fixture->remote.getCoins());
    QCOMPARE(m_fixture->service.requests().at(0).header("auth_key"), "token-1");
    QVERIFY(m_fixture->service.requests().at(1).hasHeader("auth_key"));
    QCOMPARE(m_fixture->service.requests().at(1).header("auth_key"), "");
}

// The rows show which check wins when several could fail. The HTTP status comes first, then the
// JSON and the types of the envelope's own fields, then statusCode, and the result last.
void RemoteDataSourceTest::envelopeVariant_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("message");
    auto row = [](const char* name, int status, QByteArray body, Outcome outcome, QString message = {}) {
        QTest::newRow(name) << status << body << outcome << message;
    };
    row("success", 200, R"({"result":{"coins":5},"statusCode":200})", Outcome::Completes);
    // The fraction is cut off before the comparison, so 200.7 counts as 200.
    row("fractional status code", 200, R"({"result":{"coins":5},"statusCode":200.7})", Outcome::Completes);
    row("HTTP 500 with a good body", 500, envelope(R"({"coins":5})"), Outcome::Http);
    row("HTTP 404 without body", 404, "", Outcome::Http);
    // Success means exactly 200; another status of the 2xx range is a failure even with a good
    // body.
    row("HTTP 201", 201, envelope(R"({"coins":5})"), Outcome::Http);
    row("envelope 500 with error", 200, R"({"result":null,"error":"Недостаточно монет","statusCode":500})",
        Outcome::Server, u"Недостаточно монет"_s);
    // The envelope's statusCode decides, not the presence of a result: the readable coins are
    // dropped and the error text is reported.
    row("envelope 402 with result and error", 200, R"({"result":{"coins":1},"error":"Мало","statusCode":402})",
        Outcome::Server, u"Мало"_s);
    row("envelope 500 without error", 200, R"({"statusCode":500})", Outcome::Server);
    row("envelope with null error", 200, R"({"error":null,"statusCode":403})", Outcome::Server);
    // A missing statusCode is not taken for 200, although the result could be read.
    row("envelope without statusCode", 200, R"({"result":{"coins":5}})", Outcome::Server);
    row("null result", 200, R"({"result":null,"statusCode":200})", Outcome::Format);
    row("absent result", 200, R"({"statusCode":200})", Outcome::Format);
    row("result of the wrong type", 200, R"({"result":[],"statusCode":200})", Outcome::Format);
    row("record value of the wrong type", 200, R"({"result":{"coins":"5"},"statusCode":200})", Outcome::Format);
    row("record key missing", 200, R"({"result":{},"statusCode":200})", Outcome::Format);
    // With a readable error text, statusCode 500 would give Server. The wrong type of "error"
    // makes the envelope itself unreadable, and that is found first.
    row("error that is a number", 200, R"({"result":{"coins":5},"error":7,"statusCode":500})", Outcome::Format);
    row("statusCode that is text", 200, R"({"result":{"coins":5},"statusCode":"200"})", Outcome::Format);
    row("not JSON", 200, "<html>busy</html>", Outcome::Format);
    row("cut short", 200, R"({"result":{"coins":)", Outcome::Format);
    row("empty body", 200, "", Outcome::Format);
    row("array body", 200, "[1,2]", Outcome::Format);
    row("string body", 200, R"("ok")", Outcome::Format);
}

void RemoteDataSourceTest::envelopeVariant()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Outcome, outcome);
    QFETCH(QString, message);
    m_fixture->service.enqueue({ .status = status, .body = body });
    const auto [actual, actualMessage] = outcomeOf(m_fixture->remote.getCoins());
    QCOMPARE(actual, outcome);
    QCOMPARE(actualMessage, message);
}

// Each call below joins what it kept with "|", so a single text shows the number of the surviving
// records and their order.
void RemoteDataSourceTest::listAnswersKeepTheirReadableRecords_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("kept");

    const Call stories = [](auto& r) {
        QStringList titles;
        for (const Story& story : await(r.getStories(u"en"_s)))
            titles.append(story.title);
        return titles.join(u'|');
    };
    // Adds the number of examples to each word, so "cat/1" tells that one example of that word was
    // kept.
    const Call words = [](auto& r) {
        QStringList kept;
        for (const LookedUpWord& word : await(r.getWords(u"en"_s, {})))
            kept.append(word.word + u'/' + countOf(word.examples.size()));
        return kept.join(u'|');
    };
    const Call dictionary = [](auto& r) {
        QStringList kept;
        for (const Dictionary& entry : await(r.lookUpInDictionary(u"correr"_s, u"es"_s)))
            kept.append(entry.word + u'/' + countOf(entry.examples.size()));
        return kept.join(u'|');
    };
    // The flag picks the endpoint, so one piece of code covers both. Only the chosen branch of the
    // conditional runs, and one request is sent per row.
    auto promoCodes = [](bool generated) -> Call {
        return [generated](auto& r) {
            QStringList kept;
            for (const PromoCode& code : await(generated ? r.generatePromoCode(5) : r.getPromoCodes()))
                kept.append(code.promoCode);
            return kept.join(u'|');
        };
    };
    auto titles = [](bool recreated) -> Call {
        return [recreated](auto& r) { return await(recreated ? r.recreateTitles() : r.getTitles()).join(u'|'); };
    };
    const Call users = [](auto& r) {
        QStringList kept;
        for (const QJsonObject& user : await(r.getAllUsers()))
            kept.append(user.value("email"_L1).toString());
        return kept.join(u'|');
    };

    // Replaces the title together with its quotes, which allows values that are not texts:
    // story("123") yields "title":123. The copy is needed because replace() works in place and
    // storyJson is const.
    auto story = [](const QByteArray& title) { return QByteArray(storyJson).replace(R"("Cat")", title); };
    // The first example has no translation and is to be dropped, the second is complete, which
    // leaves "cat/1".
    const QByteArray wordWithBadExample = QByteArray(wordJson).replace(
        R"("examples":[])", R"("examples":[{"text":"t"},{"text":"u","translation":"у"}])");
    const QByteArray promo
        = R"([{"promoCode":"A","numberOfCoins":1},{"promoCode":"B"},{"promoCode":"C","numberOfCoins":3}])";
    auto row = [](const char* name, const Call& call, const QByteArray& answer, Outcome outcome, const QString& kept) {
        QTest::newRow(name) << call << answer << outcome << kept;
    };

    row("stories: a number for a title among four good", stories,
        envelope('[' + story(R"("A")") + ',' + story(R"("B")") + ',' + story("123") + ',' + story(R"("C")") + ','
            + story(R"("D")") + ']'),
        Outcome::Completes, u"A|B|C|D"_s);
    row("stories: a text among them", stories, envelope('[' + story(R"("A")") + R"(,"x"])"), Outcome::Completes,
        u"A"_s);
    // When no record can be read the call still completes, with an empty list. The caller cannot
    // tell this from the answer [] in the next row.
    row("stories: none readable", stories, envelope(R"([{"id":"s1"}])"), Outcome::Completes, QString());
    row("stories: empty", stories, envelope("[]"), Outcome::Completes, QString());
    row("stories: an object instead of a list", stories, envelope(storyJson), Outcome::Format, QString());
    // A malformed part costs only the smallest record around it: the bad example disappears from
    // its word, while {"word":1} disappears as a whole.
    row("words: a malformed example, a malformed word", words,
        envelope('[' + wordWithBadExample + R"(,{"word":1},)" + wordJson + ']'), Outcome::Completes, u"cat/1|cat/0"_s);
    row("dictionary: an entry without a word", dictionary,
        envelope('[' + QByteArray(dictionaryJson).replace(R"("word":"correr",)", "") + ',' + dictionaryJson + ']'),
        Outcome::Completes, u"correr/1"_s);
    row("promo codes: one without coins", promoCodes(false), envelope(promo), Outcome::Completes, u"A|C"_s);
    row("generated promo codes: one without coins", promoCodes(true), envelope(promo), Outcome::Completes, u"A|C"_s);
    // Entries that are not texts are left out, not converted: neither "2" nor an empty title
    // appears.
    row("titles: a number and a null", titles(false), envelope(R"(["One",2,null,"Two"])"), Outcome::Completes,
        u"One|Two"_s);
    row("recreated titles: an object", titles(true), envelope(R"([{},"Three"])"), Outcome::Completes, u"Three"_s);
    row("titles: one text instead of a list", titles(false), envelope(R"("One")"), Outcome::Format, QString());
    row("all users: a text and a null among them", users, R"([{"email":"a"},"b",null,{"email":"c"}])",
        Outcome::Completes, u"a|c"_s);
}

// A malformed record fails only itself; the list answer keeps the others, but a result that is no list still fails.
void RemoteDataSourceTest::listAnswersKeepTheirReadableRecords()
{
    QFETCH(Call, call);
    QFETCH(QByteArray, answer);
    QFETCH(Outcome, outcome);
    QFETCH(QString, kept);
    m_fixture->service.enqueue({ .status = 200, .body = answer });
    // Uses the lambda form of outcomeOf(), as the template for tasks would drop the text that is
    // compared with kept.
    const auto [actual, result] = outcomeOf([&] { return call(m_fixture->remote); });
    QCOMPARE(actual, outcome);
    QCOMPARE(result, kept);
}

void RemoteDataSourceTest::statusOnlyIgnoresTheBody_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("200 with anything") << 200 << QByteArray("not json at all") << Outcome::Completes;
    // The statusCode of 500 inside the body goes unread, so to these calls the answer is a
    // success.
    QTest::newRow("200 with an error envelope") << 200 << QByteArray(R"({"statusCode":500})") << Outcome::Completes;
    // Although these calls need no body, 204 fails: they accept exactly 200, like the calls that
    // read an answer.
    QTest::newRow("204") << 204 << QByteArray() << Outcome::Http;
    QTest::newRow("500") << 500 << envelope("null") << Outcome::Http;
}

void RemoteDataSourceTest::statusOnlyIgnoresTheBody()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Outcome, outcome);
    // One answer for each of the four calls below; each call uses up one.
    for (int call = 0; call < 4; ++call)
        m_fixture->service.enqueue({ .status = status, .body = body });
    RemoteDataSource& remote = m_fixture->remote;
    QCOMPARE(outcomeOf(remote.deleteStory(u"en"_s, u"s1"_s)).first, outcome);
    QCOMPARE(outcomeOf(remote.markAsRead(u"en"_s, u"s1"_s)).first, outcome);
    QCOMPARE(outcomeOf(remote.deleteWord(u"en"_s, u"cat"_s)).first, outcome);
    QCOMPARE(outcomeOf(remote.addWord(u"en"_s, dictionaryEntry())).first, outcome);
}

// Only a bad HTTP status is softened to an empty list. An error in the envelope or a result that
// is not a list still reaches the caller as an exception.
void RemoteDataSourceTest::wordsTurnHttpFailureIntoNoWords_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<qsizetype>("count");
    // The body holds a readable word, yet the count is 0: with a bad status the body is not used.
    QTest::newRow("HTTP 500") << 500 << envelope('[' + wordJson + ']') << Outcome::Completes << qsizetype(0);
    QTest::newRow("HTTP 401 without body") << 401 << QByteArray() << Outcome::Completes << qsizetype(0);
    QTest::newRow("one word") << 200 << envelope('[' + wordJson + ']') << Outcome::Completes << qsizetype(1);
    QTest::newRow("envelope 403") << 200 << envelope("[]", 403) << Outcome::Server << qsizetype(0);
    QTest::newRow("not a list") << 200 << envelope(wordJson) << Outcome::Format << qsizetype(0);
}

void RemoteDataSourceTest::wordsTurnHttpFailureIntoNoWords()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Outcome, outcome);
    QFETCH(qsizetype, count);
    // Two answers are queued because outcomeOf() drops the list, so the count needs a second call.
    // In the failing rows that call is skipped and its answer goes away with the fixture.
    m_fixture->service.enqueue({ .status = status, .body = body });
    m_fixture->service.enqueue({ .status = status, .body = body });
    QCOMPARE(outcomeOf(m_fixture->remote.getWords(u"en"_s, u"s1"_s)).first, outcome);
    if (outcome == Outcome::Completes)
        QCOMPARE(await(m_fixture->remote.getWords(u"en"_s, u"s1"_s)).size(), count);
}

// In each row the words of all stories are fetched twice, and the rows vary the second answer. The
// first reading may be given again only when the call succeeds with the same bytes as before.
void RemoteDataSourceTest::wordsAnswerIsReadAgainOnlyWhenItChanges_data()
{
    QTest::addColumn<QString>("storyBetween"); // a story whose words are fetched between the two calls
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body"); // the second answer to every story's words
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("reused"); // the first reading given again

    const QByteArray cat = envelope('[' + wordJson + ']');
    const QByteArray dog = envelope('[' + QByteArray(wordJson).replace("cat", "dog") + ']');
    QTest::newRow("the same answer") << QString() << 200 << cat << Outcome::Completes << u"cat"_s << true;
    // Fetching one story's words in between must not push out the remembered reading for all
    // stories.
    QTest::newRow("the same answer after a story's words")
        << u"s1"_s << 200 << cat << Outcome::Completes << u"cat"_s << true;
    QTest::newRow("another answer") << QString() << 200 << dog << Outcome::Completes << u"dog"_s << false;
    QTest::newRow("the same words in an error envelope")
        << QString() << 200 << envelope('[' + wordJson + ']', 403) << Outcome::Server << QString() << false;
    // The bytes equal the first answer, but the status is checked before them: the result is the
    // empty list and not the remembered words.
    QTest::newRow("the same body with HTTP 500") << QString() << 500 << cat << Outcome::Completes << QString() << false;
}

void RemoteDataSourceTest::wordsAnswerIsReadAgainOnlyWhenItChanges()
{
    QFETCH(QString, storyBetween);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Outcome, outcome);
    QFETCH(QString, words);
    QFETCH(bool, reused);
    RemoteDataSource& remote = m_fixture->remote;
    // Takes the list by const reference on purpose of the check at the end: a range-for over a
    // non-const QList would detach it from the data it shares, and isSharedWith() would turn
    // false.
    const auto namesOf = [](const QList<LookedUpWord>& list) {
        QStringList names;
        for (const LookedUpWord& word : list)
            names.append(word.word);
        return names.join(u'|');
    };

    m_fixture->service.enqueue({ .status = 200, .body = envelope('[' + wordJson + ']') });
    const QList<LookedUpWord> first = await(remote.getWords(u"en"_s, {}));
    if (!storyBetween.isEmpty()) {
        m_fixture->service.enqueue({ .status = 200, .body = envelope("[]") });
        // This answer is empty, so words appearing here would have come from the reading kept for
        // all stories.
        QVERIFY(await(remote.getWords(u"en"_s, storyBetween)).isEmpty());
    }
    m_fixture->service.enqueue({ .status = status, .body = body });
    // Declared outside the lambda so that it stays empty when the call throws; the failing row
    // therefore expects no words and no sharing.
    QList<LookedUpWord> second;
    QCOMPARE(outcomeOf([&] {
        second = await(remote.getWords(u"en"_s, {}));
        return QString();
    }).first,
        outcome);
    QCOMPARE(namesOf(second), words);
    // True only if both lists use the same block of data. Equal contents would not be enough,
    // since parsing the same answer twice gives equal but separate lists.
    QCOMPARE(second.isSharedWith(first), reused);
}

// The call gives false only when the envelope can be read and does not say true. An HTTP failure
// or an unreadable answer counts as a creation still in progress.
void RemoteDataSourceTest::creationInProgressNeverFails_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("inProgress");
    auto row = [](const char* name, int status, QByteArray body, bool inProgress) {
        QTest::newRow(name) << status << body << inProgress;
    };
    row("HTTP 502", 502, envelope(R"({"inProgress":false})"), true);
    row("neither result nor statusCode", 200, R"({"error":"x"})", true);
    row("empty object", 200, "{}", true);
    row("in progress", 200, envelope(R"({"inProgress":true})"), true);
    row("not in progress", 200, envelope(R"({"inProgress":false})"), false);
    row("result without inProgress", 200, envelope("{}"), false);
    // The text "true" is not converted. It reads as false, just like a missing key.
    row("inProgress that is text", 200, envelope(R"({"inProgress":"true"})"), false);
    row("null result", 200, envelope("null"), false);
    // A statusCode alone is enough to count as an envelope, whatever its value, and without a
    // result the answer is false. The object with only "error" above has neither field and gives
    // true.
    row("only a failing statusCode", 200, R"({"statusCode":500})", false);
    row("statusCode is not looked at", 200, envelope(R"({"inProgress":true})", 500), true);
    // A text as result makes the answer unreadable and gives true, whereas a null result is
    // accepted as absent and gives false.
    row("result that is not an object", 200, envelope(R"("yes")"), true);
    // The result says false, but the wrong type of "error" spoils the whole envelope, so the
    // result is not considered.
    row("error of the wrong type", 200, R"({"result":{"inProgress":false},"error":1})", true);
    row("not JSON", 200, "oops", true);
    row("a JSON array", 200, "[]", true);
}

void RemoteDataSourceTest::creationInProgressNeverFails()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, inProgress);
    m_fixture->service.enqueue({ .status = status, .body = body });
    // Awaited directly and not through outcomeOf(): an exception would leave the test function and
    // fail the row.
    QCOMPARE(await(m_fixture->remote.isCreatePrivateInProgress()), inProgress);
}

void RemoteDataSourceTest::allUsersIsABareArray_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Outcome>("outcome");
    // Records pass through unchecked: the nested list is kept, and {} remains a user of its own.
    QTest::newRow("users kept as received")
        << 200 << QByteArray(R"([{"email":"a","coins":12.5,"coinAqusitions":[1]},{}])") << Outcome::Completes;
    QTest::newRow("no users") << 200 << QByteArray("[]") << Outcome::Completes;
    QTest::newRow("HTTP 403") << 403 << QByteArray("[]") << Outcome::Http;
    // The wrapping that the other calls require is a format failure here, because the outermost
    // value has to be an array.
    QTest::newRow("an envelope") << 200 << envelope("[]") << Outcome::Format;
    QTest::newRow("not JSON") << 200 << QByteArray("[") << Outcome::Format;
}

void RemoteDataSourceTest::allUsersIsABareArray()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Outcome, outcome);
    m_fixture->service.enqueue({ .status = status, .body = body });
    m_fixture->service.enqueue({ .status = status, .body = body });
    QCOMPARE(outcomeOf(m_fixture->remote.getAllUsers()).first, outcome);
    if (outcome != Outcome::Completes)
        return;
    // The expectation comes from parsing the same bytes with Qt, so every field of each user is
    // compared without being listed here.
    QList<QJsonObject> asReceived;
    for (const QJsonValue& user : QJsonDocument::fromJson(body).array())
        asReceived.append(user.toObject());
    QCOMPARE(await(m_fixture->remote.getAllUsers()), asReceived);
}

void RemoteDataSourceTest::verifyCodeStoresTheTokenOnlyOnSuccess_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("storedToken");
    auto row = [](const char* name, int status, QByteArray body, Outcome outcome, QString token) {
        QTest::newRow(name) << status << body << outcome << token;
    };
    row("accepted", 200, envelope(R"({"authKey":"token-2"})"), Outcome::Completes, u"token-2"_s);
    // An empty key is a completed call, and it replaces "token-1" by an empty token. QString
    // compares null and empty as equal, so QString() fits either form.
    row("rejected: empty key is stored", 200, envelope(R"({"authKey":""})"), Outcome::Completes, QString());
    // The result holds a usable key, but statusCode 401 keeps it from being stored.
    row("envelope 401", 200, R"({"result":{"authKey":"token-2"},"error":"Неверный код","statusCode":401})",
        Outcome::Server, u"token-1"_s);
    // A null result counts as a refusal by the service here, while getCoins() reports the same
    // answer as a format failure.
    row("null result", 200, envelope("null"), Outcome::Server, u"token-1"_s);
    row("HTTP 500", 500, envelope(R"({"authKey":"token-2"})"), Outcome::Http, u"token-1"_s);
    row("key missing", 200, envelope("{}"), Outcome::Format, u"token-1"_s);
}

void RemoteDataSourceTest::verifyCodeStoresTheTokenOnlyOnSuccess()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Outcome, outcome);
    QFETCH(QString, storedToken);
    m_fixture->service.enqueue({ .status = status, .body = body });
    QCOMPARE(outcomeOf(m_fixture->remote.verifyCode(u"123456"_s, u"sess"_s)).first, outcome);
    // Reads the settings and not the call's return value, because later requests take their token
    // from there. After a failure the "token-1" saved by init() has to be still in place.
    QCOMPARE(await(m_fixture->settings.getAuthToken()), storedToken);
}

void RemoteDataSourceTest::transportFailures()
{
    // Nothing listens on the port any more.
    QString closedHost;
    {
        testsupport::FakeService gone;
        closedHost = gone.host();
    }
    // Trusts the fixture's certificate, so the failure has to come from the closed port and not
    // from TLS.
    RemoteDataSource unreachable(
        closedHost, m_fixture->settings, ServiceFixture::trusting(m_fixture->service.caFile()));
    QCOMPARE(outcomeOf(unreachable.getCoins()).first, Outcome::Transport);
    try {
        // getWords() turns a bad HTTP status into no words, but not a lost connection: with no
        // status at all the exception has to come through.
        await(unreachable.getWords(u"en"_s, u"s1"_s));
        QFAIL("no failure");
    } catch (const TransportError& error) {
        QVERIFY2(QByteArray(error.what()).startsWith("/api/stories/en/words: transport error"), error.what());
    }
    QCOMPARE(await(unreachable.isCreatePrivateInProgress()), true);

    // TLS is verified: the fake service's own certificate is not trusted by default.
    RemoteDataSource untrusting(m_fixture->service.host(), m_fixture->settings);
    QCOMPARE(outcomeOf(untrusting.getCoins()).first, Outcome::Transport);
    // Neither client got a request through to this service: the first was given another address,
    // and the second gave up during the TLS handshake, before sending anything.
    QVERIFY(m_fixture->service.requests().isEmpty());
}

void RemoteDataSourceTest::failuresSayWhatHappened_data()
{
    // A name and not a Call: the test maps "deleteStory" and "getWords" to their calls, and any
    // other text runs getCoins().
    QTest::addColumn<QString>("call");
    QTest::addColumn<ScriptedAnswer>("answer");
    QTest::addColumn<QString>("what"); // the whole text, or its beginning when it ends in "…"

    // The path is shown as it was sent, so the id "s/1" appears as s%2F1.
    QTest::newRow("HTTP status, encoded path")
        << u"deleteStory"_s << ScriptedAnswer { .status = 502 } << u"/api/stories/en/s%2F1: HTTP status 502"_s;
    QTest::newRow("envelope error") << u"getCoins"_s
                                    << ScriptedAnswer { .body
                                           = R"({"result":null,"error":"Нет монет","statusCode":402})" }
                                    << u"/api/auth/coins: envelope status 402, error \"Нет монет\""_s;
    // A missing status is spelled out as "absent" and not shown as a number, and a missing error
    // appears as an empty pair of quotes.
    QTest::newRow("envelope without status") << u"getCoins"_s << ScriptedAnswer { .body = R"({"result":null})" }
                                             << u"/api/auth/coins: envelope status absent, error \"\""_s;
    QTest::newRow("unreadable record") << u"getCoins"_s << ScriptedAnswer { .body = envelope(R"({"coin":1})") }
                                       << u"/api/auth/coins: unreadable answer: …"_s;
    QTest::newRow("not JSON") << u"getCoins"_s << ScriptedAnswer { .body = "<html>" }
                              << u"/api/auth/coins: unreadable answer: answer is not JSON…"_s;
    QTest::newRow("query left out") << u"getWords"_s << ScriptedAnswer { .body = envelope("null", 404) }
                                    << u"/api/stories/en/words: envelope status 404, error \"\""_s;
}

// The text of a failure names the endpoint (its path, never the query) and what went wrong there.
void RemoteDataSourceTest::failuresSayWhatHappened()
{
    QFETCH(QString, call);
    QFETCH(ScriptedAnswer, answer);
    QFETCH(QString, what);
    m_fixture->service.enqueue(answer);
    RemoteDataSource& remote = m_fixture->remote;
    try {
        if (call == u"deleteStory")
            await(remote.deleteStory(u"en"_s, u"s/1"_s));
        else if (call == u"getWords")
            await(remote.getWords(u"en"_s, u"s1"_s));
        else
            await(remote.getCoins());
        QFAIL("no failure");
    } catch (const ServiceError& error) {
        // One handler takes the HTTP, envelope and format failures, so ServiceError has to remain
        // a base of all of them.
        const QString text = QString::fromUtf8(error.what());
        // chopped(1) removes the closing "…", and the rest has to be the beginning of the message;
        // what follows it is left open.
        if (what.endsWith(u'…'))
            QVERIFY2(text.startsWith(what.chopped(1)), error.what());
        else
            QCOMPARE(text, what);
    }
}

void RemoteDataSourceTest::requestsRunConcurrently()
{
    using namespace std::chrono_literals;
    // Both answers are tied to a method and a path, not queued, so it does not matter which of the
    // two requests reaches the service first.
    m_fixture->service.answer(
        "GET", "/api/auth/coins", { .status = 200, .body = envelope(R"({"coins":1})"), .delay = 300ms });
    m_fixture->service.answer("GET", "/api/settings/titles", { .status = 200, .body = envelope(R"(["fast"])") });

    // A QCoro task starts running when it is created, so this request is under way while the
    // titles are awaited. The 300 ms delay keeps it pending in the meantime.
    QCoro::Task<Coins> slow = m_fixture->remote.getCoins();
    QCOMPARE(await(m_fixture->remote.getTitles()), QStringList { u"fast"_s });
    QCOMPARE(await(std::move(slow)).coins, 1);
}

void RemoteDataSourceTest::brokenAnswersEndInTheCallersFailure_data()
{
    using Delivery = ScriptedAnswer::Delivery;
    QTest::addColumn<Call>("call");
    QTest::addColumn<ScriptedAnswer>("answer");
    QTest::addColumn<Outcome>("outcome");

    // 3 * 1024 * 1024 = 3145728 bytes. In quotes they form valid JSON of the wrong shape, and
    // after "<html>" no JSON at all; calls that read the body end in Format either way.
    const QByteArray severalMegabytes(3 * 1024 * 1024, 'x');
    for (const Endpoint& endpoint : endpoints()) {
        const Endpoint::Reading reading = endpoint.reading();
        // Applies when the answer arrives completely but is of no use. Calls that look only at the
        // status still complete, as the status is 200. The others fail, even on a good body, if
        // its type is HTML or not given.
        const Outcome whenRead = reading == Endpoint::Reading::StatusOnly ? Outcome::Completes : Outcome::Format;
        // Applies to status-only calls as well: until the answer has arrived completely, its
        // status does not count as success.
        const Outcome whenLost = Outcome::Transport;
        // The 64 spaces in the dropped case give the connection something to cut, even for
        // endpoints whose answer is empty. Halving an empty answer leaves it empty, which such
        // endpoints accept.
        const struct {
            const char* name;
            ScriptedAnswer answer;
            Outcome outcome;
        } cases[] = {
            { "held open", { .body = endpoint.answer, .delivery = Delivery::Never }, whenLost },
            { "dropped mid-answer", { .body = endpoint.answer + QByteArray(64, ' '), .delivery = Delivery::CutMidBody },
                whenLost },
            { "truncated body", { .body = endpoint.answer.first(endpoint.answer.size() / 2) }, whenRead },
            { "megabytes of JSON", { .body = envelope('"' + severalMegabytes + '"') }, whenRead },
            { "megabytes of HTML", { .body = "<html>" + severalMegabytes, .contentType = "text/html" }, whenRead },
            { "HTML type", { .body = endpoint.answer, .contentType = "text/html; charset=utf-8" }, whenRead },
            { "no type", { .body = endpoint.answer, .contentType = {} }, whenRead },
        };
        for (const auto& [name, answer, outcome] : cases) {
            // The in-progress question answers every failure with "in progress".
            const bool neverFails = reading == Endpoint::Reading::InProgress;
            // Tags read like "getCoins, held open". For the in-progress question the outcome is
            // replaced by Completes, and the test then also checks that its result is "true".
            QTest::addRow("%s, %s", endpoint.name, name)
                << endpoint.call << answer << (neverFails ? Outcome::Completes : outcome);
        }
    }
}

// A service that stalls, vanishes or answers something else than JSON ends every call in a failure its caller
// handles; the in-progress question says "in progress".
void RemoteDataSourceTest::brokenAnswersEndInTheCallersFailure()
{
    using namespace std::chrono_literals;
    QFETCH(Call, call);
    QFETCH(ScriptedAnswer, answer);
    QFETCH(Outcome, outcome);
    // Short only where nothing comes: the fake service shares this thread, so a big answer may pause the transfer.
    const auto timeout
        = answer.delivery == ScriptedAnswer::Delivery::Never ? 250ms : RemoteDataSource::defaultTransferTimeout;
    RemoteDataSource remote(
        m_fixture->service.host(), m_fixture->settings, ServiceFixture::trusting(m_fixture->service.caFile()), timeout);
    m_fixture->service.enqueue(answer);
    const auto [actual, result] = outcomeOf([&] { return call(remote); });
    QCOMPARE(actual, outcome);
    // Completes alone would also fit the result "false", so the value is checked as well. The rows
    // are found by their tag, which begins with the endpoint's name.
    if (QByteArray(QTest::currentDataTag()).startsWith("isCreatePrivateInProgress"))
        QCOMPARE(result, u"true"_s);
}

void RemoteDataSourceTest::tricklingAnswersEndAtTheirDeadline_data()
{
    using namespace std::chrono_literals;
    QTest::addColumn<Call>("call");
    QTest::addColumn<ScriptedAnswer>("answer");
    QTest::addColumn<Outcome>("outcome");
    // A byte at least every 50 ms never leaves the 250 ms transfer timeout silent; the deadline is four timeouts
    // (1 s), and sixteen (4 s) for generation.
    const auto lasting = [](const QByteArray& body, std::chrono::milliseconds duration) {
        // Spreads the duration evenly over the bytes, in whole milliseconds: 400 ms over 40 bytes
        // is one byte every 10 ms. The division rounds down, so 200 bytes over 1500 ms get 7 ms
        // each and take about 1400 ms. The body must not be empty, as its size is the divisor.
        return ScriptedAnswer {
            .body = body, .delivery = ScriptedAnswer::Delivery::Trickle, .byteEvery = duration / body.size()
        };
    };
    // JSON allows the trailing spaces that make an answer last a minute.
    const auto endless = [&lasting](const QByteArray& body) { return lasting(body + QByteArray(1200, ' '), 60s); };
    const Call session = [](RemoteDataSource& r) { return await(r.startSession()).userEmail; };
    const Call stories = [](RemoteDataSource& r) { return await(r.getStories(u"en"_s)).first().title; };
    const Call dictionary
        = [](RemoteDataSource& r) { return countOf(await(r.lookUpInDictionary(u"correr"_s, u"es"_s)).size()); };
    const Call coins = [](RemoteDataSource& r) { return QString::number(await(r.getCoins()).coins); };
    const Call generation = [](RemoteDataSource& r) { return await(r.createPrivateStory(u"es"_s, 0)).id; };
    QTest::newRow("session, endless") << session << endless(envelope(sessionJson)) << Outcome::Transport;
    QTest::newRow("stories, endless") << stories << endless(envelope('[' + storyJson + ']')) << Outcome::Transport;
    QTest::newRow("dictionary, endless") << dictionary << endless(envelope('[' + dictionaryJson + ']'))
                                         << Outcome::Transport;
    // Takes longer than the 250 ms transfer timeout and still completes, because bytes keep
    // arriving and the total stays under 1 s.
    QTest::newRow("coins, within the deadline")
        << coins << lasting(envelope(R"({"coins":1})"), 400ms) << Outcome::Completes;
    // The same duration would fail an ordinary call at 1 s; it passes here because generation may
    // take 4 s.
    QTest::newRow("generation, past an ordinary deadline")
        << generation << lasting(envelope(storyJson), 1500ms) << Outcome::Completes;
    QTest::newRow("generation, endless") << generation << endless(envelope(storyJson)) << Outcome::Transport;
}

// The transfer timeout counts silence only; a request's deadline ends an answer that keeps trickling.
void RemoteDataSourceTest::tricklingAnswersEndAtTheirDeadline()
{
    using namespace std::chrono_literals;
    QFETCH(Call, call);
    QFETCH(ScriptedAnswer, answer);
    QFETCH(Outcome, outcome);
    // The 250 ms belong together with the durations in the data rows. At 500 ms the ordinary
    // deadline would move to 2 s, and the generation row of 1500 ms would no longer show that
    // generation gets more time.
    RemoteDataSource remote(
        m_fixture->service.host(), m_fixture->settings, ServiceFixture::trusting(m_fixture->service.caFile()), 250ms);
    m_fixture->service.enqueue(answer);
    QCOMPARE(outcomeOf([&] { return call(remote); }).first, outcome);
}

// An answer larger than the limit is refused as unreadable before it is held whole; one at the limit is read.
void RemoteDataSourceTest::answersOverTheLimitAreRefused()
{
    const QByteArray stories = envelope('[' + storyJson + ']');
    // Trailing spaces keep the JSON valid, so the size is the only thing that differs between the
    // answers. The requested size must not be below that of the unpadded answer, or no padding is
    // added.
    const auto padded = [&stories](qsizetype size) { return stories + QByteArray(size - stories.size(), ' '); };
    const qint64 limit = 4096;
    RemoteDataSource remote(m_fixture->service.host(), m_fixture->settings,
        ServiceFixture::trusting(m_fixture->service.caFile()), RemoteDataSource::defaultTransferTimeout, limit);
    const auto storiesOutcome
        = [&remote] { return outcomeOf([&remote] { return await(remote.getStories(u"en"_s)).first().title; }); };

    // The limit is inclusive: 4096 bytes are read and 4097 are refused.
    m_fixture->service.enqueue({ .body = padded(limit) });
    QCOMPARE(storiesOutcome(), std::pair(Outcome::Completes, u"Cat"_s));
    m_fixture->service.enqueue({ .body = padded(limit + 1) });
    QCOMPARE(storiesOutcome().first, Outcome::Format);
    // 100 * 4096 = 409600 bytes: far over the limit the failure is the same as one byte over it.
    m_fixture->service.enqueue({ .body = padded(100 * limit) });
    QCOMPARE(storiesOutcome().first, Outcome::Format);
}

// A word or id of "." or ".." would make another path of the request: the call fails before anything is sent.
void RemoteDataSourceTest::dotSegmentParametersAreNeverSent()
{
    // In a URL, /api/stories/es/words/.. means /api/stories/es/, so the DELETE would address
    // something else. Percent-encoding does not help as it does for a slash, because %2E%2E is
    // treated like two dots; the call has to refuse the value.
    QVERIFY_THROWS_EXCEPTION(RequestError, await(m_fixture->remote.deleteWord(u"es"_s, u".."_s)));
    QVERIFY_THROWS_EXCEPTION(RequestError, await(m_fixture->remote.deleteStory(u"en"_s, u"."_s)));
    // Both calls failed, and nothing was recorded either, so the check comes before sending.
    QVERIFY(m_fixture->service.requests().isEmpty());
}

void RemoteDataSourceTest::redirectsAreNeverFollowed_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("toAnotherOrigin");
    const Call session = [](RemoteDataSource& r) { return await(r.startSession()).userEmail; };
    const Call stories = [](RemoteDataSource& r) { return await(r.getStories(u"en"_s)).first().title; };
    // The four rows cover the statuses 301, 302, 307 and 308, two for another origin and two for
    // the same one.
    QTest::newRow("session moved to another origin") << session << QByteArray("/api/auth/session") << 301 << true;
    QTest::newRow("stories moved to another origin") << stories << QByteArray("/api/stories/en") << 302 << true;
    QTest::newRow("session redirected on the same origin")
        << session << QByteArray("/api/auth/session") << 307 << false;
    QTest::newRow("stories redirected on the same origin") << stories << QByteArray("/api/stories/en") << 308 << false;
}

// The service uses no redirects; following one would send the token wherever the answer points.
void RemoteDataSourceTest::redirectsAreNeverFollowed()
{
    QFETCH(Call, call);
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(bool, toAnotherOrigin);
    testsupport::FakeService elsewhere; // same certificate, so the client would trust it
    const QString target = toAnotherOrigin ? elsewhere.host() : m_fixture->service.host();
    // Keeps the same path, so the scripted answers also match a request that follows the redirect.
    const QByteArray location = "https://" + target.toUtf8() + path + "?moved=1";
    // A good session waits at the other origin, so a client that followed the redirect there would
    // not end in the Http failure expected below.
    elsewhere.answer("GET", path, { .body = envelope(sessionJson) });
    m_fixture->service.answer("GET", path, { .status = status, .headers = { { "Location", location } } });

    // A redirect is treated like any other status than 200.
    QCOMPARE(outcomeOf([&] { return call(m_fixture->remote); }).first, Outcome::Http);
    // Covers the rows on the same origin, where following the redirect would show up as a second
    // request to this service; the check after it covers the other origin.
    QCOMPARE(m_fixture->service.requests().size(), 1);
    QVERIFY(elsewhere.requests().isEmpty());
}

QUILLORA_TEST_CLASS(RemoteDataSourceTest, Core);
#include "tst_remote_data_source.moc"
