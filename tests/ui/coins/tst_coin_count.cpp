/*
 * Checks the Russian noun form that coinCount picks for a number, over a table of boundary values,
 * and the phrase that price builds around it.
 */
#include "support/test_runner.h"
#include "ui/coins/coin_count.h"

#include <QTest>

using namespace Qt::StringLiterals;

class CoinCountTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nounAgreesWithTheNumber_data();
    void nounAgreesWithTheNumber();
    void priceNamesTheActionFirst();
};

void CoinCountTest::nounAgreesWithTheNumber_data()
{
    // QFETCH has to name the same type as the column, so qint64 here and in the test change
    // together.
    QTest::addColumn<qint64>("coins");
    QTest::addColumn<QString>("text");

    // The last digit decides, 1 for монета and 2 to 4 for монеты, unless the last two digits are
    // 11 to 14: 101 is singular, 111 is not. The sign plays no part.
    const std::pair<qint64, QString> cases[] = { { 0, u"0 монет"_s }, { 1, u"1 монета"_s }, { 2, u"2 монеты"_s },
        { 4, u"4 монеты"_s }, { 5, u"5 монет"_s }, { 10, u"10 монет"_s },
        // The teens take the genitive plural whatever their last digit.
        { 11, u"11 монет"_s }, { 12, u"12 монет"_s }, { 14, u"14 монет"_s }, { 15, u"15 монет"_s },
        { 21, u"21 монета"_s }, { 22, u"22 монеты"_s }, { 25, u"25 монет"_s }, { 101, u"101 монета"_s },
        { 111, u"111 монет"_s }, { 112, u"112 монет"_s }, { 1004, u"1004 монеты"_s }, { -1, u"-1 монета"_s },
        { -12, u"-12 монет"_s } };
    for (const auto& [coins, text] : cases)
        QTest::addRow("%lld", static_cast<long long>(coins)) << coins << text;
}

void CoinCountTest::nounAgreesWithTheNumber()
{
    QFETCH(qint64, coins);
    QFETCH(QString, text);
    QCOMPARE(coinCount(coins), text);
}

void CoinCountTest::priceNamesTheActionFirst()
{
    QCOMPARE(CoinCount::price(u"Перевод"_s, 2), u"Перевод, 2 монеты"_s);
}

QUILLORA_TEST_CLASS(CoinCountTest, None);
#include "tst_coin_count.moc"
