#include "hct.h"

#include "cam16.h"
#include "hct_solver.h"
#include "lightness.h"
#include "linear_rgb.h"

Hct::Hct(QRgb rgb, double hue, double chroma, double tone)
    : m_rgb(rgb)
    , m_hue(hue)
    , m_chroma(chroma)
    , m_tone(tone)
{
}

Hct Hct::fromRgb(QRgb rgb)
{
    const Xyz xyz = LinearRgb::fromRgb(rgb).toXyz();
    const Cam16 appearance = Cam16::fromXyz(xyz);
    return Hct(qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb)), appearance.hue(), appearance.chroma(), lstarFromY(xyz.y));
}

Hct Hct::from(double hue, double chroma, double tone)
{
    return fromRgb(solveHct(hue, chroma, tone));
}
