#pragma once

#include <QRgb>

// A colour as hue and chroma of CAM16 (standard viewing conditions) and tone, the CIE lightness L*.
class Hct {
public:
    // Alpha is ignored.
    static Hct fromRgb(QRgb rgb);
    // The sRGB colour of this hue (degrees, any turn), chroma and tone (0..100); where that chroma is out of
    // the gamut, the most chromatic colour of the same hue and tone.
    static Hct from(double hue, double chroma, double tone);

    // In degrees, 0 <= hue < 360.
    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    double tone() const { return m_tone; }
    // Opaque.
    QRgb toRgb() const { return m_rgb; }

private:
    Hct(QRgb rgb, double hue, double chroma, double tone);

    QRgb m_rgb;
    double m_hue;
    double m_chroma;
    double m_tone;
};
