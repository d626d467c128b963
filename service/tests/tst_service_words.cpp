#include "support/service_harness.h"
#include "support/test_runner.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QJsonObject translation(const QString& word, const QString& lang, const QString& sentence, const QString& storyId)
{
    return { { u"word"_s, word }, { u"langCode"_s, lang }, { u"sentence"_s, sentence }, { u"storyId"_s, storyId } };
}

QStringList wordsOf(const Answer& answer)
{
    QStringList words;
    for (const QJsonValue& word : answer.resultArray())
        words.append(word[u"word"_s].toString());
    return words;
}

} // namespace

class ServiceWordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_service.reset(); }

    void translatingCollectsTheWordWithItsSentence();
    void wordsAreListedByStory();
    void wordsAreKeptPerUserAndLanguage();
    void removalMatchesTheDecodedWord_data();
    void removalMatchesTheDecodedWord();
    void dictionaryEntriesAreAdded();
    void wordsNeedALogIn_data();
    void wordsNeedALogIn();

private:
    Answer translate(const QString& word, const QString& lang, const QString& sentence, const QString& storyId);

    std::unique_ptr<ServiceHarness> m_service;
    QByteArray m_token;
};

void ServiceWordsTest::init()
{
    m_service = std::make_unique<ServiceHarness>();
    m_token = m_service->logIn(u"anna@example.com"_s);
}

Answer ServiceWordsTest::translate(
    const QString& word, const QString& lang, const QString& sentence, const QString& storyId)
{
    return m_service->post("/api/translate/word", m_token, translation(word, lang, sentence, storyId));
}

void ServiceWordsTest::translatingCollectsTheWordWithItsSentence()
{
    // The word is kept as the reader taps it: letters only, in lower case.
    QCOMPARE(
        translate(u"«Gato»,"_s, u"es"_s, u"El gato duerme."_s, u"es-el-gato-de-la-biblioteca"_s).statusCode(), 200);
    // The same sentence again adds nothing; a new one adds an example.
    translate(u"gato"_s, u"es"_s, u"El gato duerme."_s, u"es-el-gato-de-la-biblioteca"_s);
    translate(u"gato"_s, u"es"_s, u"Un gato gris."_s, QString());

    const QJsonArray words = m_service->get("/api/stories/es/words?storyId=", m_token).resultArray();
    QCOMPARE(words.size(), 1);
    const QJsonObject gato = words.first().toObject();
    QCOMPARE(gato[u"word"_s].toString(), u"gato"_s);
    QCOMPARE(gato[u"isUsedInStory"_s], QJsonValue(false));
    QVERIFY(gato[u"translations"_s].isArray());
    QVERIFY(gato[u"infinitive"_s].isString() && gato[u"singleForm"_s].isString());
    const QJsonArray examples = gato[u"examples"_s].toArray();
    QCOMPARE(examples.size(), 2);
    QCOMPARE(examples[0][u"storyId"_s].toString(), u"es-el-gato-de-la-biblioteca"_s);
    QCOMPARE(examples[0][u"text"_s].toString(), u"El gato duerme."_s);
    QVERIFY(examples[0][u"translation"_s].isString());
    QCOMPARE(examples[1][u"storyId"_s], QJsonValue(QJsonValue::Null));
    QCOMPARE(m_service->get("/api/stories/es/readingInfo", m_token).resultObject()[u"newWordsFound"_s].toInt(), 1);
}

void ServiceWordsTest::wordsAreListedByStory()
{
    translate(u"faro"_s, u"es"_s, u"El faro es antiguo."_s, u"es-el-faro-apagado"_s);
    translate(u"gato"_s, u"es"_s, u"El gato duerme."_s, u"es-el-gato-de-la-biblioteca"_s);

    QCOMPARE(wordsOf(m_service->get("/api/stories/es/words?storyId=es-el-faro-apagado", m_token)),
        QStringList { u"faro"_s });
    QCOMPARE(
        wordsOf(m_service->get("/api/stories/es/words?storyId=", m_token)), (QStringList { u"faro"_s, u"gato"_s }));
    QCOMPARE(wordsOf(m_service->get("/api/stories/es/words", m_token)), (QStringList { u"faro"_s, u"gato"_s }));
    QCOMPARE(wordsOf(m_service->get("/api/stories/es/words?storyId=es-la-bicicleta-roja", m_token)), QStringList());
}

