/*
 * Checks the text helpers behind the SVG preview, each with a table of inputs and expected outputs
 * run in one loop. XmlEscape escapes markup characters, keeps valid UTF-8, tab and newline, and
 * puts a replacement sequence where a control byte or malformed UTF-8 stands. NumberText prints a
 * double without an exponent. SvgColour and SvgOpacity clamp float components and round them.
 */
#include "hud_picture/svg_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(XmlEscapeTest, MarkupBadBytesAndControlCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        std::string text;
        std::string expected;
    } rows[] = {
        {"StatusBar_AmmoCount", "StatusBar_AmmoCount"},
        {"a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d&apos;"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE"},
        {"tab\tline\n", "tab\tline\n"},
        {"x\x01y", "x" + replacement + "y"},
        {std::string("nul\0end", 7), "nul" + replacement + "end"},
        {"latin1 \xE9t\xE9", "latin1 " + replacement + "t" + replacement},
        {"cut \xC3", "cut " + replacement},
        {"overlong \xC0\xAF", "overlong " + replacement + replacement},
        {"surrogate \xED\xA0\x80", "surrogate " + replacement + replacement + replacement},
        {"not a character \xEF\xBF\xBE", "not a character " + replacement},
    };
    // A truncated lead byte gives one replacement, an overlong pair two, and an encoded surrogate
    // three. The noncharacter's three bytes give only one.
    for (const auto& row : rows) {
        EXPECT_EQ(XmlEscape(row.text), row.expected) << "text \"" << row.text << "\"";
    }
}

TEST(NumberTextTest, SixDigitsAndEveryWholeUnitOfALargeValue) {
    const struct {
        double value;
        const char* expected;
    } rows[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {640, "640"},
        {309.5, "309.5"},
        {17.12, "17.12"},
        {16.0 / (0.6 * 16.0), "1.66667"},
        {611.7132034355964, "611.713"},
        {99999.5, "99999.5"},
        // Beyond 100000 the digits grow, to the tenth, rather than turn to an exponent.
        {-177453.3, "-177453.3"},
        {-1851530.5, "-1851530.5"},
        {3703701, "3703701"},
        {2147483647.0, "2147483647"},
        {-4294967296.5, "-4294967296.5"},
    };
    // 16 / 9.6 = 1.666… keeps six significant digits, giving "1.66667". From 100000 up, every
    // whole digit stays and one decimal is kept. Zero, negative zero and NaN all print "0".
    for (const auto& row : rows) {
        EXPECT_EQ(NumberText(row.value), row.expected) << "value " << row.value;
    }
}

TEST(SvgColourTest, ComponentsClampedAndRounded) {
    const struct {
        float red, green, blue;
        const char* expected;
    } rows[] = {
        {0.25f, 0.5f, 1.0f, "#4080ff"},
        {1.0f, 0.25f, 0.2f, "#ff4033"},
        {0.0f, 0.0f, 0.0f, "#000000"},
        {-1.0f, 2.0f, std::nanf(""), "#00ff00"},
        {0.5f / 255, 1.5f / 255, 254.4f / 255, "#0102fe"},
    };
    // Each component is clamped to 0..1 and then scaled by 255 and rounded. For example, 0.5/255
    // rounds up to 01, 1.5/255 to 02 and 254.4/255 to fe. A NaN component gives 00, as −1 does.
    for (const auto& row : rows) {
        EXPECT_EQ(SvgColour(row.red, row.green, row.blue), row.expected)
            << row.red << " " << row.green << " " << row.blue;
    }
}

TEST(SvgOpacityTest, ClampedToThreeDigits) {
    const struct {
        float alpha;
        const char* expected;
    } rows[] = {
        {0.3f, "0.3"}, {0.5f, "0.5"}, {0.123456f, "0.123"}, {1.0f, "1"},
        {1.5f, "1"},   {0.0f, "0"},   {-0.2f, "0"},         {std::nanf(""), "0"},
    };
    // Alpha is clamped to 0..1, NaN gives "0", and at most three decimals are kept: 0.123456
    // becomes "0.123".
    for (const auto& row : rows) {
        EXPECT_EQ(SvgOpacity(row.alpha), row.expected) << "alpha " << row.alpha;
    }
}

}  // namespace
