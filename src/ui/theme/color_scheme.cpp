#include "color_scheme.h"

#include "hct.h"
#include "tonal_palette.h"

#include <cmath>

ColorScheme tonalSpotLightScheme(QRgb seed)
{
    const double hue = Hct::fromRgb(seed).hue();
    const TonalPalette primary(hue, 36.0);
    const TonalPalette secondary(hue, 16.0);
    const TonalPalette tertiary(std::fmod(hue + 60.0, 360.0), 24.0);
    const TonalPalette error(25.0, 84.0);
    const TonalPalette neutral(hue, 6.0);
    const TonalPalette neutralVariant(hue, 8.0);

    // At standard contrast each role's base tone already meets its contrast target against its background
    // (surfaceDim for the roles on surfaces), so no role needs its tone moved.
    return {
        .primary = primary.tone(40.0),
        .onPrimary = primary.tone(100.0),
        .primaryContainer = primary.tone(90.0),
        .onPrimaryContainer = primary.tone(10.0),
        .secondary = secondary.tone(40.0),
        .onSecondary = secondary.tone(100.0),
        .secondaryContainer = secondary.tone(90.0),
        .onSecondaryContainer = secondary.tone(10.0),
        .tertiary = tertiary.tone(40.0),
        .onTertiary = tertiary.tone(100.0),
        .tertiaryContainer = tertiary.tone(90.0),
        .onTertiaryContainer = tertiary.tone(10.0),
        .error = error.tone(40.0),
        .onError = error.tone(100.0),
        .errorContainer = error.tone(90.0),
        .onErrorContainer = error.tone(10.0),
        .background = neutral.tone(98.0),
        .onBackground = neutral.tone(10.0),
        .surface = neutral.tone(98.0),
        .onSurface = neutral.tone(10.0),
        .surfaceVariant = neutralVariant.tone(90.0),
        .onSurfaceVariant = neutralVariant.tone(30.0),
        .outline = neutralVariant.tone(50.0),
        .outlineVariant = neutralVariant.tone(80.0),
        .shadow = neutral.tone(0.0),
        .scrim = neutral.tone(0.0),
        .inverseSurface = neutral.tone(20.0),
        .inverseOnSurface = neutral.tone(95.0),
        .inversePrimary = primary.tone(80.0),
        .surfaceDim = neutral.tone(87.0),
        .surfaceBright = neutral.tone(98.0),
        .surfaceContainerLowest = neutral.tone(100.0),
        .surfaceContainerLow = neutral.tone(96.0),
        .surfaceContainer = neutral.tone(94.0),
        .surfaceContainerHigh = neutral.tone(92.0),
        .surfaceContainerHighest = neutral.tone(90.0),
    };
}
