/*
 * Checks the conversion between RGB and hue, chroma and tone in both directions. Tables from the
 * JSON reference give known colours to measure and known coordinates to solve, and a sweep over
 * the RGB cube checks that the two directions undo each other. The remaining tests cover input
 * that no colour matches directly: chroma out of reach, tone or chroma beyond their ranges, and
 * hues outside one turn. The reference must be loaded before the data functions that read it.
 */
#include "support/test_runner.h"
#include "theme_reference.h"
#include "ui/theme/hct.h"

#include <QColor>
#include <QJsonArray>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Distance between two hues in degrees, across the 0/360 seam.
double hueDistance(double a, double b)
{
    return std::abs(std::remainder(a - b, 360.0));
}

} // namespace

class HctTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before the data functions, which take their rows from m_reference, and stops the whole
    // class when the reference is missing or empty.
    void initTestCase();
    void measuresReferenceColours_data();
    void measuresReferenceColours();
    void solvesReferenceColours_data();
    void solvesReferenceColours();
    void roundTripsEveryGridColour();
    void lowersUnreachableChromaKeepingHueAndTone_data();
    void lowersUnreachableChromaKeepingHueAndTone();
    void extremesGiveGreys_data();
    void extremesGiveGreys();
    void hueIsTakenModuloOneTurn_data();
    void hueIsTakenModuloOneTurn();

private:
    QJsonObject m_reference;
};

void HctTest::initTestCase()
{
    m_reference = readThemeReference();
    QVERIFY2(!m_reference.isEmpty(), themeReferenceFile);
}

void HctTest::measuresReferenceColours_data()
{
    QTest::addColumn<QRgb>("rgb");
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("chroma");
    QTest::addColumn<double>("tone");
    for (const QJsonValue& item : m_reference.value(u"rgbToHct").toArray()) {
        const QJsonObject colour = item.toObject();
        const QString name = colour.value(u"rgb").toString();
        QTest::newRow(qPrintable(name)) << QColor(name).rgb() << colour.value(u"hue").toDouble()
                                        << colour.value(u"chroma").toDouble() << colour.value(u"tone").toDouble();
    }
}

void HctTest::measuresReferenceColours()
{
    QFETCH(QRgb, rgb);
    QFETCH(double, hue);
    QFETCH(double, chroma);
    QFETCH(double, tone);
    const Hct hct = Hct::fromRgb(rgb);
    // Measured values are floating point and get a tolerance of 0.01; the hue goes through
    // hueDistance() because values just either side of 0 are close together.
    QVERIFY2(hueDistance(hct.hue(), hue) < 0.01, qPrintable(QString::number(hct.hue())));
    QVERIFY2(std::abs(hct.chroma() - chroma) < 0.01, qPrintable(QString::number(hct.chroma())));
    QVERIFY2(std::abs(hct.tone() - tone) < 0.01, qPrintable(QString::number(hct.tone())));
}

void HctTest::solvesReferenceColours_data()
{
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("chroma");
    QTest::addColumn<double>("tone");
    // Kept as text, since the result is turned into "#rrggbb" and compared exactly, without a
    // tolerance.
    QTest::addColumn<QString>("rgb");
    for (const QJsonValue& item : m_reference.value(u"hctToRgb").toArray()) {
        const QJsonObject colour = item.toObject();
        const double hue = colour.value(u"hue").toDouble();
        const double chroma = colour.value(u"chroma").toDouble();
        const double tone = colour.value(u"tone").toDouble();
        QTest::addRow("H%g C%g T%g", hue, chroma, tone) << hue << chroma << tone << colour.value(u"rgb").toString();
    }
}

void HctTest::solvesReferenceColours()
{
    QFETCH(double, hue);
    QFETCH(double, chroma);
    QFETCH(double, tone);
    QFETCH(QString, rgb);
    QCOMPARE(hex(Hct::from(hue, chroma, tone).toRgb()), rgb);
}

