// Load on the stand-in service over HTTPS: learners spend their coins on the paid features and race each other for
// promo codes until the money is gone; then every balance must be explained by the answers the learners got.
// With --kill the service is killed with SIGKILL halfway and started again on its data; requests whose answers were
// lost then count as unknown. Exits 1 when a check fails.
// Usage: service_load_bench [--clients N] [--start-coins N] [--codes N] [--code-coins N] [--story-seconds N]
//        [--kill] [--short]
#include "measures.h"
#include "support/service_process.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSslCertificate>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Runs many simulated clients against one service process, all from a single event loop, and then
// reconciles the money. run() starts the service, reads prices and promo codes as the
// administrator, logs the learners in and lets their learn() coroutines run side by side. Requests
// go through call(), which sorts and counts the answers while m_measuring is set; spend() and
// redeem() then book the result in the learner's given, taken or unknown. The learners share the
// code pool and m_broken without locks, because coroutines switch only at a co_await. Final
// balances need the live service, while the database is checked after it has stopped.
struct Options {
    int clients = 50;
    qint64 startCoins = 60;
    int codes = 100;
    qint64 codeCoins = 20;
    int storySeconds = 1;
    bool kill = false;
};

// Given to the service as --admin-email and used by run() to log in, so both sides must use this
// one value.
const QString adminEmail = u"admin@load.test"_s;

namespace paths {
    const QString logIn = u"/api/auth/logIn"_s;
    const QString verify = u"/api/auth/verify"_s;
    const QString session = u"/api/auth/session"_s;
    // A GET reads the balance, a POST with a code redeems it.
    const QString coins = u"/api/auth/coins"_s;
    // A POST makes one code, a GET lists them.
    const QString promoCodes = u"/api/auth/coins/promo"_s;
} // namespace paths

const QStringList words { u"baker"_s, u"bread"_s, u"morning"_s, u"oven"_s, u"warm"_s, u"lamp"_s, u"night"_s, u"door"_s,
    u"street"_s, u"river"_s, u"bridge"_s, u"window"_s, u"garden"_s, u"letter"_s, u"friend"_s, u"market"_s, u"apple"_s,
    u"table"_s, u"chair"_s, u"rain"_s, u"winter"_s, u"summer"_s, u"train"_s, u"station"_s, u"ticket"_s, u"music"_s,
    u"song"_s, u"story"_s, u"book"_s, u"teacher"_s, u"school"_s, u"house"_s, u"mountain"_s, u"forest"_s, u"island"_s,
    u"boat"_s, u"light"_s, u"quiet"_s, u"happy"_s, u"cold"_s };
const QStringList sentences { u"The baker opens the door."_s, u"It is a quiet night."_s,
    u"She reads a letter by the window."_s, u"The train leaves at six."_s, u"We walk to the market."_s,
    u"The river is cold in winter."_s, u"He sings a song for his friend."_s, u"The lamp is warm."_s,
    u"They live near the forest."_s, u"A boat waits at the island."_s, u"The teacher smiles."_s,
    u"Rain falls on the garden."_s };
const QStringList drafts { u"he have a apple"_s, u"i is happy"_s, u"she are at school .  "_s, u"what time it is"_s };

struct PaidFeature {
    QString name; // as the session lists it
    QString path;
};

// The names are keys into m_prices and must match those in the session's featureCosts; run() gives
// up unless the service lists as many prices as there are entries here. A new entry also needs its
// own branch in bodyFor(), which gives a name it does not recognise the story body.
const QList<PaidFeature> paidFeatures {
    { u"word-lookup"_s, u"/api/translate/word"_s },
    { u"audio"_s, u"/api/tts/synthesize"_s },
    { u"correction"_s, u"/api/translate/correct"_s },
    { u"dictionary"_s, u"/api/translate/dictionary"_s },
    { u"private_stories"_s, u"/api/stories/createPrivate"_s },
};

// One answer; a lost one (no HTTP status) may or may not have been carried out.
struct Answer {
    int status = 0;
    // Stays -1 when the body is no JSON object or has no numeric statusCode, so such an answer
    // never counts as done.
    int statusCode = -1; // the envelope's
    QJsonValue result;

