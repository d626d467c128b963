/*
 * Checks the service's language tools through HTTP requests: word translation, correction,
 * dictionary, speech and story writing, along with the BackgroundWork class by itself. Before each
 * test and each data row, init() starts a new service and logs one user in, so balances and
 * collected words don't carry over. A test posts JSON with that user's token, reads the answer and
 * often compares the balance, which starts at 50, to see what was charged. Tests that need another
 * starting balance or a second service build their own ServiceHarness and log in to it separately.
 */
#include "support/service_harness.h"
#include "support/test_runner.h"

#include "base/background_work.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// What a WAV file says of itself; a file that is not a whole PCM WAV gives no data.
struct WavHeader {
    // Stays 0 when no "fmt " chunk is found, which the speech test tells apart from PCM, format 1.
    quint16 format = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bitsPerSample = 0;
    // Bytes of samples. It is also 0 when there is no data chunk or when that chunk does not end
    // where the file ends.
    quint32 dataSize = 0;
};

// Walks the file chunk by chunk: a four-byte id, a size, then that many bytes. The size in the
// RIFF header leaves out the 8 bytes of the id and the size itself, so a file of 1044 bytes has to
// say 1036. An empty file or one cut short fails that check and gives a header of zeros.
WavHeader wavHeaderOf(const QByteArray& file)
{
    WavHeader header;
    QDataStream stream(file);
    // WAV numbers are little-endian while QDataStream reads big-endian by default; without this
    // the sizes would come out byte-swapped and the RIFF check would fail.
    stream.setByteOrder(QDataStream::LittleEndian);
    char riff[4] = {};
    char wave[4] = {};
    quint32 riffSize = 0;
    stream.readRawData(riff, 4);
    stream >> riffSize;
    stream.readRawData(wave, 4);
    if (QByteArray(riff, 4) != "RIFF" || QByteArray(wave, 4) != "WAVE" || riffSize != file.size() - 8)
        return {};
    while (!stream.atEnd()) {
        char id[4] = {};
        quint32 size = 0;
        stream.readRawData(id, 4);
        stream >> size;
        // Taken after the id and the size were read, so it marks the first byte of the chunk's
        // content.
        const qint64 chunkStart = stream.device()->pos();
        if (QByteArray(id, 4) == "fmt ") {
            stream >> header.format >> header.channels >> header.sampleRate;
            stream.skipRawData(6); // bytes per second, bytes per frame
            stream >> header.bitsPerSample;
        } else if (QByteArray(id, 4) == "data") {
            // With 1000 bytes of samples after a 44-byte header, 44 + 1000 equals the file's 1044
            // and the size counts. A chunk that promises more than the file holds, or has another
            // chunk after it, gives 0.
            header.dataSize = chunkStart + size == file.size() ? size : 0;
        }
        // Seeking from the chunk's start passes over whatever was not read: a "fmt " chunk may be
        // longer than the 16 bytes taken above, and chunks of other kinds are not read at all.
        stream.device()->seek(chunkStart + size);
    }
    return header;
}

} // namespace

// Qt Test runs the private slots as tests, apart from init() and cleanup(), which surround each
// run, and the slots ending in _data, which fill the table of rows for the test of the same name.
class ServiceToolsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_service.reset(); }

    void wordIsTranslatedFromTheGlossaryAndTheStory_data();
    void wordIsTranslatedFromTheGlossaryAndTheStory();
    void correctionGivesATipPerChange();
    void correctionWaitsForAWorkerWithoutHoldingUpOthers();
    void backgroundWorkYieldsToTheEventLoop();
    void backgroundWorkEndsBeforeItsOwner();
    void dictionaryAnswersEntriesWithExamples();
    void speechIsAPlayableWav_data();
    void speechIsAPlayableWav();
    void refusedSpeechLeavesNoFile();
    void speechFileNamesNeedTheServicesKey();
    void overlongSpeechIsRefused_data();
    void overlongSpeechIsRefused();
    void publicStoryIsWrittenWithTranslations();

