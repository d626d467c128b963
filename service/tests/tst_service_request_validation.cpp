/*
 * Sends bad requests to one running service and checks how they are refused and that bad bodies
 * leave the stored data as it was. Two tables, one of accepted bodies and one of values with a
 * length limit, feed the _data functions, which derive the bad bodies from good ones. The tests
 * post them as an administrator and compare a snapshot of several answers from before and after.
 * The service and the login are made once in initTestCase(), so accepted rows leave their changes
 * behind for later rows, and a test that compares takes its own snapshot first.
 */
#include "support/service_harness.h"
#include "support/test_runner.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every endpoint with a body, with a body it accepts.
const QList<std::pair<QByteArray, QJsonObject>> endpoints {
    { "/api/auth/logIn", { { u"email"_s, u"anna@example.com"_s } } },
    { "/api/auth/verify", { { u"code"_s, u"123456"_s }, { u"sessionId"_s, u"0123"_s } } },
    { "/api/stories/createPrivate", { { u"level"_s, 1 }, { u"langCode"_s, u"en"_s } } },
    { "/api/stories/createPublic", { { u"level"_s, 1 }, { u"langCode"_s, u"en"_s } } },
    { "/api/translate/word",
        { { u"word"_s, u"lamp"_s }, { u"langCode"_s, u"en"_s }, { u"sentence"_s, u"A lamp."_s },
            { u"storyId"_s, u""_s } } },
    { "/api/tts/synthesize", { { u"lang"_s, u"en"_s }, { u"text"_s, u"A lamp."_s } } },
    { "/api/translate/correct", { { u"text"_s, u"a lamp"_s }, { u"langCode"_s, u"en"_s } } },
    { "/api/translate/dictionary", { { u"word"_s, u"lamp"_s }, { u"langCode"_s, u"en"_s } } },
    { "/api/stories/en/words/add",
        { { u"word"_s, u"lamp"_s }, { u"meaning"_s, u""_s }, { u"partOfSpeech"_s, u"noun"_s },
            { u"translation"_s, u"лампа"_s },
            { u"examples"_s,
                QJsonArray { QJsonObject { { u"text"_s, u"A lamp."_s }, { u"translation"_s, u"Лампа."_s } } } } } },
    { "/api/auth/coins", { { u"code"_s, u"ABCD1234"_s } } },
    { "/api/auth/coins/promo", { { u"numberOfCoins"_s, 10 } } },
    { "/api/settings", { { u"model"_s, u"quill-pro"_s }, { u"features"_s, QJsonArray { u"audio"_s } } } },
};

// A value of another JSON type than the one given.
QJsonValue otherType(const QJsonValue& value)
{
    // Strings become the number 7, numbers become the string "7", and arrays fall through to true.
    // The table above holds just these three types; a boolean would come back as a boolean, so it
    // needs a case of its own before one is added there.
    if (value.isString())
        return 7;
    if (value.isDouble())
        return u"7"_s;
    return true;
}

// The compact form ends with the closing brace and no line break. The "not JSON" rows rely on
// this: they chop one character, which turns {"level":1} into {"level":1 without its end.
QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A sentence of the given length.
QString sentenceOf(qsizetype length)
{
    // The pattern is 24 characters long, so length / 24 + 1 repeats give more than enough to cut
    // from. For 501 that is 21 repeats or 504 characters, cut to 500, and the full stop makes 501.
    // The length must be at least 1, since left() returns the whole string for a negative count.
    return u"A lamp is on the table. "_s.repeated(length / 24 + 1).left(length - 1) + u'.';
}

// A value with a limit on its length, and a body that carries a value of a given length.
struct LimitedValue {
    // Begins the names of the two test rows; a plain C string, because addRow() formats it with
    // %s.
    const char* name;
    QByteArray target;
    // The greatest length that is still accepted. It counts QString units, which equal characters
    // here because the generated text is plain ASCII.
    qsizetype longest;
    // Only the measured value depends on the length. The other values must be acceptable, or a
    // refusal would not be about the length.
    std::function<QJsonObject(qsizetype length)> body;
};

