#include "support/service_harness.h"
#include "support/test_runner.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList newWords { u"faro"_s, u"barco"_s, u"luz"_s, u"noche"_s, u"escalera"_s, u"tormenta"_s };
const QJsonObject order { { u"level"_s, 1 }, { u"langCode"_s, u"es"_s } };

QString textOf(const QJsonObject& story)
{
    QString text;
    for (const QJsonValue& paragraph : story[u"paragraphs"_s].toArray()) {
        for (const QJsonValue& line : paragraph[u"lines"_s].toArray())
            text += line.toString() + u'\n';
    }
    return text;
}

} // namespace

class ServicePrivateStoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { m_service.reset(); }

    void storyIsWrittenFromTheNewWords();
    void storyBelongsToItsReader();
    void storyLinesCarryTheirTranslations();
    void refusals_data();
    void refusals();
    void balanceSpentWhileWritingRefusesTheStory();
    void stoppingWhileWritingIsClean();

private:
    void start(qint64 startCoins = 50);
    void collect(const QStringList& words);
    bool isInProgress()
    {
        return m_service->get("/api/stories/createPrivate/inProgress", m_token)
            .resultObject()[u"inProgress"_s]
            .toBool();
    }
    qint64 coins() { return m_service->get("/api/auth/coins", m_token).resultObject()[u"coins"_s].toInteger(); }

    std::unique_ptr<ServiceHarness> m_service;
    QByteArray m_token;
};

void ServicePrivateStoryTest::start(qint64 startCoins)
{
    // Writing takes long enough for the test to see it in progress, even on a loaded machine.
    m_service = std::make_unique<ServiceHarness>([startCoins](ServiceConfig& config) {
        config.startCoins = startCoins;
        config.privateStoryTime = std::chrono::seconds(1);
    });
    m_token = m_service->logIn(u"anna@example.com"_s);
}

void ServicePrivateStoryTest::collect(const QStringList& words)
{
    for (const QString& word : words) {
        const QJsonObject body { { u"word"_s, word }, { u"langCode"_s, u"es"_s },
            { u"sentence"_s, u"Una palabra: %1."_s.arg(word) }, { u"storyId"_s, u"es-el-faro-apagado"_s } };
        QCOMPARE(m_service->post("/api/translate/word", m_token, body).statusCode(), 200);
    }
}

void ServicePrivateStoryTest::storyIsWrittenFromTheNewWords()
{
    start();
    collect(newWords);
    const qint64 before = coins();
    QVERIFY(!isInProgress());

    QNetworkReply* writing = m_service->send(
        "POST", "/api/stories/createPrivate", m_token, QJsonDocument(order).toJson(QJsonDocument::Compact));
    QTRY_VERIFY(isInProgress());
    QCOMPARE(coins(), before); // charged once the story is stored
    const Answer second = m_service->post("/api/stories/createPrivate", m_token, order);
    QCOMPARE(second.statusCode(), 409);
    QVERIFY(!second.error().isEmpty());

    const Answer written = ServiceHarness::answerOf(writing);
    QCOMPARE(written.statusCode(), 200);
    QVERIFY(!isInProgress());
    QCOMPARE(coins(), before - 10);

    const QJsonObject story = written.resultObject();
    QCOMPARE(story[u"isPrivate"_s], QJsonValue(true));
    QCOMPARE(story[u"isRead"_s], QJsonValue(false));
    QCOMPARE(story[u"level"_s].toInt(), 1);
    QVERIFY(!story[u"title"_s].toString().isEmpty());
    const QString text = textOf(story);
    for (const QString& word : newWords)
        QVERIFY2(text.contains(word), qPrintable(word));

    for (const QJsonValue& word : m_service->get("/api/stories/es/words?storyId=", m_token).resultArray())
        QCOMPARE(word[u"isUsedInStory"_s], QJsonValue(true));
    // Its words are used up: the next story needs new ones.
    QCOMPARE(m_service->post("/api/stories/createPrivate", m_token, order).statusCode(), 409);
}

void ServicePrivateStoryTest::storyBelongsToItsReader()
{
    start();
    collect(newWords);
    const QString id = m_service->post("/api/stories/createPrivate", m_token, order).resultObject()[u"id"_s].toString();
    QVERIFY(!id.isEmpty());
    const auto listed = [this, &id](const QByteArray& token) {
        for (const QJsonValue& story : m_service->get("/api/stories/es", token).resultArray()) {
            if (story[u"id"_s].toString() == id)
                return true;
        }
        return false;
    };
    const QByteArray ben = m_service->logIn(u"ben@example.com"_s);

    QVERIFY(listed(m_token));
    QVERIFY(!listed(ben));
    QVERIFY(!listed(QByteArray()));
    QVERIFY(!listed(m_service->logIn(ServiceHarness::adminEmail)));
    QCOMPARE(m_service->call("PUT", "/api/stories/es/" + id.toLatin1() + "/read", ben).status, 404);
    QCOMPARE(m_service->call("PUT", "/api/stories/es/" + id.toLatin1() + "/read", m_token).status, 200);
    QCOMPARE(m_service->get("/promo/stories/es/" + id.toLatin1()).status, 404);
}