    bool isLost() const { return status == 0; }
    bool isDone() const { return status == 200 && statusCode == 200; }
};

// The coroutine can be resumed from inside the reply's finished signal, where Qt forbids deleting
// the reply directly; deleteLater() leaves that to the event loop.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// One simulated client, and what it was told, for the accounting at the end.
struct Learner {
    QString email;
    QByteArray token;
    std::unique_ptr<QNetworkAccessManager> network; // its own: a manager opens at most 6 connections per host
    // Seeded with the learner's index plus one, so a learner draws the same sequence in each run,
    // although the timing of the answers still changes what it does with it.
    QRandomGenerator random;
    qint64 start = 0;
    qint64 given = 0; // coins of the promo codes it redeemed
    qint64 taken = 0; // prices of its paid requests that were done
    QList<qint64> unknown; // coins each request with a lost answer would have taken (a promo code's negative)
    qint64 balance = 0; // as it knows it, to tell when its money is gone
    // Lowered by noteBalance() on each new balance, so a dip below zero is still caught by
    // accountsAgree() when the balance has recovered by the end.
    qint64 lowestSeen = 0;
    qint64 final = 0;
    // Counts finished word lookups; bodyFor() takes it modulo the 40 words, so the 41st lookup
    // asks for the first word again.
    int nextWord = 0;
    // Lookups done since the last story; learn() offers a story from 6 on, and spend() sets it
    // back to 0 after a story or a 409.
    int newWords = 0;
};

class Load {
public:
    // The service gets the same start coins and story time as the options used here; it is not
    // started before run().
    explicit Load(const Options& options)
        : m_options(options)
        , m_service({ u"--start-coins"_s, QString::number(options.startCoins), u"--private-story-seconds"_s,
              QString::number(options.storySeconds), u"--admin-email"_s, adminEmail })
    {
    }

    QCoro::Task<int> run();

private:
    // A GET without a body, a POST with one.
    QCoro::Task<Answer> call(
        QNetworkAccessManager& network, QString path, QByteArray token, std::optional<QJsonObject> body);
    QCoro::Task<Answer> get(Learner& learner, const QString& path)
    {
        // Hands on call()'s task without being a coroutine itself. call() takes the path and token
        // by value, so only the learner's network has to outlive the request.
        return call(*learner.network, path, learner.token, std::nullopt);
    }
    QCoro::Task<QByteArray> logIn(QNetworkAccessManager& network, QString email);
    QCoro::Task<> setUp(Learner& learner);
    QCoro::Task<> learn(Learner& learner);
    QCoro::Task<> spend(Learner& learner, const PaidFeature& feature);
    QCoro::Task<> redeem(Learner& learner);
    // Asks for the balance until it is answered.
    QCoro::Task<qint64> balanceOf(Learner& learner);
    QJsonObject bodyFor(const PaidFeature& feature, Learner& learner) const;
    void noteBalance(Learner& learner, qint64 balance);
    void noteTaken(qint64 coins);
    // Ends the run, which then fails: a learner would try the same again and again.
    void stopOnUnexpected(const Answer& answer, const QString& path);
    void killAndRestart();
    bool databaseIsIntact() const;
    bool accountsAgree() const;
    void report(double seconds) const;

    Options m_options;
    ServiceProcess m_service;
    QString m_origin;
    QSslConfiguration m_tls;
    QHash<QString, qint64> m_prices;
    // Keeps a code's worth after the code has left m_pool, since redeem() looks it up only after
    // removing the code.
    QHash<QString, qint64> m_codeCoins;
    QStringList m_pool; // promo codes no learner has had an answer for yet
    QHash<QString, int> m_redeemed; // promo code: how many times its redemption was done
    std::vector<std::unique_ptr<Learner>> m_learners;

    bool m_measuring = false;
    QList<double> m_latencies; // ms
    int m_done = 0;
    int m_refused = 0; // envelope refusals: too low a balance, a code taken, too few words
    int m_httpErrors = 0; // other 4xx
    int m_serverErrors = 0; // 5xx, in the HTTP status or the envelope
    int m_lost = 0;