private:
    // Asks the service at each call, so the number reflects the requests answered so far. A
    // missing field would read as 0.
    qint64 coins() { return m_service->get("/api/auth/coins", m_token).resultObject()[u"coins"_s].toInteger(); }
    // The name of the audio file of the text, spoken by the service for the token.
    static QString spokenFileName(ServiceHarness& service, const QByteArray& token, const QString& text)
    {
        // The name is what follows the last slash, so ".../audio/ab.wav" gives "ab.wav". An answer
        // without audioUrl gives an empty string, which callers have to rule out before they
        // compare names.
        const Answer answer
            = service.post("/api/tts/synthesize", token, { { u"lang"_s, u"en"_s }, { u"text"_s, text } });
        return answer.resultObject()[u"audioUrl"_s].toString().section(u'/', -1);
    }

    std::unique_ptr<ServiceHarness> m_service;
    // Issued by m_service and still accepted after its restart(). A second harness needs a token
    // from its own logIn().
    QByteArray m_token;
};

void ServiceToolsTest::init()
{
    m_service = std::make_unique<ServiceHarness>();
    m_token = m_service->logIn(u"anna@example.com"_s);
}

// An empty QString in a row means the field is expected to be empty or absent, as both read as an
// empty string in the test.
void ServiceToolsTest::wordIsTranslatedFromTheGlossaryAndTheStory_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("storyId");
    QTest::addColumn<QString>("translation"); // the first of the word
    QTest::addColumn<QString>("infinitive");
    QTest::addColumn<QString>("singleForm");
    QTest::addColumn<QString>("sentenceTranslation");
    QTest::newRow("a sentence of the story")
        << u"en"_s << u"Baker"_s << u"Omar is a baker."_s << u"en-the-night-baker"_s << u"пекарь"_s << QString()
        << u"baker"_s << u"Омар — пекарь."_s;
    QTest::newRow("a verb with its infinitive")
        << u"en"_s << u"bakes"_s << u"At four o'clock he bakes it."_s << u"en-the-night-baker"_s << u"печь"_s
        << u"bake"_s << QString() << u"В четыре часа он его печёт."_s;
    QTest::newRow("a Spanish word with an accent")
        << u"es"_s << u"difícil."_s << u"Al principio fue muy difícil."_s << u"es-la-bicicleta-roja"_s << u"трудный"_s
        << QString() << u"difícil"_s << u"Сначала было очень трудно."_s;
    // The sentence is that of the first row, but the story id belongs to another story. The
    // expected translation therefore changes from the story's own to one made word by word, with
    // the verb left in its infinitive.
    QTest::newRow("a sentence of another story is glossed")
        << u"en"_s << u"baker"_s << u"Omar is a baker."_s << u"en-the-last-train"_s << u"пекарь"_s << QString()
        << u"baker"_s << u"Омар быть пекарь."_s;
    // Without a translation for the word, the sentence is still glossed: the unknown word stays as
    // it is, the article drops out and "sleeps" becomes its infinitive.
    QTest::newRow("an unknown word") << u"en"_s << u"Zyzzyva"_s << u"A zyzzyva sleeps."_s << QString() << QString()
                                     << QString() << QString() << u"Zyzzyva спать."_s;
}

