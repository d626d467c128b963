#pragma once

#include "linear_rgb.h"

// A colour's appearance in CAM16 under the standard viewing conditions: D65 white, adapting luminance
// of a mid-grey world under 200 lux, an L* 50 background, average surround.
class Cam16 {
public:
    // Hue in degrees (any turn), chroma and lightness J as CAM16 defines them.
    Cam16(double hue, double chroma, double j);

    static Cam16 fromXyz(const Xyz& xyz);
    Xyz toXyz() const;

    // In degrees; 0 <= hue < 360 when measured by fromXyz.
    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }

private:
    double m_hue;
    double m_chroma;
    double m_j;
};