// Each entry gives one row at the limit and one just beyond it, so the nine entries make 18 rows.
// An endpoint with several limited values has an entry for each, such as words/add with four.
const QList<LimitedValue> limitedValues {
    { "e-mail address", "/api/auth/logIn", 254,
        [](qsizetype length) {
            // The ending "@example.com" takes 12 characters, so a length of 254 has 242 letters
            // before it. The limit is on the whole address.
            return QJsonObject { { u"email"_s, QString(length - 12, u'a') + u"@example.com"_s } };
        } },
    { "word to translate", "/api/translate/word", 100,
        [](qsizetype length) {
            return QJsonObject { { u"word"_s, QString(length, u'a') }, { u"langCode"_s, u"en"_s },
                { u"sentence"_s, u""_s }, { u"storyId"_s, u""_s } };
        } },
    { "sentence of a word", "/api/translate/word", 1000,
        [](qsizetype length) {
            return QJsonObject { { u"word"_s, u"lamp"_s }, { u"langCode"_s, u"en"_s },
                { u"sentence"_s, sentenceOf(length) }, { u"storyId"_s, u""_s } };
        } },
    { "text to correct", "/api/translate/correct", 5000,
        [](qsizetype length) {
            return QJsonObject { { u"text"_s, sentenceOf(length) }, { u"langCode"_s, u"en"_s } };
        } },
    { "word to look up", "/api/translate/dictionary", 100,
        [](qsizetype length) {
            return QJsonObject { { u"word"_s, QString(length, u'a') }, { u"langCode"_s, u"en"_s } };
        } },
    { "word to add", "/api/stories/en/words/add", 100,
        [](qsizetype length) {
            return QJsonObject { { u"word"_s, QString(length, u'a') }, { u"meaning"_s, u""_s },
                { u"partOfSpeech"_s, u""_s }, { u"translation"_s, u""_s }, { u"examples"_s, QJsonArray() } };
        } },
    { "translation of a word to add", "/api/stories/en/words/add", 1000,
        [](qsizetype length) {
            return QJsonObject { { u"word"_s, u"lamp"_s }, { u"meaning"_s, u""_s }, { u"partOfSpeech"_s, u""_s },
                { u"translation"_s, sentenceOf(length) }, { u"examples"_s, QJsonArray() } };
        } },
    { "example of a word to add", "/api/stories/en/words/add", 1000,
        [](qsizetype length) {
            // This limit is on a text inside the array, so the long sentence sits in a single
            // example whose translation is short.
            const QJsonObject example { { u"text"_s, sentenceOf(length) }, { u"translation"_s, u"Лампа."_s } };
            return QJsonObject { { u"word"_s, u"lamp"_s }, { u"meaning"_s, u""_s }, { u"partOfSpeech"_s, u""_s },
                { u"translation"_s, u""_s }, { u"examples"_s, QJsonArray { example } } };
        } },
    { "translation of an example", "/api/stories/en/words/add", 1000,
        [](qsizetype length) {
            const QJsonObject example { { u"text"_s, u"A lamp."_s }, { u"translation"_s, sentenceOf(length) } };
            return QJsonObject { { u"word"_s, u"lamp"_s }, { u"meaning"_s, u""_s }, { u"partOfSpeech"_s, u""_s },
                { u"translation"_s, u""_s }, { u"examples"_s, QJsonArray { example } } };
        } },
};

} // namespace

// Qt Test runs the private slots in the order of their declaration and pairs each test with the
// _data slot of the same name. snapshot() stands outside the slots section, so it is not run as a
// test.
class ServiceRequestValidationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Ends the service after the last test instead of leaving it to the destruction of the test
    // object.
    void cleanupTestCase() { m_service.reset(); }

    void malformedBodyChangesNothing_data();
    void malformedBodyChangesNothing();
    void unknownPathsAreNotFound_data();
    void unknownPathsAreNotFound();
    void overlongValuesAreRefused_data();
    void overlongValuesAreRefused();

private:
    QByteArray snapshot();

    std::unique_ptr<ServiceHarness> m_service;
    // The administrator's token, sent with each request here so that a refusal does not come from
    // a missing login.
    QByteArray m_admin;
};

void ServiceRequestValidationTest::initTestCase()
{
    m_service = std::make_unique<ServiceHarness>();
    m_admin = m_service->logIn(ServiceHarness::adminEmail);
}

// Joins the bodies of seven GET answers, so a change in one of them shows as a difference. An
// endpoint that stores something these paths do not show needs a path added here.
QByteArray ServiceRequestValidationTest::snapshot()
{
    QByteArray state;
    for (const QByteArray target :
        { "/api/analytics/all-users", "/api/settings/titles", "/api/settings", "/api/auth/coins/promo",
            "/api/stories/en", "/api/stories/en/words?storyId=", "/api/stories/createPrivate/inProgress" })
        state += m_service->get(target, m_admin).body;
    return state;
}