void ServiceToolsTest::wordIsTranslatedFromTheGlossaryAndTheStory()
{
    QFETCH(QString, lang);
    QFETCH(QString, word);
    QFETCH(QString, sentence);
    QFETCH(QString, storyId);
    QFETCH(QString, translation);
    QFETCH(QString, infinitive);
    QFETCH(QString, singleForm);
    QFETCH(QString, sentenceTranslation);
    const Answer answer = m_service->post("/api/translate/word", m_token,
        { { u"word"_s, word }, { u"langCode"_s, lang }, { u"sentence"_s, sentence }, { u"storyId"_s, storyId } });
    QCOMPARE(answer.statusCode(), 200);
    const QJsonObject result = answer.resultObject();
    // An index past the end of a JSON array reads as undefined and then as an empty string, so the
    // row with the unknown word passes without a case of its own.
    QCOMPARE(result[u"wordTranslations"_s][0].toString(), translation);
    QCOMPARE(result[u"infinitive"_s].toString(), infinitive);
    // The two are filled together or not at all: "bakes" has the infinitive "bake" and
    // translations of it, "Baker" has neither.
    QCOMPARE(result[u"infinitiveTranslations"_s].toArray().isEmpty(), infinitive.isEmpty());
    QCOMPARE(result[u"singleForm"_s].toString(), singleForm);
    QCOMPARE(result[u"sentenceTranslaton"_s].toString(), sentenceTranslation);
    QCOMPARE(result[u"partOfSpeech"_s].toString().isEmpty(), translation.isEmpty());
    // The further examples must not repeat the sentence the reader already has in front of them,
    // and each needs a translation to be of use.
    for (const QJsonValue& example : result[u"examples"_s].toArray()) {
        QVERIFY(example[u"example"_s].toString() != sentence);
        QVERIFY(!example[u"translation"_s].toString().isEmpty());
    }
    QCOMPARE(result[u"examples"_s].toArray().isEmpty(), translation.isEmpty());
    // A word costs 1 of the 50 coins, and the row with the unknown word shows that a lookup
    // without a translation is charged too.
    QCOMPARE(coins(), 49);

    // The word is collected as the key it was looked up by, its sentence with the translation answered.
    const QJsonObject collected
        = m_service->get("/api/stories/" + lang.toUtf8() + "/words?storyId=", m_token).resultArray().first().toObject();
    // The key is in lower case and without punctuation: "Baker" is kept as "baker" and "difícil."
    // as "difícil". Removing the full stop is enough for the words in these rows.
    QCOMPARE(collected[u"word"_s].toString(), word.toLower().remove(u'.'));
    const QJsonObject example = collected[u"examples"_s].toArray().first().toObject();
    QCOMPARE(example[u"text"_s].toString(), sentence);
    QCOMPARE(example[u"translation"_s].toString(), sentenceTranslation);
    // A sentence sent with an empty story id is stored with a null one, not with an empty string.
    QCOMPARE(example[u"storyId"_s], storyId.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(storyId));
}

// Two changes are needed, "has" to "have" and "a" to "an", so two tips are expected, in the order
// the changes stand in the text. The translation is a gloss, and the request costs 3 coins.
void ServiceToolsTest::correctionGivesATipPerChange()
{
    const Answer answer = m_service->post(
        "/api/translate/correct", m_token, { { u"text"_s, u"I has a apple"_s }, { u"langCode"_s, u"en"_s } });
    QCOMPARE(answer.statusCode(), 200);
    const QJsonObject result = answer.resultObject();
    QCOMPARE(result[u"text"_s].toString(), u"I have an apple"_s);
    QCOMPARE(result[u"tips"_s].toArray(),
        (QJsonArray { u"С подлежащим «I» глагол to have стоит в форме «have», а не «has»."_s,
            u"Перед «apple» нужен артикль «an»: слово начинается с гласного звука."_s }));
    QCOMPARE(result[u"translation"_s].toString(), u"Я иметь яблоко"_s);
    QCOMPARE(coins(), 50 - 3);
}

