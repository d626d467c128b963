#include "support/service_harness.h"
#include "support/test_runner.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The four paid tools; the personal story has tests of its own.
struct PaidCall {
    QByteArray target;
    QJsonObject body;
    QString feature;
};

const QList<std::pair<const char*, PaidCall>> paidCalls {
    { "word translation",
        { "/api/translate/word",
            { { u"word"_s, u"lamp"_s }, { u"langCode"_s, u"en"_s }, { u"sentence"_s, u"He lights the lamp."_s },
                { u"storyId"_s, u"en-the-night-baker"_s } },
            u"word-lookup"_s } },
    { "speech",
        { "/api/tts/synthesize", { { u"lang"_s, u"en"_s }, { u"text"_s, u"lamp.He lights the lamp."_s } },
            u"audio"_s } },
    { "correction",
        { "/api/translate/correct", { { u"text"_s, u"he light the lamp"_s }, { u"langCode"_s, u"en"_s } },
            u"correction"_s } },
    { "dictionary",
        { "/api/translate/dictionary", { { u"word"_s, u"lamp"_s }, { u"langCode"_s, u"en"_s } }, u"dictionary"_s } },
};

void addPaidCallRows()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("feature");
    for (const auto& [name, call] : paidCalls)
        QTest::newRow(name) << call.target << call.body << call.feature;
}

} // namespace

class ServicePaidFeaturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_service.reset(); }

    void chargesItsPriceAndAnswersItsRecord_data() { addPaidCallRows(); }
    void chargesItsPriceAndAnswersItsRecord();
    void switchedOffFeatureIsRefused_data() { addPaidCallRows(); }
    void switchedOffFeatureIsRefused();
    void tooLowBalanceIsRefused_data() { addPaidCallRows(); }
    void tooLowBalanceIsRefused();
    void loggedOutIsRefused_data() { addPaidCallRows(); }
    void loggedOutIsRefused();
    void emptyTextOrUnknownLanguageIsRefused_data() { addPaidCallRows(); }
    void emptyTextOrUnknownLanguageIsRefused();
    void speechIsServedAsWav();

private:
    qint64 coins() { return m_service->get("/api/auth/coins", m_token).resultObject()[u"coins"_s].toInteger(); }
    qint64 priceOf(const QString& feature);
    qsizetype collectedWords()
    {
        return m_service->get("/api/stories/en/words?storyId=", m_token).resultArray().size();
    }

    std::unique_ptr<ServiceHarness> m_service;
    QByteArray m_token;
};

void ServicePaidFeaturesTest::init()
{
    m_service = std::make_unique<ServiceHarness>();
    m_token = m_service->logIn(u"anna@example.com"_s);
}

qint64 ServicePaidFeaturesTest::priceOf(const QString& feature)
{
    for (const QJsonValue& cost :
        m_service->get("/api/auth/session", m_token).resultObject()[u"featureCosts"_s].toArray()) {
        if (cost[u"feature"_s].toString() == feature)
            return cost[u"cost"_s].toInteger();
    }
    return -1;
}

void ServicePaidFeaturesTest::chargesItsPriceAndAnswersItsRecord()
{
    QFETCH(QByteArray, target);
    QFETCH(QJsonObject, body);
    QFETCH(QString, feature);
    const qint64 price = priceOf(feature);
    QVERIFY(price > 0);

    const Answer answer = m_service->post(target, m_token, body);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.statusCode(), 200);
    QVERIFY(answer.result().isObject() || answer.result().isArray());
    QCOMPARE(coins(), 50 - price);
}

void ServicePaidFeaturesTest::switchedOffFeatureIsRefused()
{
    QFETCH(QByteArray, target);
    QFETCH(QJsonObject, body);
    QFETCH(QString, feature);
    const QByteArray admin = m_service->logIn(ServiceHarness::adminEmail);
    QStringList others { u"audio"_s, u"correction"_s, u"dictionary"_s, u"word-lookup"_s, u"private_stories"_s };
    others.removeOne(feature);
    const QJsonObject settings { { u"model"_s, u"quill-lite"_s },
        { u"features"_s, QJsonArray::fromStringList(others) } };
    QCOMPARE(m_service->post("/api/settings", admin, settings).statusCode(), 200);
    QVERIFY(!m_service->get("/api/auth/session", m_token).resultObject()[u"features"_s].toArray().contains(feature));

    const Answer answer = m_service->post(target, m_token, body);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.statusCode(), 403);
    QVERIFY2(answer.error().contains(u"отключена"_s), qPrintable(answer.error()));
    QCOMPARE(coins(), 50);
    QCOMPARE(collectedWords(), 0);
}

void ServicePaidFeaturesTest::tooLowBalanceIsRefused()
{
    QFETCH(QByteArray, target);
    QFETCH(QJsonObject, body);
    QFETCH(QString, feature);
    const qint64 price = priceOf(feature);
    ServiceHarness poor([price](ServiceConfig& config) { config.startCoins = price - 1; });
    m_token = poor.logIn(u"anna@example.com"_s);

    const Answer answer = poor.post(target, m_token, body);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.statusCode(), 402);
    QCOMPARE(answer.result(), QJsonValue(QJsonValue::Null));
    QVERIFY2(answer.error().startsWith(u"Недостаточно монет"_s), qPrintable(answer.error()));
    QCOMPARE(poor.get("/api/auth/coins", m_token).resultObject()[u"coins"_s].toInteger(), price - 1);
    QCOMPARE(poor.get("/api/stories/en/words?storyId=", m_token).resultArray().size(), 0);
}

void ServicePaidFeaturesTest::loggedOutIsRefused()
{
    QFETCH(QByteArray, target);
    QFETCH(QJsonObject, body);
    QCOMPARE(m_service->post(target, QByteArray(), body).status, 401);
}

void ServicePaidFeaturesTest::emptyTextOrUnknownLanguageIsRefused()
{
    QFETCH(QByteArray, target);
    QFETCH(QJsonObject, body);
    for (const QString& key : body.keys()) {
        if (key == u"sentence" || key == u"storyId")
            continue; // may be empty
        QJsonObject changed = body;
        changed[key] = key == u"lang" || key == u"langCode" ? u"fr"_s : u"   "_s;
        const Answer answer = m_service->post(target, m_token, changed);
        QCOMPARE(answer.statusCode(), 400);
        QVERIFY(!answer.error().isEmpty());
    }
    QCOMPARE(coins(), 50);
    QCOMPARE(collectedWords(), 0);
}

void ServicePaidFeaturesTest::speechIsServedAsWav()
{
    const QJsonObject body { { u"lang"_s, u"es"_s }, { u"text"_s, u"Hola. El gato duerme."_s } };
    const QString audioUrl
        = m_service->post("/api/tts/synthesize", m_token, body).resultObject()[u"audioUrl"_s].toString();
    QVERIFY2(audioUrl.startsWith(m_service->origin() + u"/audio/"_s), qPrintable(audioUrl));

    const Answer audio = m_service->get(audioUrl.sliced(m_service->origin().size()).toLatin1());
    QCOMPARE(audio.status, 200);
    QCOMPARE(audio.contentType, "audio/wav");
    QVERIFY(audio.body.startsWith("RIFF") && audio.body.mid(8, 4) == "WAVE");

    QCOMPARE(m_service->get("/audio/..%2Fservice.sqlite").status, 404);
    QCOMPARE(m_service->get("/audio/" + QByteArray(64, '0') + ".wav").status, 404);
}

QUILLORA_TEST_CLASS(ServicePaidFeaturesTest, Gui);
#include "tst_service_paid_features.moc"
