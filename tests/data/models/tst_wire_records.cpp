#include "data/models/coins.h"
#include "data/models/correction.h"
#include "data/models/dictionary.h"
#include "data/models/log_in_result.h"
#include "data/models/log_in_verification_result.h"
#include "data/models/looked_up_word.h"
#include "data/models/promo_code.h"
#include "data/models/reading_info.h"
#include "data/models/result_readers.h"
#include "data/models/server_result.h"
#include "data/models/session_result.h"
#include "data/models/settings_response.h"
#include "data/models/story.h"
#include "data/models/translation_result.h"
#include "data/models/tts.h"
#include "data/service_errors.h"
#include "support/test_runner.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Reader = std::function<void(const QJsonObject&)>;
// Reads a list answer and sums up what it kept.
using ListReader = std::function<QStringList(const QJsonValue&)>;

template <typename Record> Reader readerOf()
{
    return [](const QJsonObject& json) { Record::fromJson(json); };
}

struct RecordCase {
    const char* name;
    Reader read;
    QByteArray validJson;
    QStringList optionalKeys;
};

const QByteArray storyJson
    = R"({"id":"s1","title":"The Cat","paragraphs":[{"lines":["One.","Two."]},{"lines":[]}],)"
      R"("level":2,"image":"https://host/s1.png","verbs":["run"],"adjectives":["big","small"],"isRead":false,"isPrivate":true})";
const QByteArray sessionJson
    = R"({"isAuthValid":true,"userEmail":"ann@example.com","userName":"ann","avatar":"https://a",)"
      R"("androidApkUrl":"","androidVersion":7,"macOsVersion":42,"macOsDmgUrl":"https://dmg",)"
      R"("langs":[{"code":"en","name":"Английский","isActive":true},{"code":"es","name":"Испанский","isActive":false}],)"
      R"("coins":50.7,"features":["audio","word-lookup"],)"
      R"("featureCosts":[{"caption":"Перевод","feature":"word-lookup","cost":2}],"isAdmin":false})";
const QByteArray wordJson
    = R"({"word":"cats","translations":["кошки"],)"
      R"("examples":[{"storyId":"s1","translation":"Кошки спят.","text":"Cats sleep."},{"translation":"т","text":"t"}],)"
      R"("infinitive":"","singleForm":"cat","isUsedInStory":true})";
const QByteArray translationJson
    = R"({"wordTranslations":["бежать"],"partOfSpeech":"verb","infinitive":"run",)"
      R"("infinitiveTranslations":["бегать"],"singleForm":"","sentenceTranslaton":"Он бежит.",)"
      R"("examples":[{"example":"I run.","translation":"Я бегу."}]})";
const QByteArray dictionaryJson = R"({"word":"run","meaning":"move fast","partOfSpeech":"verb","translation":"бежать",)"
                                  R"("examples":[{"text":"I run.","translation":"Я бегу."}]})";
const QByteArray settingsJson
    = R"({"model":{"current":"m1","models":[{"id":"m1","title":"Model one",)"
      R"("costContext":"1","costCompletion":"2"}]},"features":{"all":["audio","correction"],"enabled":["audio"]}})";