// Fills the global thread pool with blocked tasks so that a correction finds no free worker, then
// shows that another request is still answered meanwhile. Once the workers are let go, the two
// corrections compete for a balance that covers one of them. The test relies on the service using
// this process's global pool.
void ServiceToolsTest::correctionWaitsForAWorkerWithoutHoldingUpOthers()
{
    ServiceHarness service([](ServiceConfig& config) { config.startCoins = 3; }); // one correction's price
    const QByteArray token = service.logIn(u"anna@example.com"_s);
    // Every worker thread held until released.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    QSemaphore started;
    QSemaphore gate;
    // A failed QCOMPARE or QVERIFY returns from the function at once, and the workers would then
    // stay blocked for the tests that follow. On the normal path the guard only adds permits
    // nobody waits for.
    const auto release = qScopeGuard([&] { gate.release(threads); });
    for (int index = 0; index < threads; ++index) {
        pool->start([&] {
            started.release();
            gate.acquire();
        });
    }
    // Waits until each task really occupies a thread. Without this a correction could be given a
    // worker that is still free, and the checks below would prove nothing.
    started.acquire(threads);

    // Two corrections, each passing the balance check unless the other was charged first.
    const QByteArray body = QJsonDocument(QJsonObject { { u"text"_s, u"I has a apple"_s }, { u"langCode"_s, u"en"_s } })
                                .toJson(QJsonDocument::Compact);
    QList<QNetworkReply*> corrections;
    int uploaded = 0;
    for (int index = 0; index < 2; ++index) {
        QNetworkReply* reply = service.send("POST", "/api/translate/correct", token, body);
        // The signal can come more than once with everything sent, so a property on the reply
        // keeps one upload from being counted twice. A total of 0 does not count as a body sent.
        QObject::connect(reply, &QNetworkReply::uploadProgress, [&uploaded, reply](qint64 sent, qint64 total) {
            if (sent == total && total > 0 && !reply->property("uploaded").toBool()) {
                reply->setProperty("uploaded", true);
                ++uploaded;
            }
        });
        corrections.append(reply);
    }
    // The macro runs the event loop while it waits, which the uploads need to make progress.
    QTRY_COMPARE_WITH_TIMEOUT(uploaded, 2, 10000);
    QCOMPARE(service.get("/api/auth/session", token).statusCode(), 200);
    // A correction finished by now would have been worked out, or refused, without waiting for a
    // worker.
    QVERIFY(!corrections[0]->isFinished());
    QVERIFY(!corrections[1]->isFinished());

    gate.release(threads);
    QList<int> statusCodes { ServiceHarness::answerOf(corrections[0]).statusCode(),
        ServiceHarness::answerOf(corrections[1]).statusCode() };
    // Either correction may be charged first, so only the pair of codes is fixed, not which
    // request gets which.
    std::ranges::sort(statusCodes);
    QCOMPARE(statusCodes, (QList<int> { 200, 402 }));
    // 3 - 3 leaves 0. A second charge would have needed coins that were not there.
    QCOMPARE(service.get("/api/auth/coins", token).resultObject()[u"coins"_s].toInteger(), 0);
}

void ServiceToolsTest::backgroundWorkYieldsToTheEventLoop()
{
    // Work such as reading a huge upload takes the time the event loop leaves: its thread is nicer, every time.
    BackgroundWork background;
    QList<int> niceness;
    // With twice as many works as threads, a pool of that size has to use threads again. A thread
    // made nicer a second time would then report more than 10 above the loop.
    for (int index = 0; index < 2 * QThreadPool::globalInstance()->maxThreadCount(); ++index) {
        // On Linux niceness belongs to the thread, so getpriority() with 0 reports that of the
        // worker it is called on. The callback appends to a plain list without a lock, so it has
        // to run on the test's own thread.
        background.run([] { return ::getpriority(PRIO_PROCESS, 0); },
            [&niceness](const QFuture<int>& done) { niceness.append(done.result()); });
    }
    QTRY_COMPARE_WITH_TIMEOUT(niceness.size(), 2 * QThreadPool::globalInstance()->maxThreadCount(), 10000);
    // 19 is the highest niceness there is: a loop at 0 expects 10 from its workers, a loop at 12
    // expects 19 and not 22.
    const int loop = ::getpriority(PRIO_PROCESS, 0);
    for (const int value : std::as_const(niceness))
        QCOMPARE(value, std::min(loop + 10, 19));
}

