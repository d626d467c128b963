#include "data/service_address.h"
#include "data/service_errors.h"
#include "support/test_runner.h"

#include <QTest>

using namespace Qt::StringLiterals;

class ServiceAddressTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parameterIsOneEncodedSegment_data();
    void parameterIsOneEncodedSegment();
    void dotSegmentsAreRefused();
    void literalsAreAbsolute_data();
    void literalsAreAbsolute();
    void queryValuesAreFormEncoded_data();
    void queryValuesAreFormEncoded();
};

void ServiceAddressTest::parameterIsOneEncodedSegment_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("plain") << u"en"_s << QByteArray("/api/en/words");
    QTest::newRow("UTF-8") << u"señor"_s << QByteArray("/api/se%C3%B1or/words");
    QTest::newRow("slash") << u"a/b"_s << QByteArray("/api/a%2Fb/words");
    QTest::newRow("question mark") << u"a?b"_s << QByteArray("/api/a%3Fb/words");
    QTest::newRow("percent") << u"50%"_s << QByteArray("/api/50%25/words");
    QTest::newRow("hash and blank") << u"a# b"_s << QByteArray("/api/a%23%20b/words");
    QTest::newRow("empty") << QString() << QByteArray("/api//words");
    QTest::newRow("three dots") << u"..."_s << QByteArray("/api/.../words");
    QTest::newRow("dots around a name") << u"..a."_s << QByteArray("/api/..a./words");
}

void ServiceAddressTest::parameterIsOneEncodedSegment()
{
    QFETCH(QString, parameter);
    QFETCH(QByteArray, path);
    QCOMPARE(ServicePath(u"/api").parameter(parameter).literal(u"words").encoded(), path);
}

// A server that resolves the path would send DELETE /api/stories/es/words/.. to the stories themselves.
void ServiceAddressTest::dotSegmentsAreRefused()
{
    for (const QString& dots : { u"."_s, u".."_s })
        QVERIFY_THROWS_EXCEPTION(RequestError, ServicePath(u"/api/stories/es/words").parameter(dots));
}

void ServiceAddressTest::literalsAreAbsolute_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("absolute") << u"/api/settings"_s << QByteArray("/api/settings");
    QTest::newRow("relative") << u"api/settings"_s << QByteArray("/api/settings");
    QTest::newRow("root") << u"/"_s << QByteArray("/");
}

void ServiceAddressTest::literalsAreAbsolute()
{
    QFETCH(QString, literal);
    QFETCH(QByteArray, path);
    QCOMPARE(ServicePath(literal).encoded(), path);
}

void ServiceAddressTest::queryValuesAreFormEncoded_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("empty") << QString() << QByteArray("");
    QTest::newRow("blank and plus") << u"a b+c"_s << QByteArray("a+b%2Bc");
    QTest::newRow("delimiters") << u"x&y=z#"_s << QByteArray("x%26y%3Dz%23");
    QTest::newRow("UTF-8") << u"ñ"_s << QByteArray("%C3%B1");
}

void ServiceAddressTest::queryValuesAreFormEncoded()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, encoded);
    QCOMPARE(formEncoded(value), encoded);
}

QUILLORA_TEST_CLASS(ServiceAddressTest, Core);
#include "tst_service_address.moc"
