#pragma once

#include <QRgb>

// The colours of one hue and chroma across all tones.
class TonalPalette {
public:
    TonalPalette(double hue, double chroma);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }

    // The palette's colour at tone t (0..100), its chroma lowered where the gamut has less.
    QRgb tone(double t) const;

private:
    double m_hue;
    double m_chroma;
};
