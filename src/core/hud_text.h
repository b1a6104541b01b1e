// Text pieces shared by the HUD file writer and the HUD pictures.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

// Numbers separated by single blanks, as a HUD file lists a rect or a font size.
inline std::string JoinInts(const int* values, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(values[i]);
    }
    return text;
}

// A number as SVG wants it, with up to `digits` significant digits: no
// exponent for screen-sized values, no "-0", NaN as 0.
inline std::string SvgNumber(double value, int digits) {
    if (value == 0 || std::isnan(value)) value = 0;
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

// One colour component as 0 to 255; out-of-range values are clamped, NaN is 0.
inline int ColourChannel(float component) {
    if (!(component > 0)) return 0;
    if (component >= 1) return 255;
    return static_cast<int>(std::lround(component * 255.0f));
}
