#include "support/test_runner.h"
#include "ui/coins/upper_case_no_space_formatter.h"
#include "ui/components/digits_only_validator.h"
#include "ui/responsive_font.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TextRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void responsiveSizeFollowsTheWindow_data();
    void responsiveSizeFollowsTheWindow();
    void promoCodeIsUpperCaseWithoutBlanks_data();
    void promoCodeIsUpperCaseWithoutBlanks();
    void digitsOnlyKeepsTheDigits_data();
    void digitsOnlyKeepsTheDigits();
};

void TextRulesTest::responsiveSizeFollowsTheWindow_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("size");
    QTest::newRow("narrow, floored at 80 %") << 200.0 << 11.2;
    QTest::newRow("the base width") << 375.0 << 14.0;
    QTest::newRow("in between") << 450.0 << 16.8;
    QTest::newRow("wide, capped at 140 %") << 800.0 << 19.6;
    QTest::newRow("the floor's edge") << 300.0 << 11.2;
    QTest::newRow("the cap's edge") << 525.0 << 19.6;
}

void TextRulesTest::responsiveSizeFollowsTheWindow()
{
    QFETCH(double, width);
    QFETCH(double, size);
    QVERIFY(qFuzzyCompare(responsiveFontSize(14, width), size));
}

void TextRulesTest::promoCodeIsUpperCaseWithoutBlanks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("typed with a blank") << u"ab c"_s << u"ABC"_s;
    QTest::newRow("pasted with blanks everywhere") << u"  x1 y2  z3 "_s << u"X1Y2Z3"_s;
    QTest::newRow("sharp s maps to SS") << u"straße"_s << u"STRASSE"_s;
    QTest::newRow("only a blank") << u" "_s << QString();
    QTest::newRow("other blanks stay") << u"a\tb\u00a0c"_s << u"A\tB\u00a0C"_s;
}

void TextRulesTest::promoCodeIsUpperCaseWithoutBlanks()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(UpperCaseNoSpaceFormatter::format(typed), shown);
}

void TextRulesTest::digitsOnlyKeepsTheDigits_data()
{
    // The cursor stands after the edit, as the field hands it over.
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptCursor");
    QTest::newRow("digits stay") << u"007"_s << 3 << u"007"_s << 3;
    QTest::newRow("pasted with a blank") << u"1 000"_s << 5 << u"1000"_s << 4;
    QTest::newRow("pasted with a no-break blank") << u"1\u00a0000"_s << 5 << u"1000"_s << 4;
    QTest::newRow("a letter typed in the middle") << u"1a2"_s << 2 << u"12"_s << 1;
    QTest::newRow("sign, separator and fraction") << u"-1,5.0"_s << 6 << u"150"_s << 3;
    QTest::newRow("other scripts' digits") << u"\u0661\uff12"_s << 2 << QString() << 0;
    QTest::newRow("nothing but a blank") << u" "_s << 1 << QString() << 0;
    QTest::newRow("empty") << QString() << 0 << QString() << 0;
}

void TextRulesTest::digitsOnlyKeepsTheDigits()
{
    QFETCH(QString, edited);
    QFETCH(int, cursor);
    QFETCH(QString, kept);
    QFETCH(int, keptCursor);
    const DigitsOnlyValidator validator;
    QCOMPARE(validator.validate(edited, cursor), QValidator::Acceptable);
    QCOMPARE(edited, kept);
    QCOMPARE(cursor, keptCursor);
}

QUILLORA_TEST_CLASS(TextRulesTest, Core);
#include "tst_text_rules.moc"
