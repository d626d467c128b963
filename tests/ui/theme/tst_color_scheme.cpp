/*
 * Checks the light and dark colour schemes derived from a seed colour in two ways. The first
 * compares every role of every reference scheme with the value in the JSON reference, one table
 * row for each role. The second needs no expected colours: it computes WCAG contrast ratios for
 * pairs of roles, over the reference seeds and some extreme ones. The reference is loaded once
 * before the data functions, which read it to build their rows. Tables of member pointers link the
 * roles to the fields of the scheme, so the test bodies can loop over them.
 */
#include "support/test_runner.h"
#include "theme_reference.h"
#include "ui/theme/color_scheme.h"

#include <QColor>
#include <QTest>

#include <cmath>

namespace {

// Ties a role's name in the reference to the field of ColorScheme that holds its colour, so a
// field can be picked by a string at run time.
struct Role {
    const char* name;
    QRgb ColorScheme::*colour;
};

// The names must match the keys of the reference exactly, and the table must have as many entries
// as each reference scheme has roles. A role added to the reference therefore needs an entry here.
constexpr Role roles[] = {
    { "primary", &ColorScheme::primary },
    { "onPrimary", &ColorScheme::onPrimary },
    { "primaryContainer", &ColorScheme::primaryContainer },
    { "onPrimaryContainer", &ColorScheme::onPrimaryContainer },
    { "secondary", &ColorScheme::secondary },
    { "onSecondary", &ColorScheme::onSecondary },
    { "secondaryContainer", &ColorScheme::secondaryContainer },
    { "onSecondaryContainer", &ColorScheme::onSecondaryContainer },
    { "tertiary", &ColorScheme::tertiary },
    { "onTertiary", &ColorScheme::onTertiary },
    { "tertiaryContainer", &ColorScheme::tertiaryContainer },
    { "onTertiaryContainer", &ColorScheme::onTertiaryContainer },
    { "error", &ColorScheme::error },
    { "onError", &ColorScheme::onError },
    { "errorContainer", &ColorScheme::errorContainer },
    { "onErrorContainer", &ColorScheme::onErrorContainer },
    { "background", &ColorScheme::background },
    { "onBackground", &ColorScheme::onBackground },
    { "surface", &ColorScheme::surface },
    { "onSurface", &ColorScheme::onSurface },
    { "surfaceVariant", &ColorScheme::surfaceVariant },
    { "onSurfaceVariant", &ColorScheme::onSurfaceVariant },
    { "outline", &ColorScheme::outline },
    { "outlineVariant", &ColorScheme::outlineVariant },
    { "shadow", &ColorScheme::shadow },
    { "scrim", &ColorScheme::scrim },
    { "inverseSurface", &ColorScheme::inverseSurface },
    { "inverseOnSurface", &ColorScheme::inverseOnSurface },
    { "inversePrimary", &ColorScheme::inversePrimary },
    { "surfaceDim", &ColorScheme::surfaceDim },
    { "surfaceBright", &ColorScheme::surfaceBright },
    { "surfaceContainerLowest", &ColorScheme::surfaceContainerLowest },
    { "surfaceContainerLow", &ColorScheme::surfaceContainerLow },
    { "surfaceContainer", &ColorScheme::surfaceContainer },
    { "surfaceContainerHigh", &ColorScheme::surfaceContainerHigh },
    { "surfaceContainerHighest", &ColorScheme::surfaceContainerHighest },
};

// Returns a pointer into the static table, or null for a name that is not in it; callers must
// check before using it.
const Role* roleNamed(const QString& name)
{
    for (const Role& role : roles) {
        if (name == QLatin1StringView(role.name))
            return &role;
    }
    return nullptr;
}

// Text roles drawn over background roles, with the least contrast ratio (WCAG) each pair must reach: 4.5 for
// text; the outline is a role for borders and icons (3:1), and its few hint texts are kept at the scheme's own tone.
struct ContrastPair {
    QRgb ColorScheme::*foreground;
    QRgb ColorScheme::*background;
    double minimumRatio;
};

// Every background here is paired with every text role of the next table, so one new entry adds
// six pairs to check.
constexpr QRgb ColorScheme::*surfaces[] = {
    &ColorScheme::surface,
    &ColorScheme::surfaceDim,
    &ColorScheme::surfaceBright,
    &ColorScheme::surfaceContainerLowest,
    &ColorScheme::surfaceContainerLow,
    &ColorScheme::surfaceContainer,
    &ColorScheme::surfaceContainerHigh,
    &ColorScheme::surfaceContainerHighest,
};

// Accent colours are listed beside the plain text roles because they too must be readable as text
// on any surface.
constexpr QRgb ColorScheme::*textsOnSurfaces[] = {
    &ColorScheme::onSurface,
    &ColorScheme::onSurfaceVariant,
    &ColorScheme::primary,
    &ColorScheme::secondary,
    &ColorScheme::tertiary,
    &ColorScheme::error,
};

// Pairs with a partner or a minimum of their own; the combinations of texts and surfaces are added
// to a copy of this list in the test.
constexpr ContrastPair contrastPairs[] = {
    { &ColorScheme::onPrimary, &ColorScheme::primary, 4.5 },
    { &ColorScheme::onPrimaryContainer, &ColorScheme::primaryContainer, 4.5 },
    { &ColorScheme::onSecondary, &ColorScheme::secondary, 4.5 },
    { &ColorScheme::onSecondaryContainer, &ColorScheme::secondaryContainer, 4.5 },
    { &ColorScheme::primary, &ColorScheme::secondaryContainer, 4.5 },
    { &ColorScheme::onTertiary, &ColorScheme::tertiary, 4.5 },
    { &ColorScheme::onTertiaryContainer, &ColorScheme::tertiaryContainer, 4.5 },
    { &ColorScheme::onError, &ColorScheme::error, 4.5 },
    { &ColorScheme::onErrorContainer, &ColorScheme::errorContainer, 4.5 },
    { &ColorScheme::onBackground, &ColorScheme::background, 4.5 },
    { &ColorScheme::onSurfaceVariant, &ColorScheme::surfaceVariant, 4.5 },
    { &ColorScheme::inverseOnSurface, &ColorScheme::inverseSurface, 4.5 },
    { &ColorScheme::inversePrimary, &ColorScheme::inverseSurface, 4.5 },
    { &ColorScheme::outline, &ColorScheme::surface, 3.0 },
    { &ColorScheme::outline, &ColorScheme::surfaceContainerHighest, 3.0 },
};

// WCAG relative luminance, 0..1.
double relativeLuminance(QRgb rgb)
{
    // Undoes the sRGB encoding of one channel, 0 to 255, giving linear light from 0 to 1. Dark
    // values lie on a straight line, the rest on a power curve: channel 10 is 0.039 encoded and
    // becomes 0.003, channel 119 is 0.467 and becomes about 0.184.
    const auto linear = [](int channel) {
        const double encoded = channel / 255.0;
        return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and a grey gives the linear value of its channel.
    // Alpha is ignored.
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

// The order of the arguments does not matter. The result runs from 1 for equal luminance to 21 for
// black and white, 1.05 / 0.05; the added 0.05 also keeps the divisor above zero. Grey #777777 on
// white gives 1.05 / 0.234, about 4.48, and just misses 4.5.
double contrastRatio(QRgb a, QRgb b)
{
    const double lighter = std::max(relativeLuminance(a), relativeLuminance(b));
    const double darker = std::min(relativeLuminance(a), relativeLuminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

} // namespace

class ColorSchemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot before any other test or data function, so m_reference is filled when
    // the rows are built. If it fails, the remaining tests do not run, which keeps an unreadable
    // reference from passing as an empty table.
    void initTestCase();
    void matchesReference_data();
    void matchesReference();
    void meetsContrastTargets_data();
    void meetsContrastTargets();

private:
    QJsonObject m_reference;
};

void ColorSchemeTest::initTestCase()
{
    m_reference = readThemeReference();
    QVERIFY2(!m_reference.isEmpty(), themeReferenceFile);
}

void ColorSchemeTest::matchesReference_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QRgb>("seed");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("rgb");
    for (const bool dark : { false, true }) {
        const QJsonObject schemes = m_reference.value(dark ? u"darkSchemes" : u"schemes").toObject();
        QVERIFY(!schemes.isEmpty());
        for (const QString& name : schemes.keys()) {
            const QJsonObject scheme = schemes.value(name).toObject();
            const QRgb seed = QColor(scheme.value(u"seed").toString()).rgb();
            const QJsonObject colours = scheme.value(u"roles").toObject();
            // Catches a role that the reference lacks, which would otherwise just produce no row.
            // The opposite case, a name unknown to the table, fails in the test itself.
            QCOMPARE(colours.size(), qsizetype(std::size(roles)));
            // One row for each role, so a failure names the scheme and the role and does not hide
            // the others.
            for (const QString& role : colours.keys())
                QTest::addRow("%s %s %s", dark ? "dark" : "light", qPrintable(name), qPrintable(role))
                    << dark << seed << role << colours.value(role).toString();
        }
    }
}

void ColorSchemeTest::matchesReference()
{
    QFETCH(bool, dark);
    QFETCH(QRgb, seed);
    QFETCH(QString, role);
    QFETCH(QString, rgb);
    const Role* checked = roleNamed(role);
    QVERIFY2(checked, qPrintable(role));
    const ColorScheme scheme = dark ? tonalSpotDarkScheme(seed) : tonalSpotLightScheme(seed);
    // The arrow binds tighter than the member access: the field pointer is taken from the table
    // entry first, then applied to the scheme. Comparing "#rrggbb" strings is exact and leaves
    // alpha out.
    QCOMPARE(hex(scheme.*checked->colour), rgb);
}

void ColorSchemeTest::meetsContrastTargets_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QRgb>("seed");
    const QJsonObject schemes = m_reference.value(u"schemes").toObject();
    // Taken from the light reference schemes only, as just the seeds matter here; each is tried in
    // light and dark below.
    QList<QRgb> seeds;
    for (const QString& name : schemes.keys())
        seeds << QColor(schemes.value(name)[u"seed"].toString()).rgb();
    // Seeds at the corners of the gamut, black and white included.
    seeds << 0xffff0000u << 0xff00ff00u << 0xff0000ffu << 0xffffff00u << 0xff00ffffu << 0xffff00ffu << 0xff000000u
          << 0xffffffffu;
    for (const bool dark : { false, true }) {
        for (const QRgb seed : std::as_const(seeds))
            QTest::addRow("%s %s", dark ? "dark" : "light", qPrintable(hex(seed))) << dark << seed;
    }
}

void ColorSchemeTest::meetsContrastTargets()
{
    QFETCH(bool, dark);
    QFETCH(QRgb, seed);
    const ColorScheme scheme = dark ? tonalSpotDarkScheme(seed) : tonalSpotLightScheme(seed);
    QList<ContrastPair> pairs(std::begin(contrastPairs), std::end(contrastPairs));
    // Six texts on eight surfaces make 48 pairs, which with the 15 listed ones gives 63 for each
    // seed and brightness.
    for (const auto text : textsOnSurfaces) {
        for (const auto surface : surfaces)
            pairs << ContrastPair { text, surface, 4.5 };
    }
    for (const ContrastPair& pair : std::as_const(pairs)) {
        const double ratio = contrastRatio(scheme.*pair.foreground, scheme.*pair.background);
        // The first pair below its minimum ends the row; the message gives both colours and the
        // ratio reached, not the names of the roles.
        QVERIFY2(ratio >= pair.minimumRatio,
            qPrintable(QStringLiteral("%1 on %2: %3")
                           .arg(hex(scheme.*pair.foreground), hex(scheme.*pair.background))
                           .arg(ratio)));
    }
}

QUILLORA_TEST_CLASS(ColorSchemeTest, Core);
#include "tst_color_scheme.moc"
