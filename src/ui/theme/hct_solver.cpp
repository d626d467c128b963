#include "hct_solver.h"

#include "cam16.h"
#include "lightness.h"

#include <cmath>
#include <optional>

namespace {

constexpr int maxLightnessSteps = 20;
// Material's palettes were computed stopping within 0.002 of the luminance (of 100); a closer answer moves
// some of their 8-bit channels by one. That early stop can leave a colour of the gamut's upper faces up to
// this much above 100, where it is clipped.
constexpr double paletteLuminanceTolerance = 0.002;
constexpr double paletteOvershoot = 0.01;
// On the gamut's surface the answer is exact.
constexpr double surfaceLuminanceTolerance = 1e-9;
constexpr double surfaceChromaTolerance = 1e-6;

// The colour of this hue and chroma whose luminance is y. Newton's method on the lightness J, taking Y ∝ J²
// for the derivative, from the J a grey of that luminance roughly has. None when it does not converge.
std::optional<LinearRgb> colourWithLuminance(double hue, double chroma, double y, double tolerance)
{
    double j = 11.0 * std::sqrt(y);
    for (int step = 0; step < maxLightnessSteps; ++step) {
        const Xyz xyz = Cam16(hue, chroma, j).toXyz();
        if (!(xyz.y > 0.0))
            return std::nullopt;
        if (std::abs(xyz.y - y) < tolerance)
            return LinearRgb::fromXyz(xyz);
        j -= (xyz.y - y) * j / (2.0 * xyz.y);
    }
    return std::nullopt;
}

} // namespace

QRgb solveHct(double hue, double chroma, double tone)
{
    const double y = yFromLstar(tone);
    const LinearRgb grey { y, y, y };
    if (chroma <= 0.0 || tone <= 0.0 || tone >= 100.0)
        return grey.toRgb();
    const std::optional<LinearRgb> exact = colourWithLuminance(hue, chroma, y, paletteLuminanceTolerance);
    if (exact && exact->isInGamut(paletteOvershoot))
        return exact->toRgb();

    // Out of the gamut: bisect the chroma between the grey inside and the request outside.
    LinearRgb inside = grey;
    double insideChroma = 0.0;
    double outsideChroma = chroma;
    while (outsideChroma - insideChroma > surfaceChromaTolerance) {
        const double middle = (insideChroma + outsideChroma) / 2.0;
        const std::optional<LinearRgb> colour = colourWithLuminance(hue, middle, y, surfaceLuminanceTolerance);
        if (colour && colour->isInGamut()) {
            inside = *colour;
            insideChroma = middle;
        } else {
            outsideChroma = middle;
        }
    }
    return inside.toRgb();
}
