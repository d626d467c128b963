/*
 * Checks how a user's collected words are stored, listed, merged, limited and removed, through
 * HTTP requests to a service that is new for each test. Words get in by two ways, translating a
 * word in a sentence and adding a dictionary entry, and both are checked by reading the list back.
 * The limits come from WordStore, so the tests follow when these change. The last test sends very
 * large entries and measures how long another user waits meanwhile.
 */
#include "support/service_harness.h"
#include "support/test_runner.h"

#include "api/request_checks.h"
#include "storage/word_store.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The body of a word translation. A sentence without a story is sent with an empty storyId, and
// the service then stores null for it.
QJsonObject translation(const QString& word, const QString& lang, const QString& sentence, const QString& storyId)
{
    return { { u"word"_s, word }, { u"langCode"_s, lang }, { u"sentence"_s, sentence }, { u"storyId"_s, storyId } };
}

// A dictionary entry with count examples, each of length characters or more.
QJsonObject entryWithExamples(const QString& word, qsizetype count, qsizetype length = 0)
{
    QJsonArray examples;
    // The index makes the texts of one entry differ, and the same word gives the same texts at the
    // next call. The tests use this to send examples the word has already.
    for (qsizetype index = 0; index < count; ++index) {
        const QString text = u"Example %1 of %2."_s.arg(index).arg(word);
        // leftJustified() pads with full stops up to the length and never cuts, so the default of
        // 0 leaves the text as it is.
        examples.append(QJsonObject { { u"text"_s, text.leftJustified(length, u'.') },
            { u"translation"_s, u"Пример."_s.leftJustified(length, u'.') } });
    }
    // The translation is empty on purpose: adding such an entry leaves the word's list of
    // translations empty, which the test of the example limit relies on.
    return { { u"word"_s, word }, { u"meaning"_s, QString() }, { u"partOfSpeech"_s, QString() },
        { u"translation"_s, QString() }, { u"examples"_s, examples } };
}

// For send(), which takes the body as bytes, where post() takes the object. Leaving out spaces and
// line breaks keeps the big bodies smaller.
QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Keeps the order of the answer, so comparing the result with a list checks the order of the words
// too.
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
    void examplesOfAWordAreCapped();
    void wordsOfALanguageAreCapped();
    void hugeAddDoesNotHoldUpAnotherClient();

private:
    Answer translate(const QString& word, const QString& lang, const QString& sentence, const QString& storyId);

    std::unique_ptr<ServiceHarness> m_service;
    // The user most requests are made for. Another user is logged in to the same service, so only
    // the token keeps their words apart.
    QByteArray m_token;
};

void ServiceWordsTest::init()
{
    m_service = std::make_unique<ServiceHarness>();
    m_token = m_service->logIn(u"anna@example.com"_s);
}

// Translates for the user of m_token, which also collects the word. Tests that only need the word
// collected ignore the answer and find out from the list whether it worked.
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

    // An empty storyId asks for the words of the language from whichever story, and for those
    // without one.
    const QJsonArray words = m_service->get("/api/stories/es/words?storyId=", m_token).resultArray();
    // "«Gato»," and "gato" lead to the same key, so three translations make one word.
    QCOMPARE(words.size(), 1);
    const QJsonObject gato = words.first().toObject();
    QCOMPARE(gato[u"word"_s].toString(), u"gato"_s);
    // Compared as a JSON value, so a missing field fails here, whereas toBool() would turn it into
    // false and pass.
    QCOMPARE(gato[u"isUsedInStory"_s], QJsonValue(false));
    QVERIFY(gato[u"translations"_s].isArray());
    QVERIFY(gato[u"infinitive"_s].isString() && gato[u"singleForm"_s].isString());
    const QJsonArray examples = gato[u"examples"_s].toArray();
    // Three requests but two different sentences: the repeated one was recognised and not stored
    // again.
    QCOMPARE(examples.size(), 2);
    QCOMPARE(examples[0][u"storyId"_s].toString(), u"es-el-gato-de-la-biblioteca"_s);
    QCOMPARE(examples[0][u"text"_s].toString(), u"El gato duerme."_s);
    QVERIFY(examples[0][u"translation"_s].isString());
    QCOMPARE(examples[1][u"storyId"_s], QJsonValue(QJsonValue::Null));
    // Counts words and not their examples, hence 1.
    QCOMPARE(m_service->get("/api/stories/es/readingInfo", m_token).resultObject()[u"newWordsFound"_s].toInt(), 1);
}

