#include "app_theme.h"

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
    , m_scheme(tonalSpotLightScheme(seed))
{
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
