/*
 * Converts colours between XYZ and CAM16's hue, chroma and lightness J, for one fixed set of
 * viewing conditions. fromXyz turns XYZ into cone values, adapts them to the white, compresses
 * them and derives the three correlates; toXyz undoes these steps in reverse order. Both take
 * their constants from standardConditions, so a change to a formula in one direction needs its
 * inverse in the other.
 */
#include "cam16.h"

#include "lightness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<Vector3, 3>;

Vector3 operator*(const Matrix3& matrix, const Vector3& vector)
{
    Vector3 product {};
    for (std::size_t row = 0; row < 3; ++row)
        product[row] = matrix[row][0] * vector[0] + matrix[row][1] * vector[1] + matrix[row][2] * vector[2];
    return product;
}

// XYZ to the CAM16 cone space, and back.
constexpr Matrix3 coneFromXyz { {
    { 0.401288, 0.650173, -0.051461 },
    { -0.250268, 1.204414, 0.045854 },
    { -0.002079, 0.048952, 0.953127 },
} };
// The inverse of coneFromXyz; the two must change together or a round trip shifts the colour.
constexpr Matrix3 xyzFromCone { {
    { 1.8620678, -1.0112547, 0.14918678 },
    { 0.38752654, 0.62144744, -0.00897398 },
    { -0.01584150, -0.03412294, 1.0499644 },
} };

// Sets the scale of the XYZ values: white has Y = 100, not 1.
constexpr Vector3 whiteD65 { 95.047, 100.0, 108.883 };

// Average surround: degree of adaptation factor F, impact c, chromatic induction Nc.
constexpr double surroundFactor = 1.0;
constexpr double surroundImpact = 0.69;
constexpr double chromaticInduction = 1.0;

// The constants CAM16 derives from its viewing conditions.
struct ViewingConditions {
    Vector3 adaptationGains; // D_R, D_G, D_B: the degree of adaptation to the white, per cone
    double luminanceAdaptation; // F_L
    double lightnessExponent; // c·z
    double inductionFactor; // N_bb = N_cb
    double whiteAchromatic; // A_w
    double chromaScale; // (1.64 - 0.29^n)^0.73
};

// Works on the magnitude and puts the sign back, since a cone value can be negative and a
// fractional power of it would be NaN. With luminanceAdaptation 1, a cone value of 100 gives 400 /
// 28.13, about 14.22, and the result stays below 400.
double compressed(double cone, double luminanceAdaptation)
{
    const double scaled = std::pow(luminanceAdaptation * std::abs(cone) / 100.0, 0.42);
    return std::copysign(400.0 * scaled / (scaled + 27.13), cone);
}

double decompressed(double response, double luminanceAdaptation)
{
    const double magnitude = std::abs(response);
    // Inverts the fraction above: 14.22 gives a base of about 1 and so a cone value of 100 again.
    // A magnitude above 400 would make the base negative, so it is held at 0.
    const double base = std::max(0.0, 27.13 * magnitude / (400.0 - magnitude));
    return std::copysign(100.0 / luminanceAdaptation * std::pow(base, 1.0 / 0.42), response);
}

ViewingConditions makeStandardConditions()
{
    // A mid grey of L* 50 has a Y of about 18.4, which gives an adapting luminance of about 11.7
    // and a background ratio of about 0.184.
    const double adaptingLuminance = 200.0 / std::numbers::pi * yFromLstar(50.0) / 100.0;
    const double backgroundRatio = yFromLstar(50.0) / whiteD65[1];

    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double luminanceAdaptation
        = k4 * adaptingLuminance + 0.1 * (1.0 - k4) * (1.0 - k4) * std::cbrt(5.0 * adaptingLuminance);
    const double degree
        = std::clamp(surroundFactor * (1.0 - 1.0 / 3.6 * std::exp((-adaptingLuminance - 42.0) / 92.0)), 0.0, 1.0);

    const Vector3 whiteCone = coneFromXyz * whiteD65;
    Vector3 gains {};
    Vector3 whiteResponse {};
    for (std::size_t i = 0; i < 3; ++i) {
        // Full adaptation (degree 1) would scale each cone so that the white gives 100; degree 0
        // would leave a gain of 1.
        gains[i] = degree * whiteD65[1] / whiteCone[i] + 1.0 - degree;
        whiteResponse[i] = compressed(gains[i] * whiteCone[i], luminanceAdaptation);
    }
    const double inductionFactor = 0.725 / std::pow(backgroundRatio, 0.2);
    return {
        .adaptationGains = gains,
        .luminanceAdaptation = luminanceAdaptation,
        .lightnessExponent = surroundImpact * (1.48 + std::sqrt(backgroundRatio)),
        .inductionFactor = inductionFactor,
        .whiteAchromatic = (2.0 * whiteResponse[0] + whiteResponse[1] + 0.05 * whiteResponse[2]) * inductionFactor,
        .chromaScale = std::pow(1.64 - std::pow(0.29, backgroundRatio), 0.73),
    };
}

