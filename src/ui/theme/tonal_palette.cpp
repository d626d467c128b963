#include "tonal_palette.h"

#include "hct_solver.h"

TonalPalette::TonalPalette(double hue, double chroma)
    : m_hue(hue)
    , m_chroma(chroma)
{
}

QRgb TonalPalette::tone(double t) const
{
    return solveHct(m_hue, m_chroma, t);
}
