// The text pieces of the HUD pictures' SVG: the opening of a picture,
// colours, opacities and escaped text; numbers are written by NumberText.
// Defined in hud_picture/svg_text.cpp.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "number_text.h"
#include "tables/klasy.h"

// The opening of an SVG picture of the game's 640 x 480 screen: the XML
// declaration, the svg element with its font family, the title and the description.
inline std::string SvgScreenStart(const std::string& fontFamily, const std::string& escapedTitle,
                                  const std::string& description) {
    const std::string width = std::to_string(kScreenWidth);
    const std::string height = std::to_string(kScreenHeight);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
           "\" font-family=\"" + fontFamily + "\">\n<title>" + escapedTitle + "</title>\n<desc>" +
           description + "</desc>\n";
}

// One colour component as 0 to 255; out-of-range values are clamped, NaN is 0.
inline int ColourChannel(float component) {
    if (!(component > 0)) return 0;
    if (component >= 1) return 255;
    return static_cast<int>(std::lround(component * 255.0f));
}

// A colour as SVG writes it, "#rrggbb", from components of 0 to 1.
inline std::string SvgColour(float red, float green, float blue) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", ColourChannel(red), ColourChannel(green),
                  ColourChannel(blue));
    return text;
}

// An alpha as an SVG opacity: clamped to 0 to 1, NaN as 0, to three digits.
inline std::string SvgOpacity(float alpha) {
    const double value = alpha > 0 ? (alpha < 1 ? alpha : 1.0) : 0.0;
    char text[16];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// Text fit for XML character data and attribute values: markup characters
// become entities, bytes that are not UTF-8 and control characters that XML
// does not allow become U+FFFD.
std::string XmlEscape(std::string_view text);
