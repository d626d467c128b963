/*
 * Tests that speech is paid for with coins and made by a limited number of espeak-ng processes.
 * Each test first puts a fake espeak-ng on the PATH and then starts a service, so that the
 * service's processes log their start and end. Two of the tests also hold the processes in
 * mid-run, count starts, refusals and coins meanwhile, then release them and read the last
 * answers. The order of creation matters at the end too: the service is destroyed before the PATH
 * is put back and the script's folder is removed.
 */
#include "support/service_harness.h"
#include "support/test_runner.h"

#include "domain/speech_synthesizer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Stands in for espeak-ng on the PATH: notes each start and end in a file, waits while held, then speaks with the
// real one, fails, or ends without writing anything.
class FakeSpeaker {
public:
    // Speak needs the real espeak-ng to be installed. Fail ends with exit code 1, while
    // WriteNothing ends with 0 and no output, so there the exit code alone does not show the
    // failure.
    enum class Then { Speak, Fail, WriteNothing };

    explicit FakeSpeaker(Then then)
        : m_path(qgetenv("PATH"))
    {
        // Looked up before the PATH changes; afterwards the search would find this script, which
        // would then call itself without end.
        const QString real = QStandardPaths::findExecutable(u"espeak-ng"_s);
        // In the two failing endings, cat reads standard input to its end, so that a sender of
        // text does not meet a closed pipe.
        const QString ending = then == Then::Speak ? u"'%1' \"$@\""_s.arg(real)
            : then == Then::Fail                   ? u"cat >/dev/null; false"_s
                                                   : u"cat >/dev/null"_s;
        QFile script(m_folder.filePath(u"espeak-ng"_s));
        script.open(QIODevice::WriteOnly);
        // The + is logged before the wait, so a held process already counts as started. The exit
        // code is kept in status because the second echo would overwrite it. The - is logged
        // before the script exits, so a process begun after that exit logs its + later. One arg()
        // call fills all the places in a single pass, so a % in a path is not taken for a
        // placeholder.
        script.write(u"#!/bin/sh\necho + >>'%1'\nwhile [ -e '%2' ]; do sleep 0.05; done\n%3\nstatus=$?\n"
                     u"echo - >>'%1'\nexit $status\n"_s.arg(logFile(), holdFile(), ending)
                         .toUtf8());
        // Closing writes out the buffer, and Linux refuses to run a script's file while it is open
        // for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The folder goes in front so that its espeak-ng is found first; the rest stays, as the
        // script needs cat and sleep. The PATH belongs to the whole process, so two fakes must not
        // be in use at once.
        qputenv("PATH", m_folder.path().toLocal8Bit() + ':' + m_path);
    }
    ~FakeSpeaker() { qputenv("PATH", m_path); }
    FakeSpeaker(const FakeSpeaker&) = delete;
    FakeSpeaker& operator=(const FakeSpeaker&) = delete;

    // An empty file is the signal. Call this before a process starts, or it may run through
    // without waiting.
    void hold()
    {
        QFile file(holdFile());
        file.open(QIODevice::WriteOnly);
    }
    // Held processes look for the file every 0.05 seconds, so they go on shortly after this and
    // not at once.
    void release() { QFile::remove(holdFile()); }
    qsizetype starts() const { return log().count('+'); }
    // The most processes that ran at once.
    int mostAtOnce() const
    {
        // Replays the log: for + + - + - - the count goes 1, 2, 1, 2, 1, 0 and the result is 2.
        // The line breaks between the signs add 0.
        int running = 0;
        int most = 0;
        for (const char change : log()) {
            running += change == '+' ? 1 : change == '-' ? -1 : 0;
            most = std::max(most, running);
        }
        return most;
    }

private:
    QByteArray log() const
    {
        QFile file(logFile());
        // The log file does not exist until a process starts, so a failed open reads as no starts.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString logFile() const { return m_folder.filePath(u"log"_s); }
    QString holdFile() const { return m_folder.filePath(u"hold"_s); }

    QTemporaryDir m_folder;
    QByteArray m_path;
};

QByteArray speechBody(const QString& text)
{
    return QJsonDocument(QJsonObject { { u"lang"_s, u"en"_s }, { u"text"_s, text } }).toJson(QJsonDocument::Compact);
}

qint64 coinsOf(ServiceHarness& service, const QByteArray& token)
{
    return service.get("/api/auth/coins", token).resultObject()[u"coins"_s].toInteger();
}

} // namespace

// Lets the enumeration be a column of the test data. The macro has to stand outside of any
// namespace.
Q_DECLARE_METATYPE(FakeSpeaker::Then)

class ServiceSpeechTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneCoinStartsOneProcess();
    void failedSpeechGivesTheCoinBack_data();
    void failedSpeechGivesTheCoinBack();
    void processesAreBoundedPerUserAndInAll();
};

