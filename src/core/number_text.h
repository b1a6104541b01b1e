// A number written for a person or a picture: short, exact enough, never
// in an exponent for the values a HUD holds.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

// A number as the HUD pictures and the account write it: to 6 significant
// digits, and to a tenth of a unit at least however large it is, so that a
// rect reaching far off the screen keeps the edge it has on it; no exponent
// for values a rect can hold, no "-0", NaN as 0.
inline std::string NumberText(double value) {
    if (value == 0 || std::isnan(value)) value = 0;
    int digits = 6;
    for (double whole = 1e5; std::fabs(value) >= whole && digits < 17; whole *= 10) ++digits;
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}
