#include "color_scheme.h"

#include "hct.h"
#include "tonal_palette.h"

#include <cmath>

namespace {

struct Palettes {
    TonalPalette primary;
    TonalPalette secondary;
    TonalPalette tertiary;
    TonalPalette error;
    TonalPalette neutral;
    TonalPalette neutralVariant;
};

Palettes tonalSpotPalettes(QRgb seed)
{
    const double hue = Hct::fromRgb(seed).hue();
    return {
        .primary = TonalPalette(hue, 36.0),
        .secondary = TonalPalette(hue, 16.0),
        .tertiary = TonalPalette(std::fmod(hue + 60.0, 360.0), 24.0),
        .error = TonalPalette(25.0, 84.0),
        .neutral = TonalPalette(hue, 6.0),
        .neutralVariant = TonalPalette(hue, 8.0),
    };
}

} // namespace

// At standard contrast each role's base tone already meets its contrast target against its background
// (surfaceDim for the roles on surfaces, in both brightnesses), so no role needs its tone moved.
ColorScheme tonalSpotLightScheme(QRgb seed)
{
    const Palettes p = tonalSpotPalettes(seed);
    return {
        .primary = p.primary.tone(40.0),
        .onPrimary = p.primary.tone(100.0),
        .primaryContainer = p.primary.tone(90.0),
        .onPrimaryContainer = p.primary.tone(10.0),
        .secondary = p.secondary.tone(40.0),
        .onSecondary = p.secondary.tone(100.0),
        .secondaryContainer = p.secondary.tone(90.0),
        .onSecondaryContainer = p.secondary.tone(10.0),
        .tertiary = p.tertiary.tone(40.0),
        .onTertiary = p.tertiary.tone(100.0),
        .tertiaryContainer = p.tertiary.tone(90.0),
        .onTertiaryContainer = p.tertiary.tone(10.0),
        .error = p.error.tone(40.0),
        .onError = p.error.tone(100.0),
        .errorContainer = p.error.tone(90.0),
        .onErrorContainer = p.error.tone(10.0),
        .background = p.neutral.tone(98.0),
        .onBackground = p.neutral.tone(10.0),
        .surface = p.neutral.tone(98.0),
        .onSurface = p.neutral.tone(10.0),
        .surfaceVariant = p.neutralVariant.tone(90.0),
        .onSurfaceVariant = p.neutralVariant.tone(30.0),
        .outline = p.neutralVariant.tone(50.0),
        .outlineVariant = p.neutralVariant.tone(80.0),
        .shadow = p.neutral.tone(0.0),
        .scrim = p.neutral.tone(0.0),
        .inverseSurface = p.neutral.tone(20.0),
        .inverseOnSurface = p.neutral.tone(95.0),
        .inversePrimary = p.primary.tone(80.0),
        .surfaceDim = p.neutral.tone(87.0),
        .surfaceBright = p.neutral.tone(98.0),
        .surfaceContainerLowest = p.neutral.tone(100.0),
        .surfaceContainerLow = p.neutral.tone(96.0),
        .surfaceContainer = p.neutral.tone(94.0),
        .surfaceContainerHigh = p.neutral.tone(92.0),
        .surfaceContainerHighest = p.neutral.tone(90.0),
    };
}

ColorScheme tonalSpotDarkScheme(QRgb seed)
{
    const Palettes p = tonalSpotPalettes(seed);
    return {
        .primary = p.primary.tone(80.0),
        .onPrimary = p.primary.tone(20.0),
        .primaryContainer = p.primary.tone(30.0),
        .onPrimaryContainer = p.primary.tone(90.0),
        .secondary = p.secondary.tone(80.0),
        .onSecondary = p.secondary.tone(20.0),
        .secondaryContainer = p.secondary.tone(30.0),
        .onSecondaryContainer = p.secondary.tone(90.0),
        .tertiary = p.tertiary.tone(80.0),
        .onTertiary = p.tertiary.tone(20.0),
        .tertiaryContainer = p.tertiary.tone(30.0),
        .onTertiaryContainer = p.tertiary.tone(90.0),
        .error = p.error.tone(80.0),
        .onError = p.error.tone(20.0),
        .errorContainer = p.error.tone(30.0),
        .onErrorContainer = p.error.tone(90.0),
        .background = p.neutral.tone(6.0),
        .onBackground = p.neutral.tone(90.0),
        .surface = p.neutral.tone(6.0),
        .onSurface = p.neutral.tone(90.0),
        .surfaceVariant = p.neutralVariant.tone(30.0),
        .onSurfaceVariant = p.neutralVariant.tone(80.0),
        .outline = p.neutralVariant.tone(60.0),
        .outlineVariant = p.neutralVariant.tone(30.0),
        .shadow = p.neutral.tone(0.0),
        .scrim = p.neutral.tone(0.0),
        .inverseSurface = p.neutral.tone(90.0),
        .inverseOnSurface = p.neutral.tone(20.0),
        .inversePrimary = p.primary.tone(40.0),
        .surfaceDim = p.neutral.tone(6.0),
        .surfaceBright = p.neutral.tone(24.0),
        .surfaceContainerLowest = p.neutral.tone(4.0),
        .surfaceContainerLow = p.neutral.tone(10.0),
        .surfaceContainer = p.neutral.tone(12.0),
        .surfaceContainerHigh = p.neutral.tone(17.0),
        .surfaceContainerHighest = p.neutral.tone(22.0),
    };
}