void ServiceSpeechTest::oneCoinStartsOneProcess()
{
    FakeSpeaker speaker(FakeSpeaker::Then::Speak);
    speaker.hold();
    // One coin pays for one request. If the coin were taken only after the speech, several
    // processes would start while the first is held.
    ServiceHarness service([](ServiceConfig& config) { config.startCoins = 1; });
    const QByteArray token = service.logIn(u"anna@example.com"_s);

    // A hundred at once, over clients of their own (one client sends at most six at a time).
    std::vector<std::unique_ptr<QNetworkAccessManager>> clients;
    QList<QNetworkReply*> replies;
    for (int index = 0; index < 100; ++index) {
        // A new client for every fifth request makes 20 clients with five requests each, below the
        // six, so none waits in its client.
        if (index % 5 == 0)
            clients.push_back(std::make_unique<QNetworkAccessManager>());
        // The number makes each text different, so no request can be served with the speech of
        // another. Ten repeats give 420 or 430 characters, within the 500 allowed.
        const QString text = u"Line number %1 of the story, spoken aloud. "_s.arg(index).repeated(10).left(500);
        replies.append(service.send(*clients.back(), "POST", "/api/tts/synthesize", token, speechBody(text)));
    }
    const auto finished = [&replies] { return std::ranges::count_if(replies, &QNetworkReply::isFinished); };
    // All but the paid one are refused while it is still being spoken.
    QTRY_COMPARE_WITH_TIMEOUT(finished(), 99, 60000);
    QCOMPARE(speaker.starts(), 1);
    QNetworkReply* const spoken = *std::ranges::find_if(replies, [](QNetworkReply* reply) { return !reply->isFinished(); });
    replies.removeOne(spoken);
    for (QNetworkReply* reply : std::as_const(replies))
        QCOMPARE(ServiceHarness::answerOf(reply).statusCode(), 402);

    // Released only after the refusals are checked; until then the paid request cannot finish.
    speaker.release();
    QCOMPARE(ServiceHarness::answerOf(spoken).statusCode(), 200);
    QCOMPARE(speaker.starts(), 1);
    QCOMPARE(coinsOf(service, token), 0);
}

void ServiceSpeechTest::failedSpeechGivesTheCoinBack_data()
{
    QTest::addColumn<FakeSpeaker::Then>("then");
    QTest::newRow("espeak-ng fails") << FakeSpeaker::Then::Fail;
    QTest::newRow("espeak-ng writes nothing") << FakeSpeaker::Then::WriteNothing;
}

void ServiceSpeechTest::failedSpeechGivesTheCoinBack()
{
    QFETCH(FakeSpeaker::Then, then);
    const FakeSpeaker speaker(then);
    ServiceHarness service([](ServiceConfig& config) { config.startCoins = 1; });
    const QByteArray token = service.logIn(u"anna@example.com"_s);

    const Answer answer = service.call("POST", "/api/tts/synthesize", token, speechBody(u"A lamp."_s));
    QCOMPARE(answer.statusCode(), 500);
    QCOMPARE(answer.error(), u"Не удалось озвучить текст. Попробуйте ещё раз позже."_s);
    // One coin before and one after: the failed speech has cost nothing.
    QCOMPARE(coinsOf(service, token), 1);
    // No audio file may stay behind, not even an empty one.
    QCOMPARE(QDir(service.config().dataDir + u"/audio"_s).entryList(QDir::Files), QStringList());
}

void ServiceSpeechTest::processesAreBoundedPerUserAndInAll()
{
    // The numbers below are written for these limits, so a change to either stops the build here
    // first.
    static_assert(SpeechSynthesizer::mostPerUser == 2 && SpeechSynthesizer::mostRunning == 4);
    FakeSpeaker speaker(FakeSpeaker::Then::Speak);
    speaker.hold();
    ServiceHarness service;
    QList<QByteArray> tokens;
    for (const QString& name : { u"anna"_s, u"ben"_s, u"cleo"_s })
        tokens.append(service.logIn(name + u"@example.com"_s));
    // It carries six requests in all, just what one client sends at a time, so the last ones reach
    // the service while the first are held.
    QNetworkAccessManager otherClient;
    QList<QNetworkReply*> accepted;
    const auto speak = [&](const QByteArray& token, const QString& text) {
        accepted.append(service.send(otherClient, "POST", "/api/tts/synthesize", token, speechBody(text)));
    };

    // Two each under way; a third of Anna's is refused at once, and keeps its coin.
    speak(tokens[0], u"The first lamp."_s);
    speak(tokens[0], u"The second lamp."_s);
    // Both processes must be running before the third request, which is then refused for the limit
    // per user.
    QTRY_COMPARE_WITH_TIMEOUT(speaker.starts(), 2, 20000);
    const Answer third = service.call("POST", "/api/tts/synthesize", tokens[0], speechBody(u"The third lamp."_s));
    QCOMPARE(third.statusCode(), 429);
    QCOMPARE(third.error(), u"Дождитесь окончания прошлой озвучки."_s);
    // A user starts with 50 coins here, so 48 means that the two under way are paid and the
    // refused one is not.
    QCOMPARE(coinsOf(service, tokens[0]), 50 - 2);

    // Beyond four processes the others wait their turn, paid for.
    for (const qsizetype user : { 1, 2 }) {
        speak(tokens[user], u"A lamp for user %1."_s.arg(user));
        speak(tokens[user], u"Another lamp for user %1."_s.arg(user));
    }
    // Anna's two and two of the four new ones run, while the remaining two wait for a place.
    QTRY_COMPARE_WITH_TIMEOUT(speaker.starts(), 4, 20000);
    QVERIFY(std::ranges::none_of(accepted, &QNetworkReply::isFinished));
    QCOMPARE(coinsOf(service, tokens[2]), 50 - 2);

    speaker.release();
    for (QNetworkReply* reply : std::as_const(accepted))
        QCOMPARE(ServiceHarness::answerOf(reply).statusCode(), 200);
    // Six starts for six accepted requests: the refused one began no process.
    QCOMPARE(speaker.starts(), 6);
    QCOMPARE(speaker.mostAtOnce(), 4);
    // The same text and user as in the refusal, accepted now that the earlier speech has ended.
    QCOMPARE(service.call("POST", "/api/tts/synthesize", tokens[0], speechBody(u"The third lamp."_s)).statusCode(), 200);
}

QUILLORA_TEST_CLASS(ServiceSpeechTest, Gui);
#include "tst_service_speech.moc"