    // Sum over all learners, kept only to find the moment for the kill; the accounting uses each
    // learner's own taken.
    qint64 m_takenSoFar = 0;
    bool m_killed = false;
    qint64 m_restartMs = 0;
    bool m_broken = false; // an unexpected answer, or the service could not be started again
};

QCoro::Task<Answer> Load::call(
    QNetworkAccessManager& network, QString path, QByteArray token, std::optional<QJsonObject> body)
{
    // Built from m_origin on each call, so requests made after a restart go to the service's new
    // address.
    QNetworkRequest request(QUrl(m_origin + path));
    request.setSslConfiguration(m_tls);
    // A request on which nothing moves for 60 seconds is aborted, so a hanging connection cannot
    // hold its learner, and with it the whole run, forever.
    request.setTransferTimeout(60000);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("platform", "macos");
    if (!token.isEmpty())
        request.setRawHeader("auth_key", token);
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(
        body ? network.post(request, QJsonDocument(*body).toJson(QJsonDocument::Compact)) : network.get(request));
    co_await reply.get();

    Answer answer;
    // Without an HTTP response the attribute is an invalid QVariant, which toInt() turns into 0,
    // the value isLost() looks for.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonObject envelope = QJsonDocument::fromJson(reply->readAll()).object();
    answer.statusCode = envelope.value(u"statusCode"_s).toInt(-1);
    answer.result = envelope.value(u"result"_s);
    // Off during set-up and the final balance requests, so logins and waiting for the service do
    // not distort the figures. Balance requests made by spend() and redeem() in between do count.
    if (m_measuring) {
        if (answer.isLost()) {
            ++m_lost;
        } else {
            // Only answered requests have a latency; report() adds m_lost to get the number of
            // requests.
            m_latencies.append(double(clock.nsecsElapsed()) / 1e6);
            // The order of the tests decides the class: a 5xx in either place comes first, then
            // any HTTP status but 200, then the envelope. HTTP 200 with envelope 500 is a server
            // error, HTTP 200 with envelope 402 a refusal.
            if (answer.status >= 500 || answer.statusCode >= 500)
                ++m_serverErrors;
            else if (answer.status != 200)
                ++m_httpErrors;
            else if (answer.statusCode != 200)
                ++m_refused;
            else
                ++m_done;
        }
    }
    co_return answer;
}

QCoro::Task<QByteArray> Load::logIn(QNetworkAccessManager& network, QString email)
{
    // Named values only in co_await expressions: GCC 12 miscompiles braced temporaries there.
    const QByteArray noToken;
    QJsonObject body;
    body.insert(u"email"_s, email);
    const Answer code = co_await call(network, paths::logIn, noToken, body);
    body = QJsonObject();
    // The code can be fetched only once the first request has been answered, as that request has
    // it mailed; the sessionId from the same answer ties the two steps together.
    body.insert(u"code"_s, m_service.mailedCode(email));
    body.insert(u"sessionId"_s, code.result[u"sessionId"_s]);
    const Answer token = co_await call(network, paths::verify, noToken, body);
    co_return token.result[u"authKey"_s].toString().toLatin1();
}

QCoro::Task<> Load::setUp(Learner& learner)
{
    learner.token = co_await logIn(*learner.network, learner.email);
    learner.start = co_await balanceOf(learner);
    learner.balance = learner.start;
    // Has to follow balanceOf(): the field begins at 0, so the minimum taken in noteBalance()
    // would otherwise stay at 0 instead of beginning at the real balance.
    learner.lowestSeen = learner.start;
}

QCoro::Task<qint64> Load::balanceOf(Learner& learner)
{
    // Tries again every 100 ms, which bridges the time a killed service needs to come back. The 30
    // seconds are checked only between attempts, so a request under way may run past them. When
    // they are over, m_broken ends the run and the last known balance is returned.
    QElapsedTimer waiting;
    waiting.start();
    while (waiting.elapsed() < 30000) {
        const Answer answer = co_await get(learner, paths::coins);
        if (answer.isDone()) {
            noteBalance(learner, answer.result[u"coins"_s].toInteger());
            co_return learner.balance;
        }
        co_await QCoro::sleepFor(100ms);
    }
    m_broken = true;
    co_return learner.balance;
}

