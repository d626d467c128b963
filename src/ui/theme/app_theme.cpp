/*
 * Mixes two schemes made from one seed into the colours shown, and builds the fonts of the type
 * scale. The mix depends on one number, m_darkness: follow sets it outright, while setDark lets
 * m_fade move it step by step. Each step emits colorsChanged, so QML bindings read the mixed
 * colours again.
 */
#include "app_theme.h"

#include "ui/theme/appearance.h"

#include <cmath>

namespace {

QFont roboto(int pixelSize, int weight)
{
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    // Set explicitly, so controls keep the texts' own case over the Material style's upper-case buttons.
    font.setCapitalization(QFont::MixedCase);
    return font;
}

} // namespace

Theme::Theme(QObject* parent)
    : QObject(parent)
    , m_lightScheme(tonalSpotLightScheme(seed))
    , m_darkScheme(tonalSpotDarkScheme(seed))
{
    m_fade.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_darkness = value.toDouble();
        Q_EMIT colorsChanged();
    });
}

void Theme::follow(Appearance& appearance)
{
    // A fade still running would overwrite the m_darkness set below with its next step.
    m_fade.stop();
    if (m_dark != appearance.isDark()) {
        m_dark = appearance.isDark();
        Q_EMIT darkChanged();
    }
    // Set directly, not through setDark, so the first scheme appears without a fade.
    m_darkness = m_dark ? 1.0 : 0.0;
    Q_EMIT colorsChanged();
    connect(&appearance, &Appearance::darkChanged, this, [this, &appearance] { setDark(appearance.isDark()); });
}

void Theme::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT darkChanged();
    // A change during a fade turns back from where it is, in the part of the time that distance takes.
    m_fade.stop();
    const double target = dark ? 1.0 : 0.0;
    m_fade.setStartValue(m_darkness);
    m_fade.setEndValue(target);
    // Turning back to light when m_darkness has reached 0.3 takes 200 * 0.3 = 60 ms; a full change
    // takes 200 ms.
    m_fade.setDuration(int(std::lround(fadeMilliseconds * std::abs(target - m_darkness))));
    m_fade.start();
}

QColor Theme::mixed(QRgb light, QRgb dark) const
{
    // At either end the scheme's colour is returned as it is, without the arithmetic below.
    if (m_darkness <= 0.0)
        return QColor::fromRgba(light);
    if (m_darkness >= 1.0)
        return QColor::fromRgba(dark);
    // A channel going from 200 to 100 is 175 at m_darkness 0.25; alpha is mixed in the same way as
    // the colours.
    const auto channel = [this](int from, int to) { return int(std::lround(from + (to - from) * m_darkness)); };
    return QColor(channel(qRed(light), qRed(dark)), channel(qGreen(light), qGreen(dark)),
        channel(qBlue(light), qBlue(dark)), channel(qAlpha(light), qAlpha(dark)));
}

QFont Theme::displayLarge() const
{
    return roboto(57, 400);
}
QFont Theme::displayMedium() const
{
    return roboto(45, 400);
}
QFont Theme::displaySmall() const
{
    return roboto(36, 400);
}
QFont Theme::headlineLarge() const
{
    return roboto(32, 400);
}
QFont Theme::headlineMedium() const
{
    return roboto(28, 400);
}
QFont Theme::headlineSmall() const
{
    return roboto(24, 400);
}
QFont Theme::titleLarge() const
{
    return roboto(22, 400);
}
QFont Theme::titleMedium() const
{
    return roboto(16, 500);
}
QFont Theme::titleSmall() const
{
    return roboto(14, 500);
}
QFont Theme::bodyLarge() const
{
    return roboto(16, 400);
}
QFont Theme::bodyMedium() const
{
    return roboto(14, 400);
}
QFont Theme::bodySmall() const
{
    return roboto(12, 400);
}
QFont Theme::labelLarge() const
{
    return roboto(14, 500);
}
QFont Theme::labelMedium() const
{
    return roboto(12, 500);
}
QFont Theme::labelSmall() const
{
    return roboto(11, 500);
}