const ViewingConditions& standardConditions()
{
    // Computed on first use and shared by all conversions.
    static const ViewingConditions conditions = makeStandardConditions();
    return conditions;
}

// The hue's eccentricity factor times the constant parts of the chroma correlate's temporary quantity t.
double eccentricityScale(double hueRadians, const ViewingConditions& conditions)
{
    // Ranges from 0.7 to 1.2 as the cosine goes from -1 to 1.
    const double eccentricity = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    return 50000.0 / 13.0 * eccentricity * chromaticInduction * conditions.inductionFactor;
}

} // namespace

Cam16::Cam16(double hue, double chroma, double j)
    : m_hue(hue)
    , m_chroma(chroma)
    , m_j(j)
{
}

// Black, with all three values 0, comes out as hue 0, chroma 0 and J 0.
Cam16 Cam16::fromXyz(const Xyz& xyz)
{
    const ViewingConditions& conditions = standardConditions();
    const Vector3 cone = coneFromXyz * Vector3 { xyz.x, xyz.y, xyz.z };
    Vector3 response {};
    for (std::size_t i = 0; i < 3; ++i)
        response[i] = compressed(conditions.adaptationGains[i] * cone[i], conditions.luminanceAdaptation);
    const auto [r, g, b] = response;

    // Both opponent values are 0 when the three responses are equal, so such a colour has no
    // chroma.
    const double redGreen = (11.0 * r - 12.0 * g + b) / 11.0;
    const double yellowBlue = (r + g - 2.0 * b) / 9.0;
    const double hueRadians = std::atan2(yellowBlue, redGreen);
    double hue = hueRadians * 180.0 / std::numbers::pi;
    // atan2 answers between -180 and 180 degrees; -90 becomes 270.
    if (hue < 0.0)
        hue += 360.0;

    const double achromatic = (2.0 * r + g + 0.05 * b) * conditions.inductionFactor;
    // The white itself has an achromatic response equal to whiteAchromatic and so gets J = 100.
    const double j = 100.0 * std::pow(achromatic / conditions.whiteAchromatic, conditions.lightnessExponent);

    // 0.305: the 0.1 offset the compression leaves out of each response, times the sum's weights (3.05).
    const double t = eccentricityScale(hueRadians, conditions) * std::hypot(redGreen, yellowBlue)
        / ((20.0 * r + 20.0 * g + 21.0 * b) / 20.0 + 0.305);
    const double chroma = std::pow(t, 0.9) * conditions.chromaScale * std::sqrt(j / 100.0);
    return Cam16(hue, chroma, j);
}

Xyz Cam16::toXyz() const
{
    const ViewingConditions& conditions = standardConditions();
    // Solves the chroma formula for its power of t. Black has J = 0, which would divide by zero,
    // so it is treated as having no chroma.
    const double alpha = m_chroma == 0.0 || m_j == 0.0 ? 0.0 : m_chroma / std::sqrt(m_j / 100.0);
    const double t = std::pow(alpha / conditions.chromaScale, 1.0 / 0.9);
    const double hueRadians = m_hue * std::numbers::pi / 180.0;
    const double hueCos = std::cos(hueRadians);
    const double hueSin = std::sin(hueRadians);

    // The inverse of the J formula in fromXyz, with the exponent turned over.
    const double achromatic = conditions.whiteAchromatic * std::pow(m_j / 100.0, 1.0 / conditions.lightnessExponent);
    const double weightedSum = achromatic / conditions.inductionFactor;
    // 0.305 as in fromXyz.
    const double gamma = 23.0 * (weightedSum + 0.305) * t
        / (23.0 * eccentricityScale(hueRadians, conditions) + 11.0 * t * hueCos + 108.0 * t * hueSin);
    // gamma is the length of the opponent pair; the hue angle splits it into its two parts.
    const double redGreen = gamma * hueCos;
    const double yellowBlue = gamma * hueSin;

    // Solves the weighted sum and the two opponent equations for the three responses. For a grey
    // both opponents are 0, and each response is 460 / 1403 of the sum, the same as dividing by
    // the weights' total of 3.05.
    const Vector3 response {
        (460.0 * weightedSum + 451.0 * redGreen + 288.0 * yellowBlue) / 1403.0,
        (460.0 * weightedSum - 891.0 * redGreen - 261.0 * yellowBlue) / 1403.0,
        (460.0 * weightedSum - 220.0 * redGreen - 6300.0 * yellowBlue) / 1403.0,
    };
    Vector3 cone {};
    for (std::size_t i = 0; i < 3; ++i)
        cone[i] = decompressed(response[i], conditions.luminanceAdaptation) / conditions.adaptationGains[i];
    const auto [x, y, z] = xyzFromCone * cone;
    return { x, y, z };
}