void Load::noteBalance(Learner& learner, qint64 balance)
{
    learner.balance = balance;
    learner.lowestSeen = std::min(learner.lowestSeen, balance);
}

QJsonObject Load::bodyFor(const PaidFeature& feature, Learner& learner) const
{
    // bounded(n) gives 0 to n - 1, so the list must not be empty.
    const auto any = [&learner](const QStringList& list) { return list.at(learner.random.bounded(int(list.size()))); };
    // Words go in order rather than at random, so that lookups bring new words for a story.
    // nextWord moves on only when a lookup is done, so a refused or lost one asks for the same
    // word again.
    if (feature.name == u"word-lookup")
        return { { u"word"_s, words.at(learner.nextWord % words.size()) }, { u"langCode"_s, u"en"_s },
            { u"sentence"_s, QString() }, { u"storyId"_s, QString() } };
    if (feature.name == u"audio")
        return { { u"lang"_s, u"en"_s }, { u"text"_s, any(sentences) } };
    if (feature.name == u"correction")
        return { { u"text"_s, any(drafts) }, { u"langCode"_s, u"en"_s } };
    if (feature.name == u"dictionary")
        return { { u"word"_s, any(words) }, { u"langCode"_s, u"en"_s } };
    return { { u"level"_s, 1 }, { u"langCode"_s, u"en"_s } };
}

void Load::noteTaken(qint64 coins)
{
    m_takenSoFar += coins;
    // All the money there can be: with the defaults 50 * 60 + 100 * 20 = 5000 coins, so the kill
    // comes once 2500 are taken; with --short it is 4 * 12 + 6 * 5 = 78, so at 39.
    const qint64 money = m_options.clients * m_options.startCoins + m_options.codes * m_options.codeCoins;
    if (m_options.kill && !m_killed && m_takenSoFar * 2 >= money) {
        // Set here and not in killAndRestart(), so that other learners' payments before the timer
        // fires do not schedule a second kill.
        m_killed = true;
        // Leaves the restart to the event loop, because this is called from a learner's coroutine
        // in the middle of booking its answer.
        QTimer::singleShot(0, [this] { killAndRestart(); });
    }
}

QCoro::Task<> Load::learn(Learner& learner)
{
    while (!m_broken) {
        // Pointers into the constant paidFeatures, so they stay valid across the co_await below.
        QList<const PaidFeature*> affordable;
        for (const PaidFeature& feature : paidFeatures) {
            const bool hasWords = feature.name != u"private_stories" || learner.newWords >= 6;
            if (hasWords && m_prices.value(feature.name) <= learner.balance)
                affordable.append(&feature);
        }
        // A learner without money goes on as long as codes are left, since one of them may pay for
        // more; it stops when it can neither buy nor redeem.
        if (affordable.isEmpty() && m_pool.isEmpty())
            break;
        // Tries a code about once in eight turns while it can still buy something, and in every
        // turn once it cannot. Nothing suspends between this test and the pick in redeem(), so the
        // pool is still filled there.
        if (!m_pool.isEmpty() && (affordable.isEmpty() || learner.random.bounded(8) == 0))
            co_await redeem(learner);
        else
            co_await spend(learner, *affordable.at(learner.random.bounded(int(affordable.size()))));
    }
}