// A word belongs to a story through the sentence it was translated in. An empty storyId and none
// at all both give the full list, and a story without collected words gives an empty one, not an
// error.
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

// One word is collected, then looked for under another language and by another user of the same
// service; both lists have to be empty.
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
    // The path carries the UTF-8 bytes of the letter: ñ is C3 B1, hence %C3%B1.
    QTest::newRow("Spanish accent") << u"es"_s << u"señor"_s << QByteArray("se%C3%B1or");
    // A plain slash would split the word over two path segments. As %2F it has to be decoded only
    // after the path has been divided.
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
        // The second word, "other", is there to show that removal takes the one that matches and
        // leaves the rest.
        const QJsonObject entry { { u"word"_s, added }, { u"meaning"_s, QString() }, { u"partOfSpeech"_s, QString() },
            { u"translation"_s, QString() }, { u"examples"_s, QJsonArray() } };
        QCOMPARE(m_service->post("/api/stories/" + lang.toUtf8() + "/words/add", m_token, entry).status, 200);
    }
    // encodedWord goes into the path as it stands; the list is compared with the plain words.
    const QByteArray target = "/api/stories/" + lang.toUtf8() + "/words/" + encodedWord;

    QCOMPARE(m_service->call("DELETE", target, m_token).status, 200);
    QCOMPARE(wordsOf(m_service->get("/api/stories/" + lang.toUtf8() + "/words?storyId=", m_token)),
        QStringList { u"other"_s });
    // The same request again finds nothing to remove, which is told by a 404 and not passed over
    // as a success.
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
    // The same entry with another translation: the example is a repeat, so only the translation is
    // new to the word.
    QJsonObject again = entry;
    again[u"translation"_s] = u"светоч"_s;
    QCOMPARE(m_service->post("/api/stories/en/words/add", m_token, again).status, 200);

    const QJsonArray words = m_service->get("/api/stories/en/words?storyId=", m_token).resultArray();
    QCOMPARE(words.size(), 1);
    // Added with a capital and kept in lower case, as with words that come from translating.
    QCOMPARE(words[0][u"word"_s].toString(), u"lighthouse"_s);
    // The second entry was merged into the first: its translation follows the earlier one, and the
    // repeated example is there once.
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
    // The body is a complete entry, so the 401 can't be mistaken for a refusal of a malformed one.
    QTest::newRow("entry") << QByteArray("POST") << QByteArray("/api/stories/en/words/add")
                           << QByteArray(
                                  R"({"word":"lamp","meaning":"","partOfSpeech":"","translation":"","examples":[]})");
}

void ServiceWordsTest::wordsNeedALogIn()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    // Collected with a login first, so that the removal without one would have something to take
    // away.
    translate(u"lamp"_s, u"en"_s, QString(), QString());
    QCOMPARE(m_service->call(method, target, QByteArray(), body).status, 401);
    // The status alone would not show whether the request was carried out before it was refused;
    // the unchanged list does.
    QCOMPARE(wordsOf(m_service->get("/api/stories/en/words?storyId=", m_token)), QStringList { u"lamp"_s });
}

