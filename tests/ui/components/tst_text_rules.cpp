#include "support/test_runner.h"
#include "ui/coins/upper_case_no_space_formatter.h"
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

QUILLORA_TEST_CLASS(TextRulesTest, Core);
#include "tst_text_rules.moc"