const QList<RecordCase>& recordCases()
{
    static const QList<RecordCase> cases {
        { "Story", readerOf<Story>(), storyJson, {} },
        { "Paragraph", readerOf<Paragraph>(), R"({"lines":["a"]})", {} },
        { "SessionResult", readerOf<SessionResult>(), sessionJson, { u"macOsVersion"_s, u"macOsDmgUrl"_s } },
        { "Lang", readerOf<Lang>(), R"({"code":"en","name":"Английский","isActive":true})", {} },
        { "FeatureCost", readerOf<FeatureCost>(), R"({"caption":"Аудио","feature":"audio","cost":1})", {} },
        { "LookedUpWord", readerOf<LookedUpWord>(), wordJson, {} },
        { "WordExample", readerOf<WordExample>(), R"({"storyId":"s1","translation":"т","text":"t"})",
            { u"storyId"_s } },
        { "TranslationResult", readerOf<TranslationResult>(), translationJson, {} },
        { "TranslationExample", readerOf<TranslationExample>(), R"({"example":"e","translation":"т"})", {} },
        { "TtsResult", readerOf<TtsResult>(), R"({"audioUrl":"https://host/a.wav"})", {} },
        { "CorrectionResult", readerOf<CorrectionResult>(), R"({"text":"I am.","tips":["Ок"],"translation":"Я."})",
            {} },
        { "Dictionary", readerOf<Dictionary>(), dictionaryJson, {} },
        { "DictionaryExample", readerOf<DictionaryExample>(), R"({"text":"t","translation":"т"})", {} },
        { "Coins", readerOf<Coins>(), R"({"coins":5})", {} },
        { "PromoCode", readerOf<PromoCode>(), R"({"promoCode":"AB12CD34","numberOfCoins":100})", {} },
        { "ReadingInfo", readerOf<ReadingInfo>(), R"({"readStoriesCount":3,"newWordsFound":40})", {} },
        { "LogInResult", readerOf<LogInResult>(), R"({"sessionId":"x","digitsCount":6,"codeExpirationSeconds":300})",
            {} },
        { "LogInVerificationResult", readerOf<LogInVerificationResult>(), R"({"authKey":"k"})", {} },
        { "SettingsResponse", readerOf<SettingsResponse>(), settingsJson, {} },
        { "ModelSettings", readerOf<ModelSettings>(), R"({"current":"m","models":[]})", {} },
        { "ModelInfo", readerOf<ModelInfo>(), R"({"id":"m","title":"M","costContext":"","costCompletion":""})", {} },
        { "FeaturesSettings", readerOf<FeaturesSettings>(), R"({"all":[],"enabled":[]})", {} },
    };
    return cases;
}

QJsonObject parse(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("test JSON does not parse: %s", json.constData());
    return document.object();
}

// A value of another JSON type than the one given.
QJsonValue otherType(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return 42;
    case QJsonValue::Double:
        return u"42"_s;
    case QJsonValue::Bool:
        return u"true"_s;
    case QJsonValue::Array:
        return QJsonObject { { u"x"_s, 1 } };
    case QJsonValue::Object:
        return QJsonArray { 1 };
    default:
        return true;
    }
}

enum class Outcome { Reads, Fails };

} // namespace

Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(ListReader)
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QString>)

class WireRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every key of every record: required ones fail when missing, null or mistyped; optional ones may be absent.
    void eachKey_data();
    void eachKey();
    void nestedFailures_data();
    void nestedFailures();
    void malformedItemsAreSkippedAndLogged_data();
    void malformedItemsAreSkippedAndLogged();
    void integersTruncateTowardZero_data();
    void integersTruncateTowardZero();
    void readsEveryField();
    void optionalSessionKeysDefault();
    void findWordPrefersInfinitiveThenSingleForm_data();
    void findWordPrefersInfinitiveThenSingleForm();
    void levelNames();
    void readCopiesOnlyTheMark();
    void envelope_data();
    void envelope();
};

void WireRecordsTest::eachKey_data()
{
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<Outcome>("outcome");
    for (const RecordCase& record : recordCases()) {
        const QJsonObject valid = parse(record.validJson);
        QTest::addRow("%s valid", record.name) << record.read << valid << Outcome::Reads;
        for (const QString& key : valid.keys()) {
            const bool optional = record.optionalKeys.contains(key);
            const Outcome whenMissing = optional ? Outcome::Reads : Outcome::Fails;
            QJsonObject missing = valid;
            missing.remove(key);
            QTest::addRow("%s missing %s", record.name, qPrintable(key)) << record.read << missing << whenMissing;
            QJsonObject null = valid;
            null.insert(key, QJsonValue::Null);
            QTest::addRow("%s null %s", record.name, qPrintable(key)) << record.read << null << whenMissing;
            QJsonObject mistyped = valid;
            mistyped.insert(key, otherType(valid.value(key)));
            QTest::addRow("%s mistyped %s", record.name, qPrintable(key)) << record.read << mistyped << Outcome::Fails;
        }
    }
}