QCoro::Task<> Load::spend(Learner& learner, const PaidFeature& feature)
{
    const qint64 price = m_prices.value(feature.name);
    const Answer answer = co_await call(*learner.network, feature.path, learner.token, bodyFor(feature, learner));
    if (answer.isLost()) {
        // The price may or may not have been taken, so it is kept apart from taken for
        // accountsAgree() to weigh, and the balance is asked for again instead of being worked
        // out.
        learner.unknown.append(price);
        co_await balanceOf(learner);
        co_return;
    }
    const bool isStory = feature.name == u"private_stories";
    if (answer.isDone()) {
        learner.taken += price;
        // The answer's own balance is not used: the price is subtracted here, and the final
        // balance from the service later shows whether that was right.
        noteBalance(learner, learner.balance - price);
        noteTaken(price);
        if (feature.name == u"word-lookup") {
            ++learner.nextWord;
            ++learner.newWords;
        } else if (isStory) {
            learner.newWords = 0;
        }
    } else if (answer.statusCode == 402) {
        // The service sees less money than the learner thought; without the new balance the
        // learner could choose the same feature again and again.
        co_await balanceOf(learner);
    } else if (isStory && answer.statusCode == 409) {
        learner.newWords = 0; // its words were collected before
    } else {
        stopOnUnexpected(answer, feature.path);
    }
}

QCoro::Task<> Load::redeem(Learner& learner)
{
    // The code stays in the pool while the request is under way, so several learners can pick the
    // same one; that is the race being tested.
    const QString code = m_pool.at(learner.random.bounded(int(m_pool.size())));
    QJsonObject body;
    body.insert(u"code"_s, code);
    const Answer answer = co_await call(*learner.network, paths::coins, learner.token, body);
    // Done whatever the answer, so each code is eventually used up and the learners can finish.
    // For the later ones in a race the code is already gone and this does nothing.
    m_pool.removeOne(code);
    if (answer.isLost()) {
        // Negative because a redemption that went through adds coins: a lost answer for a 20-coin
        // code may leave the balance 20 higher than the books say.
        learner.unknown.append(-m_codeCoins.value(code));
        co_await balanceOf(learner);
    } else if (answer.isDone()) {
        learner.given += m_codeCoins.value(code);
        ++m_redeemed[code];
        // Takes the balance from the answer, unlike spend(), which subtracts the price itself.
        noteBalance(learner, answer.result[u"coins"_s].toInteger());
    } else if (answer.statusCode != 409) {
        // A 409 is the expected answer for whoever loses the race and needs no booking; anything
        // else ends the run.
        stopOnUnexpected(answer, paths::coins);
    }
}

void Load::stopOnUnexpected(const Answer& answer, const QString& path)
{
    std::printf("unexpected answer to %s: HTTP %d, envelope %d\n", qPrintable(path), answer.status, answer.statusCode);
    m_broken = true;
}

void Load::killAndRestart()
{
    QElapsedTimer down;
    down.start();
    m_service.stop(SIGKILL);
    if (!m_service.start()) {
        std::fprintf(stderr, "the service did not start again on its data:\n%s\n", m_service.log().constData());
        m_broken = true;
        return;
    }
    // Read again because the restarted service may listen on another port.
    m_origin = u"https://"_s + m_service.host();
    m_restartMs = down.elapsed();
}