void ServiceToolsTest::backgroundWorkEndsBeforeItsOwner()
{
    // Work may use what the application holds (the fonts of a picture): none of it outlives the object that ran it,
    // queued work included, and none is heard of once the object has gone.
    const int loop = ::getpriority(PRIO_PROCESS, 0);
    // Atomic because works on several threads count at the same time.
    std::atomic_int finished = 0;
    // Declared outside the inner scope, so a callback that came late would still have a living
    // variable to write to and would be noticed.
    bool heard = false;
    const int works = 2 * QThreadPool::globalInstance()->maxThreadCount();
    {
        BackgroundWork background;
        QSemaphore started;
        for (int index = 0; index < works; ++index) {
            background.run(
                [&started, &finished] {
                    started.release();
                    // Long enough that the scope ends while works are still running and others
                    // have not begun.
                    QThread::msleep(50);
                    return ++finished;
                },
                [&heard](const QFuture<int>&) { heard = true; });
        }
        // One started work is enough to wait for. The call blocks without running the event loop,
        // so no event is handled before the scope ends.
        started.acquire();
    }
    // The full count shows that leaving the scope waited for the works and did not drop those
    // still in the queue.
    QCOMPARE(finished.load(), works);
    // Gives a result that was still posted its chance to arrive; without this, heard could stay
    // false merely because no event was handled.
    QCoreApplication::processEvents();
    QVERIFY(!heard);
    // What was still queued ran here, and left the event loop's priority as it was.
    QCOMPARE(::getpriority(PRIO_PROCESS, 0), loop);
}

// The word is asked for with a capital and answered in lower case. A lookup costs 2 coins whether
// or not it finds an entry, so the two here leave 46.
void ServiceToolsTest::dictionaryAnswersEntriesWithExamples()
{
    const Answer found = m_service->post(
        "/api/translate/dictionary", m_token, { { u"word"_s, u"Lighthouse"_s }, { u"langCode"_s, u"en"_s } });
    QCOMPARE(found.statusCode(), 200);
    QCOMPARE(found.resultArray().size(), 1);
    const QJsonObject entry = found.resultArray().first().toObject();
    QCOMPARE(entry[u"word"_s].toString(), u"lighthouse"_s);
    QCOMPARE(entry[u"translation"_s].toString(), u"маяк"_s);
    QCOMPARE(entry[u"partOfSpeech"_s].toString(), u"существительное"_s);
    QVERIFY(!entry[u"meaning"_s].toString().isEmpty());
    const QJsonArray examples = entry[u"examples"_s].toArray();
    QCOMPARE(examples.size(), 2);
    for (const QJsonValue& example : examples) {
        QVERIFY(example[u"text"_s].toString().contains(u"lighthouse"_s, Qt::CaseInsensitive));
        QVERIFY(!example[u"translation"_s].toString().isEmpty());
    }

    const Answer unknown = m_service->post(
        "/api/translate/dictionary", m_token, { { u"word"_s, u"zyzzyva"_s }, { u"langCode"_s, u"en"_s } });
    // An unknown word is a normal answer with an empty list, not an error.
    QCOMPARE(unknown.statusCode(), 200);
    QCOMPARE(unknown.resultArray(), QJsonArray());
    QCOMPARE(coins(), 50 - 2 * 2);
}

// The first two texts are a word and a sentence joined by a full stop without a space, so both are
// spoken in one request.
void ServiceToolsTest::speechIsAPlayableWav_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << u"en"_s << u"bake.At four o'clock he bakes it."_s;
    QTest::newRow("Spanish") << u"es"_s << u"encender.Tomás encendió la vieja lámpara de aceite."_s;
    // Spoken, not taken for options of espeak-ng or of a shell.
    QTest::newRow("like options") << u"en"_s << u"--version -w /tmp/x.wav; echo $HOME"_s;
}