void WireRecordsTest::eachKey()
{
    QFETCH(Reader, read);
    QFETCH(QJsonObject, json);
    QFETCH(Outcome, outcome);
    if (outcome == Outcome::Reads)
        read(json);
    else
        QVERIFY_THROWS_EXCEPTION(FormatError, read(json));
}

void WireRecordsTest::nestedFailures_data()
{
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("json");
    auto row = [](const char* name, Reader read, QByteArray json) { QTest::newRow(name) << read << json; };
    QByteArray story = storyJson;
    row("a verb that is a number", readerOf<Story>(), story.replace(R"(["run"])", "[1]"));
    story = storyJson;
    row("paragraphs that are an object", readerOf<Story>(),
        story.replace(R"([{"lines":["One.","Two."]},{"lines":[]}])", R"({"lines":[]})"));
    QByteArray session = sessionJson;
    row("feature that is not a string", readerOf<SessionResult>(), session.replace(R"("audio",)", "1,"));
    QByteArray word = wordJson;
    row("examples that are null", readerOf<LookedUpWord>(),
        word.replace(
            R"([{"storyId":"s1","translation":"Кошки спят.","text":"Cats sleep."},{"translation":"т","text":"t"}])",
            "null"));
}

// A bad text in a record's list of texts, or a list that is none, fails the record itself.
void WireRecordsTest::nestedFailures()
{
    QFETCH(Reader, read);
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(FormatError, read(parse(json)));
}