// Every colour of a grid through the whole cube, faces included, comes back from its own hue, chroma and
// tone; alpha is dropped.
void HctTest::roundTripsEveryGridColour()
{
    // A step of 15 divides 255 evenly, so both ends of each channel are hit: 18 values a channel,
    // 5832 colours in all.
    for (int red = 0; red <= 255; red += 15) {
        for (int green = 0; green <= 255; green += 15) {
            for (int blue = 0; blue <= 255; blue += 15) {
                // The half-transparent alpha is there to be lost: the measured colour must not
                // depend on it, and the solved one must come back opaque.
                const Hct measured = Hct::fromRgb(qRgba(red, green, blue, 0x80));
                const QRgb solved = Hct::from(measured.hue(), measured.chroma(), measured.tone()).toRgb();
                QCOMPARE(hex(solved), hex(qRgb(red, green, blue)));
                QCOMPARE(qAlpha(solved), 0xff);
            }
        }
    }
}

void HctTest::lowersUnreachableChromaKeepingHueAndTone_data()
{
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("tone");
    for (double tone : { 20.0, 50.0, 80.0 }) {
        // Twelve hues at three tones give 36 rows; 360 is left out because it repeats 0.
        for (double hue = 0.0; hue < 360.0; hue += 30.0)
            QTest::addRow("H%g T%g", hue, tone) << hue << tone;
    }
}

// No sRGB colour has chroma 200: the answer is the most chromatic one of that hue and tone, on the gamut's
// surface, with the hue and tone that 8-bit channels allow.
void HctTest::lowersUnreachableChromaKeepingHueAndTone()
{
    QFETCH(double, hue);
    QFETCH(double, tone);
    const Hct hct = Hct::from(hue, 200.0, tone);
    const QRgb rgb = hct.toRgb();
    // A colour lies on the surface of the RGB cube when at least one channel is at its lowest or
    // highest value. One with all three in between could still move outwards.
    const auto onSurface = [](int channel) { return channel == 0 || channel == 255; };
    QVERIFY2(onSurface(qRed(rgb)) || onSurface(qGreen(rgb)) || onSurface(qBlue(rgb)), qPrintable(hex(rgb)));
    QVERIFY2(hueDistance(hct.hue(), hue) < 2.0, qPrintable(QString::number(hct.hue())));
    QVERIFY2(std::abs(hct.tone() - tone) < 0.5, qPrintable(QString::number(hct.tone())));
}

// Tone is limited to 0 to 100, where only black and white remain whatever chroma is asked for, and
// a negative chroma counts as 0. Tone 50 without chroma is #777777, not the middle of the channel
// range, because tone follows perceived lightness.
void HctTest::extremesGiveGreys_data()
{
    QTest::addColumn<double>("chroma");
    QTest::addColumn<double>("tone");
    QTest::addColumn<QString>("rgb");
    QTest::newRow("tone 0") << 50.0 << 0.0 << u"#000000"_s;
    QTest::newRow("below tone 0") << 50.0 << -10.0 << u"#000000"_s;
    QTest::newRow("tone 100") << 50.0 << 100.0 << u"#ffffff"_s;
    QTest::newRow("above tone 100") << 50.0 << 120.0 << u"#ffffff"_s;
    QTest::newRow("chroma 0") << 0.0 << 50.0 << u"#777777"_s;
    QTest::newRow("negative chroma") << -5.0 << 50.0 << u"#777777"_s;
}

void HctTest::extremesGiveGreys()
{
    QFETCH(double, chroma);
    QFETCH(double, tone);
    QFETCH(QString, rgb);
    // The hue is fixed at 120 as it must not show: all expected results are greys.
    QCOMPARE(hex(Hct::from(120.0, chroma, tone).toRgb()), rgb);
}

void HctTest::hueIsTakenModuloOneTurn_data()
{
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("sameHue");
    // Whole turns are added or taken away: -30 + 360 is 330, and 400 - 360 is 40.
    QTest::newRow("negative") << -30.0 << 330.0;
    QTest::newRow("one turn") << 360.0 << 0.0;
    QTest::newRow("beyond one turn") << 400.0 << 40.0;
}

void HctTest::hueIsTakenModuloOneTurn()
{
    QFETCH(double, hue);
    QFETCH(double, sameHue);
    // Uses a chroma and tone at which the hue shows in the colour; with a grey, any two hues would
    // compare equal.
    QCOMPARE(hex(Hct::from(hue, 40.0, 60.0).toRgb()), hex(Hct::from(sameHue, 40.0, 60.0).toRgb()));
}

QUILLORA_TEST_CLASS(HctTest, Core);
#include "tst_hct.moc"
