/*
 * Checks that JsonObjectWriter gives compact JSON in which the keys keep the order of the add()
 * calls, texts survive a round trip through Qt's own parser, and a Dictionary is written in the
 * form it was read. Where order and spacing matter the bytes are compared literally; where only
 * the value matters the output is parsed first.
 */
#include "data/json_writer.h"
#include "data/models/dictionary.h"
#include "support/test_runner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

class JsonWriterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsKeyOrderAndTypes();
    void escapesTexts_data();
    void escapesTexts();
    void writesDictionaryBackAsRead();
};

void JsonWriterTest::keepsKeyOrderAndTypes()
{
    // The keys are not in alphabetical order, so a writer that sorted them, as QJsonObject does,
    // would fail here. The null QString of "alpha" has to come out as "" and not as null.
    const QByteArray json = JsonObjectWriter()
                                .add(u"word", u"b"_s)
                                .add(u"level", qint64(0))
                                .add(u"features", QStringList { u"audio"_s, u"word-lookup"_s })
                                .add(u"empty", QStringList())
                                .add(u"items", QList { JsonObjectWriter().add(u"z", u"1"_s).add(u"a", qint64(-2)) })
                                .add(u"alpha", QString())
                                .toJson();
    QCOMPARE(json,
        R"({"word":"b","level":0,"features":["audio","word-lookup"],"empty":[],"items":[{"z":"1","a":-2}],"alpha":""})");
    QCOMPARE(JsonObjectWriter().toJson(), "{}");
}

void JsonWriterTest::escapesTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quote and backslash") << u"say \"hi\" \\ bye"_s;
    QTest::newRow("control characters") << u"line\nnext\ttab\r\u0001"_s;
    QTest::newRow("non-ASCII") << u"señor, ¿dónde? Привет 😀"_s;
    // Unescaped, this text would close its own string early, and the parse error or the member
    // count in escapesTexts() would show it.
    QTest::newRow("looks like JSON") << u"\",\"injected\":\"1"_s;
}

void JsonWriterTest::escapesTexts()
{
    QFETCH(QString, text);
    // The text serves as key, value and list item, so one row covers all three places.
    const QByteArray json = JsonObjectWriter().add(text, text).add(u"list", QStringList { text }).toJson();
    QJsonParseError error;
    const QJsonObject parsed = QJsonDocument::fromJson(json, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(parsed.size(), 2);
    QCOMPARE(parsed.value(text).toString(), text);
    QCOMPARE(parsed.value(u"list"_s).toArray().first().toString(), text);
}

void JsonWriterTest::writesDictionaryBackAsRead()
{
    // Compact and in the order toJson() writes, because the comparison below is by bytes.
    const QByteArray received = R"({"word":"correr","meaning":"ir \"rápido\"","partOfSpeech":"verb",)"
                                R"("translation":"бежать","examples":[{"text":"Corro.","translation":"Я бегу."}]})";
    const Dictionary entry = Dictionary::fromJson(QJsonDocument::fromJson(received).object());
    QCOMPARE(entry.toJson().toJson(), received);
    // Fields left unset are still written, as "" or [].
    Dictionary bare;
    bare.word = u"a"_s;
    QCOMPARE(bare.toJson().toJson(), R"({"word":"a","meaning":"","partOfSpeech":"","translation":"","examples":[]})");
}

QUILLORA_TEST_CLASS(JsonWriterTest, Core);
#include "tst_json_writer.moc"