void ServiceWordsTest::examplesOfAWordAreCapped()
{
    constexpr qsizetype most = WordStore::mostExamplesPerWord;
    const QByteArray add = "/api/stories/en/words/add";
    // Gives -1 when no word is collected, to tell this from a word without examples. It looks at
    // the first word only, so lamp has to be the only one in the list.
    const auto examplesOfLamp = [this] {
        const QJsonArray words = m_service->get("/api/stories/en/words?storyId=", m_token).resultArray();
        return words.isEmpty() ? -1 : words.first()[u"examples"_s].toArray().size();
    };

    const Answer huge = m_service->post(add, m_token, entryWithExamples(u"lamp"_s, 12000));
    // A limit that is exceeded is reported inside an answer with status 200, where statusCode()
    // gives the 400. A malformed body, further down, has 400 as the status itself.
    QCOMPARE(huge.status, 200);
    QCOMPARE(huge.statusCode(), 400);
    QCOMPARE(huge.error(), u"Слишком много примеров: у слова их может быть не больше %1."_s.arg(most));
    // The entry is refused as a whole: it is not cut down to the limit, and the word is not
    // created either.
    QCOMPARE(examplesOfLamp(), -1);
    // Examples past the cap are still read strictly: a malformed one is a malformed body.
    QJsonObject malformedLast = entryWithExamples(u"lamp"_s, most + 5);
    // This is a copy of the array, so it has to be put back into the object after the change.
    QJsonArray examples = malformedLast[u"examples"_s].toArray();
    // The last of most + 5 examples has a number where a string belongs. Had reading stopped at
    // the limit, the answer would be the one about too many examples, with status 200.
    examples.replace(examples.size() - 1, QJsonObject { { u"text"_s, 7 }, { u"translation"_s, QString() } });
    malformedLast[u"examples"_s] = examples;
    QCOMPARE(m_service->post(add, m_token, malformedLast).status, 400);

    // Exactly the limit is still accepted.
    QCOMPARE(m_service->post(add, m_token, entryWithExamples(u"lamp"_s, most)).statusCode(), 200);
    QCOMPARE(examplesOfLamp(), most);
    // Examples it has already are merged; one more is refused and changes nothing.
    QCOMPARE(m_service->post(add, m_token, entryWithExamples(u"lamp"_s, 2)).statusCode(), 200);
    // Brings a new example and a new translation together. If the translation were stored before
    // the examples were counted, the refused entry would leave it behind, which the check of the
    // translations would show.
    QJsonObject another = entryWithExamples(u"lamp"_s, 0);
    another[u"translation"_s] = u"лампа"_s;
    another[u"examples"_s]
        = QJsonArray { QJsonObject { { u"text"_s, u"A new lamp."_s }, { u"translation"_s, u"Новая лампа."_s } } };
    QCOMPARE(m_service->post(add, m_token, another).statusCode(), 400);
    QCOMPARE(examplesOfLamp(), most);
    QCOMPARE(m_service->get("/api/stories/en/words?storyId=", m_token).resultArray()[0][u"translations"_s],
        QJsonValue(QJsonArray()));

    // Translation still answers and charges; the word keeps the examples it has.
    const QJsonObject lit = translation(u"lamp"_s, u"en"_s, u"He lights the lamp."_s, u"en-the-night-baker"_s);
    QCOMPARE(m_service->post("/api/translate/word", m_token, lit).statusCode(), 200);
    QCOMPARE(examplesOfLamp(), most);
    // Words are found for a story by the stories of their examples. The new sentence was not
    // stored, so lamp is not listed for this story.
    QCOMPARE(wordsOf(m_service->get("/api/stories/en/words?storyId=en-the-night-baker", m_token)), QStringList());
}