void ServiceToolsTest::speechIsAPlayableWav()
{
    QFETCH(QString, lang);
    QFETCH(QString, text);
    const QJsonObject body { { u"lang"_s, lang }, { u"text"_s, text } };
    const Answer answer = m_service->post("/api/tts/synthesize", m_token, body);
    QCOMPARE(answer.statusCode(), 200);
    const QString audioUrl = answer.resultObject()[u"audioUrl"_s].toString();
    // \z matches at the very end only, while $ would also accept a line break after the name.
    static const QRegularExpression hashedName(u"/audio/[0-9a-f]{64}\\.wav\\z"_s);
    QVERIFY2(audioUrl.startsWith(m_service->origin()) && hashedName.match(audioUrl).hasMatch(), qPrintable(audioUrl));

    // sliced() needs the address to be at least as long as the origin, which the check above has
    // established. What remains is the path, from "/audio/" on.
    const Answer audio = m_service->get(audioUrl.sliced(m_service->origin().size()).toLatin1());
    QCOMPARE(audio.status, 200);
    QCOMPARE(audio.contentType, "audio/wav");
    const WavHeader wav = wavHeaderOf(audio.body);
    QCOMPARE(wav.format, quint16(1)); // PCM
    // Has to come before the division below, whose divisor is made of these three numbers.
    QVERIFY(wav.channels > 0 && wav.sampleRate > 0 && wav.bitsPerSample > 0);
    // Bytes of samples over bytes per second: at 22050 Hz, one channel and 16 bits a second takes
    // 22050 * 1 * 16 / 8 = 44100 bytes. A file cut short has a dataSize of 0 and so lasts 0
    // seconds.
    const double seconds = double(wav.dataSize) / (wav.sampleRate * wav.channels * wav.bitsPerSample / 8);
    QVERIFY2(seconds > 0.5, qPrintable(QString::number(seconds)));

    // The same text again is served from its file, and charged again.
    QCOMPARE(m_service->post("/api/tts/synthesize", m_token, body).resultObject()[u"audioUrl"_s].toString(), audioUrl);
    QCOMPARE(coins(), 50 - 2);
}

void ServiceToolsTest::refusedSpeechLeavesNoFile()
{
    // Enough for one: the first to come pays and is spoken, the others are refused before espeak-ng starts.
    ServiceHarness poor([](ServiceConfig& config) { config.startCoins = 1; });
    const QByteArray token = poor.logIn(u"anna@example.com"_s);
    QList<QNetworkReply*> replies;
    // The three are sent without waiting for an answer in between, so they meet at the service
    // while the one coin is still to be spent.
    for (const QString& text : { u"The first lamp."_s, u"The second lamp."_s, u"The third lamp."_s }) {
        const QJsonObject body { { u"lang"_s, u"en"_s }, { u"text"_s, text } };
        replies.append(poor.send("POST", "/api/tts/synthesize", token, QJsonDocument(body).toJson()));
    }
    QStringList spoken;
    QList<int> statusCodes;
    for (QNetworkReply* reply : replies) {
        const Answer answer = ServiceHarness::answerOf(reply);
        statusCodes.append(answer.statusCode());
        if (answer.statusCode() == 200)
            spoken.append(answer.resultObject()[u"audioUrl"_s].toString().section(u'/', -1));
    }
    // Which of the three is charged first is not fixed, so the codes are compared in sorted order
    // and the name of the spoken file is taken from the answer that succeeded.
    std::ranges::sort(statusCodes);
    QCOMPARE(statusCodes, (QList<int> { 200, 402, 402 }));
    const QDir audio(poor.config().dataDir + u"/audio"_s);
    // The folder must hold the one paid file and nothing else. The retry allows for a file that
    // goes only shortly after the answers have come.
    QTRY_COMPARE(audio.entryList(QDir::Files), spoken);
    QCOMPARE(poor.get("/api/auth/coins", token).resultObject()[u"coins"_s].toInteger(), 0);

    // Those of a service killed while espeak-ng spoke go at the next start.
    QFile left(audio.filePath(u"Ab12Cd.part"_s));
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.close();
    poor.restart();
    // Compared once, without a retry: the leftover has to be gone when restart() returns, while
    // the finished file stays.
    QCOMPARE(audio.entryList(QDir::Files), spoken);
}

