/*
 * Checks the plain functions behind the log-in page: which e-mail addresses are accepted, how a
 * number of seconds is written as minutes and seconds, and how the time left is cut to whole
 * seconds. The cases are tables of input and expected output, with no service or stored state
 * involved.
 */
#include "support/test_runner.h"
#include "ui/account/email_pattern.h"
#include "ui/account/format_duration.h"

#include <QTest>

using namespace Qt::StringLiterals;

class LogInTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emailPattern_data();
    void emailPattern();
    void formatDuration_data();
    void formatDuration();
    void secondsLeftTruncatesTowardZero_data();
    void secondsLeftTruncatesTowardZero();
};

void LogInTextTest::emailPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("plain") << u"a@b.cd"_s << true;
    QTest::newRow("dots, hyphens, underscores, digits") << u"first.last-x_1@mail-2.example.com"_s << true;
    QTest::newRow("top-level of 4") << u"a@b.info"_s << true;
    // A hyphen counts toward the length of the last part, so "c-" has the 2 characters that "c"
    // alone lacks.
    QTest::newRow("hyphen in the top-level part") << u"a@b.c-"_s << true;
    QTest::newRow("blank before") << u" a@b.cd"_s << false;
    QTest::newRow("blank after") << u"a@b.cd "_s << false;
    QTest::newRow("plus before @") << u"a+tag@b.cd"_s << false;
    QTest::newRow("non-ASCII letter") << u"ann\u00e9@b.cd"_s << false;
    QTest::newRow("Cyrillic") << u"\u0430\u043d\u044f@b.cd"_s << false;
    // With the rows for 1, 2 and 4 characters this marks the limits of the last part: 2 to 4.
    QTest::newRow("top-level of 5") << u"a@b.abcde"_s << false;
    QTest::newRow("top-level of 1") << u"a@b.c"_s << false;
    // In a regular expression "$" also matches before a final line break, so a pattern that ends
    // with it would accept this text.
    QTest::newRow("trailing line break") << u"a@b.cd\n"_s << false;
    QTest::newRow("no domain dot") << u"a@cd"_s << false;
    QTest::newRow("empty domain part") << u"a@b..cd"_s << false;
    QTest::newRow("nothing before @") << u"@b.cd"_s << false;
    QTest::newRow("two @") << u"a@b@c.cd"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void LogInTextTest::emailPattern()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(isEmail(text), accepted);
}

void LogInTextTest::formatDuration_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("300") << qint64(300) << u"05:00"_s;
    QTest::newRow("59") << qint64(59) << u"00:59"_s;
    // Minutes do not roll over into hours: 3600 / 60 gives 60 and no seconds remain.
    QTest::newRow("3600") << qint64(3600) << u"60:00"_s;
    QTest::newRow("0") << qint64(0) << u"00:00"_s;
    QTest::newRow("61") << qint64(61) << u"01:01"_s;
    QTest::newRow("three-digit minutes") << qint64(6000) << u"100:00"_s;
}

void LogInTextTest::formatDuration()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    // Inside the class the plain name means the test slot, so the colons select the function under
    // test.
    QCOMPARE(::formatDuration(seconds), text);
}

void LogInTextTest::secondsLeftTruncatesTowardZero_data()
{
    QTest::addColumn<qint64>("msecs");
    QTest::addColumn<qint64>("seconds");

    QTest::newRow("0.9 s") << qint64(900) << qint64(0);
    QTest::newRow("1 s") << qint64(1000) << qint64(1);
    QTest::newRow("1.999 s") << qint64(1999) << qint64(1);
    QTest::newRow("300 s") << qint64(300000) << qint64(300);
    // -900 ms gives 0 and -1500 ms gives -1; rounding down would give -1 and -2.
    QTest::newRow("0.9 s past") << qint64(-900) << qint64(0);
    QTest::newRow("1.5 s past") << qint64(-1500) << qint64(-1);
}

void LogInTextTest::secondsLeftTruncatesTowardZero()
{
    QFETCH(qint64, msecs);
    QFETCH(qint64, seconds);
    const QDateTime now = QDateTime::currentDateTime();
    // One reading of the clock serves both arguments, so the difference is exactly msecs however
    // slowly the test runs.
    QCOMPARE(secondsLeft(now.addMSecs(msecs), now), seconds);
}

QUILLORA_TEST_CLASS(LogInTextTest, None);
#include "tst_login_text.moc"