bool Load::databaseIsIntact() const
{
    const QString connection = u"integrity"_s;
    bool intact = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
        database.setDatabaseName(QDir(m_service.dataDir()).filePath(u"service.sqlite"_s));
        if (database.open()) {
            QSqlQuery check(database);
            intact = check.exec(u"PRAGMA integrity_check"_s) && check.next() && check.value(0).toString() == u"ok";
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return intact;
}

// Per learner: start + given − taken must be the final balance, up to some of its requests with lost answers.
bool Load::accountsAgree() const
{
    bool agree = true;
    for (const auto& learner : m_learners) {
        // Coins that are missing (positive) or surplus (negative) by the answers received. Started
        // 60, given 20, taken 30 and now 45 leaves 5 to explain.
        const qint64 unexplained = learner->start + learner->given - learner->taken - learner->final;
        // Grows into the sums of all subsets of the unknown requests, as each may have been
        // carried out or not. Unknown 2 and 5 give 0, 2, 7 and 5, so 5 missing coins are explained
        // and 4 are not. Without lost answers only 0 will do.
        QSet<qint64> explainable { 0 };
        for (const qint64 coins : learner->unknown) {
            // A copy, because inserting into the set while iterating over it would invalidate the
            // iterators and could count the same request twice.
            const QSet<qint64> before = explainable;
            for (const qint64 sum : before)
                explainable.insert(sum + coins);
        }
        if (learner->final < 0 || learner->lowestSeen < 0) {
            std::printf("FAILED %s: a negative balance (%lld at the end, %lld the lowest seen)\n",
                qPrintable(learner->email), learner->final, learner->lowestSeen);
            agree = false;
        }
        if (!explainable.contains(unexplained)) {
            std::printf("FAILED %s: started %lld, given %lld, taken %lld, has %lld; %lld coins unexplained by %lld "
                        "lost answers\n",
                qPrintable(learner->email), learner->start, learner->given, learner->taken, learner->final, unexplained,
                qint64(learner->unknown.size()));
            agree = false;
        }
    }
    // Catches a code that paid out to two learners, which the per-learner sums cannot show as each
    // of them would add up.
    for (auto code = m_redeemed.cbegin(); code != m_redeemed.cend(); ++code) {
        if (code.value() > 1) {
            std::printf("FAILED promo code %s redeemed %d times\n", qPrintable(code.key()), code.value());
            agree = false;
        }
    }
    return agree;
}

void Load::report(double seconds) const
{
    const qsizetype requests = m_latencies.size() + m_lost;
    qint64 given = 0;
    qint64 taken = 0;
    for (const auto& learner : m_learners) {
        given += learner->given;
        taken += learner->taken;
    }
    std::printf("%d clients, %lld requests in %.1f s: %.0f requests/s\n", m_options.clients, qint64(requests), seconds,
        double(requests) / seconds);
    std::printf("latency: p50 %.1f ms, p95 %.1f ms, max %.1f ms\n", bench::median(m_latencies),
        bench::percentile(m_latencies, 0.95), bench::maximum(m_latencies));
    std::printf("answers: %d done, %d refused, %d other 4xx, %d 5xx, %d lost\n", m_done, m_refused, m_httpErrors,
        m_serverErrors, m_lost);
    std::printf("coins: %lld at the start, %lld from %lld of %d promo codes, %lld taken by paid requests\n",
        m_options.clients * m_options.startCoins, given, qint64(m_redeemed.size()), m_options.codes, taken);
    if (m_options.kill)
        std::printf("killed with SIGKILL, %s; started again in %lld ms\n", m_killed ? "halfway" : "never", m_restartMs);
}

QCoro::Task<int> Load::run()
{
    if (!m_service.start()) {
        std::fprintf(stderr, "the service did not start:\n%s\n", m_service.log().constData());
        co_return 1;
    }
    m_origin = u"https://"_s + m_service.host();
    m_tls = QSslConfiguration::defaultConfiguration();
    m_tls.addCaCertificates(QSslCertificate::fromPath(m_service.certificateFile()));

    QNetworkAccessManager adminNetwork;
    const QByteArray admin = co_await logIn(adminNetwork, adminEmail);
    const std::optional<QJsonObject> noBody;
    const Answer session = co_await call(adminNetwork, paths::session, admin, noBody);
    for (const QJsonValue& cost : session.result[u"featureCosts"_s].toArray())
        m_prices.insert(cost[u"feature"_s].toString(), cost[u"cost"_s].toInteger());
    const QJsonObject promo { { u"numberOfCoins"_s, m_options.codeCoins } };
    for (int code = 0; code < m_options.codes; ++code)
        co_await call(adminNetwork, paths::promoCodes, admin, promo);
    const Answer codes = co_await call(adminNetwork, paths::promoCodes, admin, noBody);
    for (const QJsonValue& code : codes.result.toArray()) {
        m_pool.append(code[u"promoCode"_s].toString());
        m_codeCoins.insert(m_pool.last(), code[u"numberOfCoins"_s].toInteger());
    }
    // Without every price and code the learners' decisions and the sums would mean nothing, so the
    // run ends before any load.
    if (m_prices.size() != paidFeatures.size() || m_pool.size() != m_options.codes) {
        std::fprintf(stderr, "the service gave %lld prices and %lld promo codes\n", qint64(m_prices.size()),
            qint64(m_pool.size()));
        co_return 1;
    }

    std::vector<QCoro::Task<>> tasks;
    for (int index = 0; index < m_options.clients; ++index) {
        auto learner = std::make_unique<Learner>();
        learner->email = u"learner-%1@load.test"_s.arg(index);
        learner->network = std::make_unique<QNetworkAccessManager>();
        learner->random.seed(quint32(index + 1));
        // A QCoro task starts running when it is called, so the learners log in side by side; the
        // loop below only waits for them. The learner lives on the heap, so the reference held by
        // the task stays valid while m_learners grows.
        tasks.push_back(setUp(*learner));
        m_learners.push_back(std::move(learner));
    }
    for (QCoro::Task<>& task : tasks)
        co_await task;
    tasks.clear();

    m_measuring = true;
    QElapsedTimer clock;
    clock.start();
    for (const auto& learner : m_learners)
        tasks.push_back(learn(*learner));
    for (QCoro::Task<>& task : tasks)
        co_await task;
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    m_measuring = false;

    // Asked while the service still runs, and after all learners are done, so no request of theirs
    // can change a balance any more.
    for (const auto& learner : m_learners)
        learner->final = co_await balanceOf(*learner);
    const int exitCode = m_service.stop(SIGTERM);
    report(seconds);

    // A broken run is failed without comparing the accounts, since its learners stopped midway.
    bool passed = !m_broken && accountsAgree();
    // Prints each failed condition and goes on, so one run shows all that is wrong; passed can
    // only turn from true to false.
    const auto require = [&passed](bool holds, const char* failure) {
        if (!holds)
            std::printf("FAILED %s\n", failure);
        passed = passed && holds;
    };
    require(m_serverErrors == 0, "answers with a 5xx status");
    require(m_httpErrors == 0, "answers with an unexpected HTTP status");
    require(m_options.kill || m_lost == 0, "answers lost without a kill");
    require(!m_options.kill || m_killed, "the service was never killed");
    require(m_pool.isEmpty(), "promo codes left untried");
    require(exitCode == 0, "the service did not stop cleanly on SIGTERM");
    // The service has exited by now, so the file is read while nothing writes to it.
    require(databaseIsIntact(), "the database fails its integrity check");
    std::printf("%s\n", passed ? "every check passed" : "FAILED");
    co_return passed ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({
        { u"clients"_s, u"Simulated clients (default 50)."_s, u"n"_s },
        { u"start-coins"_s, u"Coins of each new account (default 60)."_s, u"n"_s },
        { u"codes"_s, u"Promo codes made by the administrator (default 100)."_s, u"n"_s },
        { u"code-coins"_s, u"Coins of each promo code (default 20)."_s, u"n"_s },
        { u"story-seconds"_s, u"How long a personal story takes (default 1)."_s, u"n"_s },
        { u"kill"_s, u"Kill the service with SIGKILL halfway and start it again on its data."_s },
        { u"short"_s, u"A run of a few seconds: 4 clients with little money."_s },
    });
    parser.process(application);

    Options options;
    // Comes before the single options, so these override it: --short --clients 8 runs 8 clients
    // with 12 coins each.
    if (parser.isSet(u"short"_s))
        options = { .clients = 4, .startCoins = 12, .codes = 6, .codeCoins = 5, .storySeconds = 0 };
    // Generic because the fields are int and qint64. An option not given leaves the field alone; a
    // negative number or text that is no number becomes 0.
    const auto number = [&parser](const QString& name, auto& value) {
        if (parser.isSet(name))
            value = std::max(0, parser.value(name).toInt());
    };
    number(u"clients"_s, options.clients);
    number(u"start-coins"_s, options.startCoins);
    number(u"codes"_s, options.codes);
    number(u"code-coins"_s, options.codeCoins);
    number(u"story-seconds"_s, options.storySeconds);
    options.kill = parser.isSet(u"kill"_s);

    Load load(options);
    // Runs the event loop until the coroutine has finished, so the application object must exist
    // by then.
    return QCoro::waitFor(load.run());
}
