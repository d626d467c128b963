#include "lightness.h"

#include <cmath>

namespace {

// CIE constants: below epsilon the cube root gives way to a straight line of slope kappa.
constexpr double epsilon = 216.0 / 24389.0;
constexpr double kappa = 24389.0 / 27.0;

} // namespace

double lstarFromY(double y)
{
    const double ratio = y / 100.0;
    return ratio > epsilon ? 116.0 * std::cbrt(ratio) - 16.0 : kappa * ratio;
}

double yFromLstar(double lstar)
{
    const double root = (lstar + 16.0) / 116.0;
    const double cube = root * root * root;
    return 100.0 * (cube > epsilon ? cube : lstar / kappa);
}