void WireRecordsTest::malformedItemsAreSkippedAndLogged_data()
{
    QTest::addColumn<ListReader>("read");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("logged");

    const ListReader stories = [](const QJsonValue& result) {
        QStringList ids;
        for (const Story& story : wire::recordsResult<Story>(result))
            ids.append(story.id);
        return ids;
    };
    // Each word with the texts of its examples.
    const ListReader words = [](const QJsonValue& result) {
        QStringList kept;
        for (const LookedUpWord& word : wire::recordsResult<LookedUpWord>(result)) {
            QStringList examples;
            for (const WordExample& example : word.examples)
                examples.append(example.text);
            kept.append(word.word + u':' + examples.join(u','));
        }
        return kept;
    };
    const ListReader dictionary = [](const QJsonValue& result) {
        QStringList kept;
        for (const Dictionary& entry : wire::recordsResult<Dictionary>(result))
            kept.append(entry.word + u':' + QString::number(entry.examples.size()));
        return kept;
    };
    const ListReader promoCodes = [](const QJsonValue& result) {
        QStringList kept;
        for (const PromoCode& code : wire::recordsResult<PromoCode>(result))
            kept.append(code.promoCode);
        return kept;
    };
    const ListReader titles = &wire::textsResult;
    // The languages of the session that is the one item: a list inside a single record is read the same way.
    const ListReader langs = [](const QJsonValue& items) {
        QStringList codes;
        for (const Lang& lang : wire::recordResult<SessionResult>(items.toArray().first()).langs)
            codes.append(lang.code);
        return codes;
    };
    const ListReader users = [](const QJsonValue& answer) {
        QStringList kept;
        for (const QJsonObject& user : wire::allUsersAnswer(QJsonDocument(answer.toArray())))
            kept.append(user.value("email"_L1).toString());
        return kept;
    };

    auto story = [](const char* id, const QByteArray& from = R"("title":"The Cat")", const QByteArray& to = {}) {
        return QByteArray(storyJson)
            .replace(R"("id":"s1")", R"("id":")" + QByteArray(id) + '"')
            .replace(from, to.isNull() ? from : to);
    };
    const QByteArray badWord = QByteArray(wordJson).replace(R"(,"text":"t")", "");
    const QByteArray goodWord = R"({"word":"dog","translations":[],"examples":[],"infinitive":"","singleForm":"",)"
                                R"("isUsedInStory":false})";

    QTest::newRow("a story with a number for its title")
        << stories
        << '[' + story("s1") + ',' + story("s2") + ',' + story("s3", R"("The Cat")", "123") + ',' + story("s4") + ','
            + story("s5") + ']'
        << QStringList { "s1", "s2", "s4", "s5" }
        << QStringList { R"(skipped item 2 (id "s3") of the list result: title: expected a string)" };
    QTest::newRow("a story without a title, one that is not an object")
        << stories << '[' + story("s1", R"("title":"The Cat",)", "") + R"(,7,)" + story("s2") + ']'
        << QStringList { "s2" }
        << QStringList { R"(skipped item 0 (id "s1") of the list result: missing key title)",
               "skipped item 1 of the list result: item: expected an object" };
    QTest::newRow("an id that would break the log line")
        << stories << '[' + story("a\\nb", R"("isRead":false)", R"("isRead":0)") + ']' << QStringList {}
        << QStringList { R"(skipped item 0 (id "a\nb") of the list result: isRead: expected a boolean)" };
    QTest::newRow("a word's malformed example, a malformed word")
        << words << '[' + QByteArray(wordJson) + ',' + badWord + ',' + R"({"word":"x"},)" + goodWord + ']'
        << QStringList { "cats:Cats sleep.,t", "cats:Cats sleep.", "dog:" }
        << QStringList { "skipped item 1 of the list examples: missing key text",
               "skipped item 2 of the list result: missing key translations" };
    QTest::newRow("a dictionary example that is null, an entry without meaning")
        << dictionary
        << '[' + QByteArray(dictionaryJson).replace(R"({"text":"I run.","translation":"Я бегу."})", "null") + ','
            + QByteArray(dictionaryJson).replace(R"("meaning":"move fast",)", "") + ',' + dictionaryJson + ']'
        << QStringList { "run:0", "run:1" }
        << QStringList { "skipped item 0 of the list examples: item: expected an object",
               "skipped item 1 of the list result: missing key meaning" };
    QTest::newRow("a promo code with text for its coins")
        << promoCodes << QByteArray(R"([{"promoCode":"A","numberOfCoins":"5"},{"promoCode":"B","numberOfCoins":5}])")
        << QStringList { "B" } << QStringList { "skipped item 0 of the list result: numberOfCoins: expected a number" };
    QTest::newRow("titles with a number and a null")
        << titles << QByteArray(R"(["One",2,null,"Two"])") << QStringList { "One", "Two" }
        << QStringList { "skipped item 1 of the list result: item: expected a string",
               "skipped item 2 of the list result: item: expected a string" };
    QTest::newRow("a language without isActive")
        << langs << '[' + QByteArray(sessionJson).replace(R"(,"isActive":false)", "") + ']' << QStringList { "en" }
        << QStringList { "skipped item 1 of the list langs: missing key isActive" };
    QTest::newRow("users with a text among them")
        << users << QByteArray(R"([{"email":"a"},"b",{"email":"c"}])") << QStringList { "a", "c" }
        << QStringList { "skipped item 1 of the list answer: item: expected an object" };
    QTest::newRow("every item malformed")
        << stories << QByteArray(R"([null,{}])") << QStringList {}
        << QStringList { "skipped item 0 of the list result: item: expected an object",
               "skipped item 1 of the list result: missing key id" };
}