// Makes three rows for each endpoint and two more for each key of its body: verify, with two keys,
// gets seven.
void ServiceRequestValidationTest::malformedBodyChangesNothing_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");

    for (const auto& [target, valid] : endpoints) {
        QTest::addRow("%s: not JSON", target.constData()) << target << compact(valid).chopped(1);
        // This is valid JSON, but a body has to be an object.
        QTest::addRow("%s: an array", target.constData()) << target << QByteArray("[]");
        QTest::addRow("%s: empty", target.constData()) << target << QByteArray();
        for (const QString& key : valid.keys()) {
            // Each key is dropped by itself, so the table may hold only keys that the endpoint
            // requires; leaving out an optional one would not give 400.
            QJsonObject missing = valid;
            missing.remove(key);
            QTest::addRow("%s: no %s", target.constData(), qPrintable(key)) << target << compact(missing);
            QJsonObject wrong = valid;
            // A level of 1 becomes "7" and the features array becomes true, while the other keys
            // keep their accepted values.
            wrong[key] = otherType(valid[key]);
            QTest::addRow("%s: %s of another type", target.constData(), qPrintable(key)) << target << compact(wrong);
        }
    }
    const QByteArray word = "/api/stories/en/words/add";
    // These rows cover what otherType() cannot reach, as it swaps only whole values. JSON has a
    // single number type, so 2.5 has the right type but is no whole level; the other rows break an
    // element within an array.
    QTest::newRow("a fraction for a level")
        << QByteArray("/api/stories/createPublic") << QByteArray(R"({"level":2.5,"langCode":"en"})");
    QTest::newRow("a number among the features")
        << QByteArray("/api/settings") << QByteArray(R"({"model":"quill-pro","features":["audio",3]})");
    QTest::newRow("an example that is no object")
        << word << QByteArray(R"({"word":"a","meaning":"","partOfSpeech":"","translation":"","examples":["a"]})");
    QTest::newRow("an example without translation")
        << word
        << QByteArray(R"({"word":"a","meaning":"","partOfSpeech":"","translation":"","examples":[{"text":"a"}]})");
}

void ServiceRequestValidationTest::malformedBodyChangesNothing()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    const QByteArray before = snapshot();

    // A malformed body shows in the status of the answer itself, unlike an overlong value, whose
    // refusal comes with status 200.
    QCOMPARE(m_service->call("POST", target, m_admin, body).status, 400);
    QCOMPARE(snapshot(), before);
}

void ServiceRequestValidationTest::unknownPathsAreNotFound_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("unknown path") << QByteArray("GET") << QByteArray("/api/nothing");
    // A known path with a method it does not take gives 404 too, not 405.
    QTest::newRow("known path, other method") << QByteArray("PUT") << QByteArray("/api/auth/session");
    QTest::newRow("one segment too many") << QByteArray("GET") << QByteArray("/api/auth/session/extra");
    QTest::newRow("root") << QByteArray("GET") << QByteArray("/");
}

void ServiceRequestValidationTest::unknownPathsAreNotFound()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QCOMPARE(m_service->call(method, target, m_admin).status, 404);
}

// The two rows of a value differ by one character, which pins the limit from both sides: a word of
// 100 letters expects 200, one of 101 expects 400.
void ServiceRequestValidationTest::overlongValuesAreRefused_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("statusCode");
    for (const LimitedValue& value : limitedValues) {
        QTest::addRow("%s: the longest", value.name) << value.target << compact(value.body(value.longest)) << 200;
        QTest::addRow("%s: one character more", value.name)
            << value.target << compact(value.body(value.longest + 1)) << 400;
    }
    // The speech of the longest text is made in the tools test.
    QTest::newRow("text to speak: one character more")
        << QByteArray("/api/tts/synthesize") << compact({ { u"lang"_s, u"en"_s }, { u"text"_s, sentenceOf(501) } })
        << 400;
}

void ServiceRequestValidationTest::overlongValuesAreRefused()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    QFETCH(int, statusCode);
    const QByteArray before = snapshot();

    const Answer answer = m_service->call("POST", target, m_admin, body);
    // Accepted and refused values both come with status 200; statusCode() is what tells them
    // apart.
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.statusCode(), statusCode);
    // An accepted value may change the stored data, so the message and the snapshot are checked
    // for refusals alone.
    if (statusCode == 200)
        return;
    // The Russian word means "too", as in "too long", so a 400 for some other reason does not
    // pass.
    QVERIFY2(answer.error().contains(u"слишком"_s), qPrintable(answer.error()));
    QCOMPARE(snapshot(), before);
}

// The class is declared in a .cpp file, so the code that moc makes for its Q_OBJECT has to be
// included below it.
QUILLORA_TEST_CLASS(ServiceRequestValidationTest, Gui);
#include "tst_service_request_validation.moc"
