#pragma once

#include <QRgb>

// The sRGB colour of this hue (degrees, any turn), chroma and tone. Where no colour of the gamut has that
// chroma, the most chromatic one with the same hue and tone.
QRgb solveHct(double hue, double chroma, double tone);