void ServicePrivateStoryTest::storyLinesCarryTheirTranslations()
{
    start();
    collect(newWords);
    const QJsonObject story = m_service->post("/api/stories/createPrivate", m_token, order).resultObject();
    QCOMPARE(story[u"title"_s].toString(), u"Mis palabras nuevas"_s); // the title of levels A1 and A2
    const QString line = story[u"paragraphs"_s][1][u"lines"_s][0].toString();
    QCOMPARE(line, u"Ana lee la palabra «faro» en un libro."_s);
    const auto translationFor = [this, &story, &line](const QByteArray& token) {
        const QJsonObject body { { u"word"_s, u"faro"_s }, { u"langCode"_s, u"es"_s }, { u"sentence"_s, line },
            { u"storyId"_s, story[u"id"_s] } };
        return m_service->post("/api/translate/word", token, body).resultObject()[u"sentenceTranslaton"_s].toString();
    };
    QCOMPARE(translationFor(m_token), u"Ана читает в книге слово «faro», это «маяк»."_s);
    // Another reader cannot see the story: the line is only glossed.
    QCOMPARE(translationFor(m_service->logIn(u"ben@example.com"_s)), u"Ана читать слово «маяк» в книга."_s);
}

void ServicePrivateStoryTest::refusals_data()
{
    QTest::addColumn<qint64>("startCoins");
    QTest::addColumn<int>("wordCount");
    QTest::addColumn<bool>("switchedOff");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("statusCode");

    QTest::newRow("5 new words") << qint64(50) << 5 << false << order << 409;
    QTest::newRow("balance too low") << qint64(6 + 9) << 6 << false << order << 402;
    QTest::newRow("switched off") << qint64(50) << 6 << true << order << 403;
    QTest::newRow("level above C2") << qint64(50) << 6 << false
                                    << QJsonObject { { u"level"_s, 6 }, { u"langCode"_s, u"es"_s } } << 400;
    QTest::newRow("unknown language") << qint64(50) << 6 << false
                                      << QJsonObject { { u"level"_s, 1 }, { u"langCode"_s, u"fr"_s } } << 400;
}

void ServicePrivateStoryTest::refusals()
{
    QFETCH(qint64, startCoins);
    QFETCH(int, wordCount);
    QFETCH(bool, switchedOff);
    QFETCH(QJsonObject, body);
    QFETCH(int, statusCode);
    start(startCoins);
    collect(newWords.first(wordCount));
    if (switchedOff) {
        const QJsonObject settings { { u"model"_s, u"quill-lite"_s },
            { u"features"_s, QJsonArray { u"word-lookup"_s } } };
        QCOMPARE(
            m_service->post("/api/settings", m_service->logIn(ServiceHarness::adminEmail), settings).statusCode(), 200);
    }
    const qint64 before = coins();

    const Answer answer = m_service->post("/api/stories/createPrivate", m_token, body);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.statusCode(), statusCode);
    QVERIFY(!answer.error().isEmpty());
    QVERIFY(!isInProgress());
    QCOMPARE(coins(), before);
    QCOMPARE(m_service->post("/api/stories/createPrivate", QByteArray(), order).status, 401);
}

void ServicePrivateStoryTest::balanceSpentWhileWritingRefusesTheStory()
{
    start(6 + 10);
    collect(newWords);
    QNetworkReply* writing = m_service->send(
        "POST", "/api/stories/createPrivate", m_token, QJsonDocument(order).toJson(QJsonDocument::Compact));
    QTRY_VERIFY(isInProgress());
    const QJsonObject correction { { u"text"_s, u"hola"_s }, { u"langCode"_s, u"es"_s } };
    QCOMPARE(m_service->post("/api/translate/correct", m_token, correction).statusCode(), 200);

    const Answer refused = ServiceHarness::answerOf(writing);
    QCOMPARE(refused.statusCode(), 402);
    QVERIFY(!refused.error().isEmpty());
    QCOMPARE(coins(), 10 - 3);
    for (const QJsonValue& story : m_service->get("/api/stories/es", m_token).resultArray())
        QVERIFY(!story[u"isPrivate"_s].toBool());
    for (const QJsonValue& word : m_service->get("/api/stories/es/words?storyId=", m_token).resultArray())
        QCOMPARE(word[u"isUsedInStory"_s], QJsonValue(false));
}

void ServicePrivateStoryTest::stoppingWhileWritingIsClean()
{
    start();
    collect(newWords);
    QNetworkReply* writing = m_service->send(
        "POST", "/api/stories/createPrivate", m_token, QJsonDocument(order).toJson(QJsonDocument::Compact));
    QTRY_VERIFY(isInProgress());

    m_service->stop();
    const Answer unanswered = ServiceHarness::answerOf(writing);
    QCOMPARE(unanswered.status, 0);
}

QUILLORA_TEST_CLASS(ServicePrivateStoryTest, Gui);
#include "tst_service_private_story.moc"
