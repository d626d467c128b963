#include "linear_rgb.h"

#include <algorithm>
#include <cmath>

namespace {

double linearized(int channel)
{
    const double encoded = channel / 255.0;
    const double linear = encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
    return 100.0 * linear;
}

int delinearized(double channel)
{
    const double linear = channel / 100.0;
    const double encoded = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return std::clamp(static_cast<int>(std::lround(encoded * 255.0)), 0, 255);
}

} // namespace

LinearRgb LinearRgb::fromRgb(QRgb rgb)
{
    return { linearized(qRed(rgb)), linearized(qGreen(rgb)), linearized(qBlue(rgb)) };
}

LinearRgb LinearRgb::fromXyz(const Xyz& xyz)
{
    return {
        3.2413774792388685 * xyz.x - 1.5376652402851851 * xyz.y - 0.49885366846268053 * xyz.z,
        -0.9691452513005321 * xyz.x + 1.8758853451067872 * xyz.y + 0.04156585616912061 * xyz.z,
        0.05562093689691305 * xyz.x - 0.20395524564742123 * xyz.y + 1.0571799111220335 * xyz.z,
    };
}

QRgb LinearRgb::toRgb() const
{
    return qRgb(delinearized(red), delinearized(green), delinearized(blue));
}

Xyz LinearRgb::toXyz() const
{
    return {
        0.41233895 * red + 0.35762064 * green + 0.18051042 * blue,
        0.2126 * red + 0.7152 * green + 0.0722 * blue,
        0.01932141 * red + 0.11916382 * green + 0.95034478 * blue,
    };
}

bool LinearRgb::isInGamut(double overshoot) const
{
    const auto inRange = [overshoot](double channel) { return channel >= 0.0 && channel <= 100.0 + overshoot; };
    return inRange(red) && inRange(green) && inRange(blue);
}
