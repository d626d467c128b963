#include "responsive_font.h"

#include <algorithm>

double responsiveFontSize(double baseSize, double windowWidth)
{
    return baseSize * std::clamp(windowWidth / 375.0, 0.8, 1.4);
}