// The name of an audio file must not follow from its language and text alone. It has to stay the
// same for one service and differ between two.
void ServiceToolsTest::speechFileNamesNeedTheServicesKey()
{
    const QString text = u"A lamp."_s;
    const QString name = spokenFileName(*m_service, m_token, text);
    QVERIFY(!name.isEmpty());
    // SHA-1 gives 40 hex digits and SHA-256 gives 64, so the name is tested for starting with the
    // digest, which also finds a shorter one with something after it.
    for (const QCryptographicHash::Algorithm algorithm : { QCryptographicHash::Sha1, QCryptographicHash::Sha256 }) {
        const QByteArray plain = QCryptographicHash::hash(u"en\n%1"_s.arg(text).toUtf8(), algorithm).toHex();
        QVERIFY(!name.startsWith(QString::fromLatin1(plain)));
    }
    // The key stays with the data, so a restart reuses the file; another service's key names it otherwise.
    m_service->restart();
    QCOMPARE(spokenFileName(*m_service, m_token, text), name);
    ServiceHarness other;
    const QString otherName = spokenFileName(other, other.logIn(u"anna@example.com"_s), text);
    // An empty name would differ from the first one too, so the comparison below means something
    // only after this check.
    QVERIFY(!otherName.isEmpty());
    QVERIFY(otherName != name);
}

void ServiceToolsTest::overlongSpeechIsRefused_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("statusCode");
    QTest::newRow("the longest") << 500 << 200;
    QTest::newRow("one character more") << 501 << 400;
}

void ServiceToolsTest::overlongSpeechIsRefused()
{
    QFETCH(int, length);
    QFETCH(int, statusCode);
    // The sentence with its space has 14 characters, and 40 of them make 560, enough for both
    // rows. Cutting to length - 1 and adding the full stop gives exactly 500 or 501.
    const QString text = u"A cat sleeps. "_s.repeated(40).left(length - 1) + u'.';
    const Answer answer
        = m_service->post("/api/tts/synthesize", m_token, { { u"lang"_s, u"en"_s }, { u"text"_s, text } });
    QCOMPARE(answer.statusCode(), statusCode);
    if (statusCode == 200)
        return;
    QVERIFY2(answer.error().contains(u"слишком длинный"_s), qPrintable(answer.error()));
    // A text refused for its length costs nothing.
    QCOMPARE(coins(), 50);
}

// Has an administrator create a story, then sends its first line back as a sentence to translate.
// The title joins the two steps, as both the line and its translation have to quote it.
void ServiceToolsTest::publicStoryIsWrittenWithTranslations()
{
    const QByteArray admin = m_service->logIn(ServiceHarness::adminEmail);
    const QJsonObject story
        = m_service->post("/api/stories/createPublic", admin, { { u"level"_s, 5 }, { u"langCode"_s, u"es"_s } })
              .resultObject();
    const QString title = story[u"title"_s].toString();
    // A missing paragraph or line reads as an empty string, which fails the check below and does
    // not crash the test.
    const QString opening = story[u"paragraphs"_s][0][u"lines"_s][0].toString();
    QVERIFY2(opening.startsWith(u"Esta es la historia de «%1»"_s.arg(title)), qPrintable(opening));

    const QJsonObject translated = m_service
                                       ->post("/api/translate/word", admin,
                                           { { u"word"_s, u"historia"_s }, { u"langCode"_s, u"es"_s },
                                               { u"sentence"_s, opening }, { u"storyId"_s, story[u"id"_s] } })
                                       .resultObject();
    const QString translation = translated[u"sentenceTranslaton"_s].toString();
    // The C1–C2 opening, in the story's language, with its own translation.
    QVERIFY2(translation.startsWith(u"Это история «%1», хотя поначалу"_s.arg(title)), qPrintable(translation));
}

// The class uses Q_OBJECT inside a .cpp file, so the file moc makes for it has to be included
// after the class; without it the meta-object would be undefined when linking.
QUILLORA_TEST_CLASS(ServiceToolsTest, Gui);
#include "tst_service_tools.moc"
