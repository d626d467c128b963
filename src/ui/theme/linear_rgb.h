#pragma once

#include <QRgb>

// CIE XYZ tristimulus values under D65, white at Y = 100.
struct Xyz {
    double x;
    double y;
    double z;
};

// sRGB with the transfer function removed: channels 0..100 inside the gamut.
struct LinearRgb {
    double red;
    double green;
    double blue;

    // Alpha is ignored.
    static LinearRgb fromRgb(QRgb rgb);
    static LinearRgb fromXyz(const Xyz& xyz);

    // Opaque, each channel rounded to the nearest 8-bit value and clipped to the gamut.
    QRgb toRgb() const;
    Xyz toXyz() const;
    // Every channel within 0..100, or at most overshoot above 100.
    bool isInGamut(double overshoot = 0.0) const;
};