// Fills one language up to the limit and then tries both ways of adding one more word. After that
// come the requests that still have to work, and at last a removal that makes room for one.
void ServiceWordsTest::wordsOfALanguageAreCapped()
{
    constexpr qsizetype most = WordStore::mostWordsPerLanguage;
    QList<QNetworkReply*> adds;
    for (qsizetype index = 0; index < most; ++index) {
        // Sent without waiting for each answer, so the many small requests overlap. The names run
        // from word0 on, and word7 and word0 are used again below.
        adds.append(m_service->send("POST", "/api/stories/en/words/add", m_token,
            compact(entryWithExamples(u"word%1"_s.arg(index), 0))));
    }
    for (QNetworkReply* reply : std::as_const(adds))
        QCOMPARE(ServiceHarness::answerOf(reply).statusCode(), 200);

    // Both ways of adding have to give this same message.
    const QString full = u"Собрано слишком много слов: не больше %1 на язык. Удалите ненужные."_s.arg(most);
    const Answer oneMore = m_service->post("/api/stories/en/words/add", m_token, entryWithExamples(u"lamp"_s, 0));
    QCOMPARE(oneMore.statusCode(), 400);
    QCOMPARE(oneMore.error(), full);
    // A new word by translation is refused and not charged; a word kept already, another language and removal still work.
    const qint64 coins = m_service->get("/api/auth/coins", m_token).resultObject()[u"coins"_s].toInteger();
    const Answer translated = translate(u"lamp"_s, u"en"_s, QString(), QString());
    QCOMPARE(translated.statusCode(), 400);
    QCOMPARE(translated.error(), full);
    QCOMPARE(m_service->get("/api/auth/coins", m_token).resultObject()[u"coins"_s].toInteger(), coins);
    // word7 is there already, so this only adds an example and the number of words does not grow.
    QCOMPARE(m_service->post("/api/stories/en/words/add", m_token, entryWithExamples(u"word7"_s, 1)).statusCode(), 200);
    // The limit counts for each language on its own: the full English list does not stop a first
    // Spanish word.
    QCOMPARE(translate(u"gato"_s, u"es"_s, QString(), QString()).statusCode(), 200);
    // Still exactly the limit, after two refused words and one merged entry.
    QCOMPARE(m_service->get("/api/stories/en/readingInfo", m_token).resultObject()[u"newWordsFound"_s].toInt(), most);
    // Removing one word frees one place, which lamp, refused before, takes in the next request.
    QCOMPARE(m_service->call("DELETE", "/api/stories/en/words/word0", m_token).status, 200);
    QCOMPARE(translate(u"lamp"_s, u"en"_s, QString(), QString()).statusCode(), 200);
}

void ServiceWordsTest::hugeAddDoesNotHoldUpAnotherClient()
{
    // The largest entries allowed and one far beyond, each under the body limit, while another user asks for the
    // session on connections of their own.
    const QByteArray ben = m_service->logIn(u"ben@example.com"_s);
    QList<QNetworkReply*> adds;
    // Far above the limit, so it is refused in the end, but its 12000 examples still have to be
    // received and read. It goes first in the list, which the checks at the end depend on.
    adds.append(m_service->send("POST", "/api/stories/en/words/add", m_token,
        compact(entryWithExamples(u"huge"_s, 12000))));
    // Six entries at both limits, the number of examples and the length of each text, so they are
    // the most work that is still accepted.
    for (int index = 0; index < 6; ++index) {
        adds.append(m_service->send("POST", "/api/stories/en/words/add", m_token,
            compact(entryWithExamples(u"big%1"_s.arg(index), WordStore::mostExamplesPerWord,
                checks::longestSentence))));
    }
    // A set, because the signal may come again for a reply whose body is fully sent, and it must
    // count once.
    QSet<QNetworkReply*> uploaded;
    for (QNetworkReply* reply : std::as_const(adds)) {
        QObject::connect(reply, &QNetworkReply::uploadProgress, [&uploaded, reply](qint64 sent, qint64 total) {
            if (sent == total && total > 0)
                uploaded.insert(reply);
        });
    }
    // The clock starts only after the bodies have been sent, so the time measured is that of a
    // service with the big entries on its hands, not that of the uploads.
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.size(), adds.size(), 10000);
    // Qt opens only a few connections to one host for each manager. Through the one that sent the
    // adds, the request might wait in the client, and the test would time that and not the
    // service.
    QNetworkAccessManager otherClient;
    QElapsedTimer waited;
    waited.start();
    const Answer session = ServiceHarness::answerOf(m_service->send(otherClient, "GET", "/api/auth/session", ben));
    const qint64 sessionTime = waited.elapsed();
    QCOMPARE(session.statusCode(), 200);
    // Generous for a loaded machine: the huge add alone took seconds when it was looked up example by example.
    QVERIFY2(sessionTime < 3000, qPrintable(QString::number(sessionTime)));

    // takeFirst() also removes the refused entry from the list, so the loop below sees only the
    // six that have to succeed.
    QCOMPARE(ServiceHarness::answerOf(adds.takeFirst()).statusCode(), 400);
    for (QNetworkReply* reply : std::as_const(adds))
        QCOMPARE(ServiceHarness::answerOf(reply).statusCode(), 200);
    // The six accepted words and nothing of the refused one.
    QCOMPARE(m_service->get("/api/stories/en/words?storyId=", m_token).resultArray().size(), 6);
}

QUILLORA_TEST_CLASS(ServiceWordsTest, Gui);
#include "tst_service_words.moc"
