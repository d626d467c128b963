#pragma once

// CIE 1976 lightness L* (0..100) of a relative luminance Y (0..100, white 100), and back.
double lstarFromY(double y);
double yFromLstar(double lstar);