void ServiceWordsTest::wordsAreKeptPerUserAndLanguage()
{
    translate(u"lamp"_s, u"en"_s, u"He lights the lamp."_s, u"en-the-night-baker"_s);
    const QByteArray ben = m_service->logIn(u"ben@example.com"_s);

    QCOMPARE(wordsOf(m_service->get("/api/stories/en/words?storyId=", m_token)), QStringList { u"lamp"_s });
    QCOMPARE(wordsOf(m_service->get("/api/stories/es/words?storyId=", m_token)), QStringList());
    QCOMPARE(wordsOf(m_service->get("/api/stories/en/words?storyId=", ben)), QStringList());
}

void ServiceWordsTest::removalMatchesTheDecodedWord_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("encodedWord");
    QTest::newRow("Spanish accent") << u"es"_s << u"señor"_s << QByteArray("se%C3%B1or");
    QTest::newRow("a slash stays in its segment") << u"en"_s << u"and/or"_s << QByteArray("and%2For");
    QTest::newRow("a space") << u"en"_s << u"ice cream"_s << QByteArray("ice%20cream");
}

void ServiceWordsTest::removalMatchesTheDecodedWord()
{
    QFETCH(QString, lang);
    QFETCH(QString, word);
    QFETCH(QByteArray, encodedWord);
    // Added as dictionary entries: translation would keep only the letters of the word.
    for (const QString& added : { word, u"other"_s }) {
        const QJsonObject entry { { u"word"_s, added }, { u"meaning"_s, QString() }, { u"partOfSpeech"_s, QString() },
            { u"translation"_s, QString() }, { u"examples"_s, QJsonArray() } };
        QCOMPARE(m_service->post("/api/stories/" + lang.toUtf8() + "/words/add", m_token, entry).status, 200);
    }
    const QByteArray target = "/api/stories/" + lang.toUtf8() + "/words/" + encodedWord;

    QCOMPARE(m_service->call("DELETE", target, m_token).status, 200);
    QCOMPARE(wordsOf(m_service->get("/api/stories/" + lang.toUtf8() + "/words?storyId=", m_token)),
        QStringList { u"other"_s });
    QCOMPARE(m_service->call("DELETE", target, m_token).status, 404);
}

void ServiceWordsTest::dictionaryEntriesAreAdded()
{
    const QJsonObject entry {
        { u"word"_s, u"Lighthouse"_s },
        { u"meaning"_s, u"a tower with a light"_s },
        { u"partOfSpeech"_s, u"noun"_s },
        { u"translation"_s, u"маяк"_s },
        { u"examples"_s,
            QJsonArray { QJsonObject {
                { u"text"_s, u"The lighthouse is tall."_s }, { u"translation"_s, u"Маяк высокий."_s } } } },
    };
    QCOMPARE(m_service->post("/api/stories/en/words/add", m_token, entry).status, 200);
    QJsonObject again = entry;
    again[u"translation"_s] = u"светоч"_s;
    QCOMPARE(m_service->post("/api/stories/en/words/add", m_token, again).status, 200);

    const QJsonArray words = m_service->get("/api/stories/en/words?storyId=", m_token).resultArray();
    QCOMPARE(words.size(), 1);
    QCOMPARE(words[0][u"word"_s].toString(), u"lighthouse"_s);
    QCOMPARE(words[0][u"translations"_s].toArray(), (QJsonArray { u"маяк"_s, u"светоч"_s }));
    QCOMPARE(words[0][u"examples"_s].toArray(),
        (QJsonArray { QJsonObject { { u"storyId"_s, QJsonValue::Null }, { u"text"_s, u"The lighthouse is tall."_s },
            { u"translation"_s, u"Маяк высокий."_s } } }));
}

void ServiceWordsTest::wordsNeedALogIn_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("list") << QByteArray("GET") << QByteArray("/api/stories/en/words?storyId=") << QByteArray();
    QTest::newRow("removal") << QByteArray("DELETE") << QByteArray("/api/stories/en/words/lamp") << QByteArray();
    QTest::newRow("entry") << QByteArray("POST") << QByteArray("/api/stories/en/words/add")
                           << QByteArray(
                                  R"({"word":"lamp","meaning":"","partOfSpeech":"","translation":"","examples":[]})");
}

void ServiceWordsTest::wordsNeedALogIn()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    translate(u"lamp"_s, u"en"_s, QString(), QString());
    QCOMPARE(m_service->call(method, target, QByteArray(), body).status, 401);
    QCOMPARE(wordsOf(m_service->get("/api/stories/en/words?storyId=", m_token)), QStringList { u"lamp"_s });
}

QUILLORA_TEST_CLASS(ServiceWordsTest, Gui);
#include "tst_service_words.moc"