// One malformed record costs only itself: the others are read, and it is logged once, with its place and reason.
void WireRecordsTest::malformedItemsAreSkippedAndLogged()
{
    QFETCH(ListReader, read);
    QFETCH(QByteArray, json);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, logged);

    for (const QString& line : logged)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(line));
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    QCOMPARE(read(QJsonDocument::fromJson(json).array()), kept);
}

void WireRecordsTest::integersTruncateTowardZero_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("12.9") << QByteArray("12.9") << qint64(12);
    QTest::newRow("-12.9") << QByteArray("-12.9") << qint64(-12);
    QTest::newRow("0.5") << QByteArray("0.5") << qint64(0);
    QTest::newRow("exponent") << QByteArray("1e3") << qint64(1000);
    QTest::newRow("beyond double precision") << QByteArray("9007199254740993") << qint64(9007199254740993);
}

void WireRecordsTest::integersTruncateTowardZero()
{
    QFETCH(QByteArray, number);
    QFETCH(qint64, expected);
    QCOMPARE(Coins::fromJson(parse(R"({"coins":)" + number + "}")).coins, expected);
    QCOMPARE(PromoCode::fromJson(parse(R"({"promoCode":"A","numberOfCoins":)" + number + "}")).numberOfCoins, expected);
}

void WireRecordsTest::readsEveryField()
{
    const Story story = Story::fromJson(parse(storyJson));
    QCOMPARE(story,
        (Story { u"s1"_s, u"The Cat"_s, { { { u"One."_s, u"Two."_s } }, { {} } }, { u"run"_s },
            { u"big"_s, u"small"_s }, 2, u"https://host/s1.png"_s, false, true }));

    const SessionResult session = SessionResult::fromJson(parse(sessionJson));
    QCOMPARE(session.isAuthValid, true);
    QCOMPARE(session.userEmail, u"ann@example.com");
    QCOMPARE(session.androidVersion, 7);
    QCOMPARE(session.macOsVersion, 42);
    QCOMPARE(session.macOsDmgUrl, u"https://dmg");
    QCOMPARE(session.coins, 50);
    QCOMPARE(session.langs, (QList<Lang> { { u"en"_s, u"Английский"_s }, { u"es"_s, u"Испанский"_s } }));
    QCOMPARE(session.features, (QStringList { u"audio"_s, u"word-lookup"_s }));
    QCOMPARE(session.featureCosts, (QList<FeatureCost> { { u"Перевод"_s, u"word-lookup"_s, 2 } }));

    const LookedUpWord word = LookedUpWord::fromJson(parse(wordJson));
    QCOMPARE(word.examples.size(), 2);
    QCOMPARE(word.examples[0].storyId, u"s1"_s);
    QCOMPARE(word.examples[1].storyId, std::nullopt);
    QCOMPARE(word.isUsedInStory, true);

    const TranslationResult translation = TranslationResult::fromJson(parse(translationJson));
    QCOMPARE(translation,
        (TranslationResult {
            { u"бежать"_s }, u"run"_s, { u"бегать"_s }, u"Он бежит."_s, { { u"I run."_s, u"Я бегу."_s } } }));

    const SettingsResponse settings = SettingsResponse::fromJson(parse(settingsJson));
    QCOMPARE(settings.model.models, (QList<ModelInfo> { { u"m1"_s, u"Model one"_s, u"1"_s, u"2"_s } }));
    QCOMPARE(settings.features.enabled, QStringList { u"audio"_s });
}

void WireRecordsTest::optionalSessionKeysDefault()
{
    QJsonObject json = parse(sessionJson);
    json.remove(u"macOsVersion"_s);
    json.remove(u"macOsDmgUrl"_s);
    const SessionResult session = SessionResult::fromJson(json);
    QCOMPARE(session.macOsVersion, -1);
    QCOMPARE(session.macOsDmgUrl, QString());
}

void WireRecordsTest::findWordPrefersInfinitiveThenSingleForm_data()
{
    QTest::addColumn<QString>("infinitive");
    QTest::addColumn<QString>("singleForm");
    QTest::addColumn<QString>("headword");
    QTest::newRow("infinitive wins") << u"run"_s << u"runs"_s << u"run"_s;
    QTest::newRow("single form") << QString() << u"cat"_s << u"cat"_s;
    QTest::newRow("the word") << QString() << QString() << u"cats"_s;
}

void WireRecordsTest::findWordPrefersInfinitiveThenSingleForm()
{
    QFETCH(QString, infinitive);
    QFETCH(QString, singleForm);
    QFETCH(QString, headword);
    const LookedUpWord word { u"cats"_s, {}, {}, infinitive, singleForm, false };
    QCOMPARE(word.findWord(), headword);
}

void WireRecordsTest::levelNames()
{
    const QStringList names { u"A1"_s, u"A2"_s, u"B1"_s, u"B2"_s, u"C1"_s, u"C2"_s };
    for (qint64 level = 0; level < names.size(); ++level)
        QCOMPARE(getLavelName(level), names[level]);
    QCOMPARE(getLavelName(-1), QString());
    QCOMPARE(getLavelName(6), QString());
    Story story;
    story.level = 3;
    QCOMPARE(getLevelName(story), u"B2");
}

void WireRecordsTest::readCopiesOnlyTheMark()
{
    const Story unread = Story::fromJson(parse(storyJson));
    const Story read = unread.read(true);
    QCOMPARE(unread.isRead, false);
    QCOMPARE(read.isRead, true);
    QCOMPARE(read.read(false), unread);
}

void WireRecordsTest::envelope_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<std::optional<qint64>>("coins");
    QTest::addColumn<std::optional<QString>>("error");
    QTest::addColumn<std::optional<qint64>>("statusCode");
    QTest::newRow("full") << QByteArray(R"({"result":{"coins":3},"error":"e","statusCode":200.5})") << true
                          << std::optional<qint64>(3) << std::optional(u"e"_s) << std::optional<qint64>(200);
    QTest::newRow("nulls") << QByteArray(R"({"result":null,"error":null,"statusCode":null})") << true
                           << std::optional<qint64>() << std::optional<QString>() << std::optional<qint64>();
    QTest::newRow("empty") << QByteArray("{}") << true << std::optional<qint64>() << std::optional<QString>()
                           << std::optional<qint64>();
    QTest::newRow("error is a number") << QByteArray(R"({"error":5,"statusCode":500})") << false
                                       << std::optional<qint64>() << std::optional<QString>()
                                       << std::optional<qint64>();
    QTest::newRow("statusCode is text") << QByteArray(R"({"statusCode":"200"})") << false << std::optional<qint64>()
                                        << std::optional<QString>() << std::optional<qint64>();
    QTest::newRow("result unreadable") << QByteArray(R"({"result":{},"statusCode":500})") << false
                                       << std::optional<qint64>() << std::optional<QString>()
                                       << std::optional<qint64>();
}

void WireRecordsTest::envelope()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    auto read = [&] {
        return ServerResult<Coins>::fromJson(parse(json), [](const QJsonValue& value) {
            if (!value.isObject())
                throw FormatError(u"not an object"_s);
            return Coins::fromJson(value.toObject());
        });
    };
    if (!reads) {
        QVERIFY_THROWS_EXCEPTION(FormatError, read());
        return;
    }
    QFETCH(std::optional<qint64>, coins);
    QFETCH(std::optional<QString>, error);
    QFETCH(std::optional<qint64>, statusCode);
    const ServerResult<Coins> envelope = read();
    QCOMPARE(envelope.result.has_value(), coins.has_value());
    if (coins)
        QCOMPARE(envelope.result->coins, *coins);
    QCOMPARE(envelope.error, error);
    QCOMPARE(envelope.statusCode, statusCode);
}

QUILLORA_TEST_CLASS(WireRecordsTest, Core);
#include "tst_wire_records.moc"
