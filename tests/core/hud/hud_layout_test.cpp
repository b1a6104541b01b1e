/*
 * Table-driven tests for the converter's HUD layout pass. Each row stores a few source settings in
 * a fresh CKonwerter, runs ToHUD, and compares one element of hudElements with a Want. A Want
 * names only the fields a rule fixes, and Untouched() also demands that every other field still
 * equals the same converter's template element, so a row can prove an element was left unplaced.
 * Failures print the rule, its settings and the element's name. Later tests call DrawTeamOverlay
 * and DrawTeamChat directly, check which settings the pass recorded as read, and check that huge
 * values wrap as 32-bit numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "config/config_writer.h"

namespace {

using Rect = std::array<int, 4>;
using Rgba = std::array<float, 4>;

// One OSP variable as a source config would assign it.
struct Setting {
    // Index into the converter's ospVars; RunLayout writes value into that slot and nothing else.
    OspVar var;
    // Kept as raw text so rows can feed strings the parser must cope with, such as "1.5", "on" or
    // the upper-case "12X20".
    const char* value;
};

// Prints a fixed-size array as its elements separated by single spaces, e.g. Rect{592, 72, 48, 48}
// gives "592 72 48 48". Partial ordering makes this overload more specialised than the generic one
// below, so std::array values take it.
template <typename T, size_t N>
std::string Text(const std::array<T, N>& values) {
    std::ostringstream out;
    // The separator goes before every element but the first, so the text has no leading or
    // trailing space.
    for (size_t i = 0; i < N; ++i) out << (i ? " " : "") << values[i];
    return out.str();
}

// Fallback for scalars and strings, written through operator<<; bools print as 1 or 0 because
// boolalpha is never set.
template <typename T>
std::string Text(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The fields a rule fixes for one element. Fields not named are not checked,
// except that Untouched() asks for every field to be the template's.
class Want {
public:
    // clang-format off
    Want& At(int x, int y, int w, int h) { rect_ = Rect{x, y, w, h}; return *this; }
    // Each setter stores one expected value and returns *this so a row can chain them. The order
    // of the chain does not matter, because untouched_ is only read later, in Mismatches.
    Want& Font(int font) { font_ = font; return *this; }
    // Font cell size as width then height, the same order as the WxH text of the cf_ settings.
    Want& Size(int w, int h) { fontsize_ = std::array<int, 2>{w, h}; return *this; }
    // An explicit colour also pins colorMode_ to kColorExplicit, so a Colour row fails when the
    // RGBA matches but the element still takes its colour from a team mode.
    Want& Colour(float r, float g, float b, float a) {
        colorMode_ = kColorExplicit;
        color_ = Rgba{r, g, b, a};
        return *this;
    }
    // Fixes only the colour mode, such as kColorEnemy; color_ stays unset, so the stored RGBA is
    // compared only if Untouched() asks for the template's.
    Want& Team(int colorMode) { colorMode_ = colorMode; return *this; }
    // Like Colour, fixes both the background mode and its RGBA in one call.
    Want& Background(float r, float g, float b, float a) {
        bgcolorMode_ = kColorExplicit;
        bgcolor_ = Rgba{r, g, b, a};
        return *this;
    }
    Want& Align(int textalign) { textalign_ = textalign; return *this; }
    Want& Style(int textstyle) { textstyle_ = textstyle; return *this; }
    Want& Angles(int a, int b, int c, int d) { angles_ = std::array<int, 4>{a, b, c, d}; return *this; }
    Want& Time(int time) { time_ = time; return *this; }
    // The bool setters default to true; passing false, as in Draw3d(false), asserts that the flag
    // is off, e.g. that a flat icon took the place of a 3D one.
    Want& Fill(bool on = true) { fill_ = on; return *this; }
    Want& Mono(bool on = true) { monospace_ = on; return *this; }
    Want& DoubleBar(bool on = true) { doublebar_ = on; return *this; }
    Want& Draw3d(bool on = true) { draw3d_ = on; return *this; }
    // Only the pointer is kept, so callers pass string literals or the k* path constants, which
    // outlive every Want built from them.
    Want& Model(const char* model) { model_ = model; return *this; }
    Want& Image(const char* image) { image_ = image; return *this; }
    // Turns every field the chain left unset into a check against the template, including fadeMode
    // and fade, which have no setter.
    Want& Untouched() { untouched_ = true; return *this; }
    // clang-format on

    // "" when the element matches, else each differing field with both values.
    std::string Mismatches(const CHUD& got, const CHUD& base) const {
        // Each Check appends "field is X, want Y; " on a difference, so an empty string means
        // every requested field matched. The fields are visited in a fixed order, which keeps
        // failure messages stable between runs.
        std::string out;
        Check(out, "rect", got.rect, Expected(rect_, base.rect));
        Check(out, "font", got.font, Expected(font_, base.font));
        Check(out, "fontsize", got.fontsize, Expected(fontsize_, base.fontsize));
        Check(out, "colorMode", got.colorMode, Expected(colorMode_, base.colorMode));
        Check(out, "color", got.color, Expected(color_, base.color));
        Check(out, "bgcolorMode", got.bgcolorMode, Expected(bgcolorMode_, base.bgcolorMode));
        Check(out, "bgcolor", got.bgcolor, Expected(bgcolor_, base.bgcolor));
        // fadeMode and fade can only be compared against the template, so they join the check only
        // under Untouched().
        if (untouched_) {
            Check(out, "fadeMode", got.fadeMode, std::optional<int>(base.fadeMode));
            Check(out, "fade", got.fade, std::optional<Rgba>(base.fade));
        }
        Check(out, "textalign", got.textalign, Expected(textalign_, base.textalign));
        Check(out, "textstyle", got.textstyle, Expected(textstyle_, base.textstyle));
        Check(out, "angles", got.angles, Expected(angles_, base.angles));
        Check(out, "time", got.time, Expected(time_, base.time));
        Check(out, "fill", got.fill, Expected(fill_, base.fill));
        Check(out, "monospace", got.monospace, Expected(monospace_, base.monospace));
        Check(out, "doublebar", got.doublebar, Expected(doublebar_, base.doublebar));
        Check(out, "draw3d", got.draw3d, Expected(draw3d_, base.draw3d));
        // Path turns an unset nullptr into an empty optional, so model and image follow the same
        // want-or-template-or-skip rule as the other fields.
        Check(out, "model", got.model, Expected(Path(model_), base.model));
        Check(out, "image", got.image, Expected(Path(image_), base.image));
        return out;
    }

private:
    // nullptr means not requested; any non-null pointer becomes a value to compare.
    static std::optional<std::string> Path(const char* path) {
        return path ? std::optional<std::string>(path) : std::nullopt;
    }

    // Picks the value to compare: an explicit wish wins; otherwise Untouched() falls back to the
    // template's value; otherwise nullopt, which tells Check to skip the field. E.g.
    // Want().Untouched().At(...) compares rect with the wish and font with the template, while
    // Want().At(...) compares only rect.
    template <typename T>
    std::optional<T> Expected(const std::optional<T>& wanted, const T& base) const {
        if (wanted) return wanted;
        if (untouched_) return base;
        return std::nullopt;
    }

    // Compares only when a value is wanted. It uses !(got == want) so that operator== is all a
    // field type needs. For floats this is exact equality, so expected colours such as 0.4f must
    // equal the stored floats bit for bit.
    template <typename T>
    static void Check(std::string& out, const char* field, const T& got,
                      const std::optional<T>& want) {
        // A missing want means the rule does not constrain this field, so no text is added.
        if (want && !(got == *want)) {
            out += std::string(field) + " is " + Text(got) + ", want " + Text(*want) + "; ";
        }
    }

    // Every expectation is optional: empty means the rule says nothing about that field.
    std::optional<Rect> rect_;
    std::optional<int> font_;
    std::optional<std::array<int, 2>> fontsize_;
    std::optional<int> colorMode_;
    std::optional<Rgba> color_;
    std::optional<int> bgcolorMode_;
    std::optional<Rgba> bgcolor_;
    std::optional<int> textalign_;
    std::optional<int> textstyle_;
    std::optional<std::array<int, 4>> angles_;
    std::optional<int> time_;
    std::optional<bool> fill_;
    std::optional<bool> monospace_;
    std::optional<bool> doublebar_;
    std::optional<bool> draw3d_;
    const char* model_ = nullptr;  // nullptr: not checked
    const char* image_ = nullptr;
    // Set by Untouched(); makes Expected fall back to the template for every field left unset.
    bool untouched_ = false;
};

// One rule: the settings a source config makes, an element and what the
// layout pass must leave in it.
struct LayoutCase {
    // Label that starts each failure message.
    const char* rule;
    // Applied in order, so a later entry for the same variable overwrites an earlier one.
    std::vector<Setting> settings;
    // The element of hudElements whose fields are compared after the pass.
    HudElement element;
    Want want;
};

// Builds the failure label. A rule "x" with settings {{var 7, "1"}} and element 12 gives "x [
// var#7=1 ] element #12". Variables print as their numeric ids, and the caller appends the
// element's name.
std::string Describe(const LayoutCase& row) {
    std::string text = std::string(row.rule) + " [";
    for (const Setting& s : row.settings) text += " var#" + std::to_string(s.var) + "=" + s.value;
    return text + " ] element #" + std::to_string(row.element);
}

// A converter after Init with the settings stored and the layout pass run.
void RunLayout(CKonwerter& k, const std::vector<Setting>& settings) {
    // Fixed target name, so the derived HUD file name is predictable; the first test expects
    // "T_hud".
    k.targetName = "T";
    // Only value is written. Every other variable keeps what the freshly constructed converter
    // holds, and that is what rows with no settings treat as the defaults.
    for (const Setting& s : settings) k.ospVars[s.var].value = s.value;
    // Runs the whole layout pass once over the stored settings.
    k.ToHUD();
}

void ExpectLayout(const std::vector<LayoutCase>& rows) {
    // Each row gets its own converter, so a placement from one row cannot leak into the next.
    for (const LayoutCase& row : rows) {
        CKonwerter k;
        RunLayout(k, row.settings);
        // Read by reference after the pass; the converter still owns the element.
        const CHUD& got = k.hudElements[row.element];
        // The comparison uses the template element of the same converter after its own pass.
        // Untouched() therefore means "as this pass left the template", which matters because the
        // template's font changes with the settings.
        EXPECT_EQ(row.want.Mismatches(got, k.hudElements[kHudTemplate]), "")
            << Describe(row) << " (" << got.name << ")";
    }
}

// Player-model paths expected when no model is set. The kOspModel rows show the model text
// replacing the folder and the skin text replacing the part after head_ or icon_.
const char* const kIcon = "models/players/sarge/icon_default.tga";
const char* const kHead = "models/players/sarge/head.md3";
const char* const kHeadSkin = "models/players/sarge/head_default.skin";
// Image the lagometer background element is expected to carry whenever the lagometer is drawn.
const char* const kLag = "gfx/2d/lag.jpg";

// Settings that put every element of the upper-right stack on.
const std::vector<Setting> kFullStack = {
    {kOspCgDrawFps, "1"},   {kOspCgDrawTimer, "1"}, {kOspChDrawSpeed, "1"},
    {kOspCgLagometer, "2"}, {kOspCgDrawPing, "1"},  {kOspCgDrawAttacker, "1"},
};

// Takes base by value, so the caller's vector stays as it was. The appended settings come last
// and, being applied last, override any same variable already in base.
std::vector<Setting> With(std::vector<Setting> base, const std::vector<Setting>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// Checks the setup part of the pass: the HUD file name comes from targetName, and the template
// font is kFontId by default and kFontThreeWave when kOspCh3WaveFont is set.
TEST(HudLayoutTest, SetUpNamesTheHudAndPicksTheFont) {
    CKonwerter k;
    RunLayout(k, {});
    // The HUD file variable is targetName with "_hud" appended.
    EXPECT_EQ(k.cpmaVars[kCpmaChFile].value, "T_hud");
    EXPECT_EQ(k.hudElements[kHudTemplate].font, kFontId);

    // A second converter, so the default case's state is not reused.
    CKonwerter wave;
    RunLayout(wave, {{kOspCh3WaveFont, "1"}});
    EXPECT_EQ(wave.hudElements[kHudTemplate].font, kFontThreeWave);
    // Every element takes the template font unless a later block gives it its own.
    for (int i = 1; i < kHudElementCount; ++i) {
        // Starts from index 1, skipping the first element. The ammo, armor and health counts and
        // the four power-up timers are expected in kFontIdBlock even under kFontThreeWave; every
        // other element is expected in the template's font. The range test assumes the timer ids
        // are consecutive.
        const int id = i;
        const bool ownFont = id == kHudStatusBarAmmoCount || id == kHudStatusBarArmorCount ||
                             id == kHudStatusBarHealthCount ||
                             (id >= kHudPowerUp1Time && id <= kHudPowerUp4Time);
        EXPECT_EQ(wave.hudElements[i].font, ownFont ? kFontIdBlock : kFontThreeWave)
            << "element #" << i << " " << wave.hudElements[i].name;
    }
}

// With the whole stack on, the expected y values trace it: fps 4, timer 22 and speed 40 lie 18
// apart, ping at 58, the lagometer at 72 (14 below the ping), the attacker icon at 120 (72 + 48)
// and its name at 184 (120 + 64). By default the lagometer stays fixed at 592,432. A ping alone
// then sits 14 above it at 418 and lifts the scores and a bottom overlay by 14 (405 to 391, 421 to
// 407).
TEST(HudLayoutTest, UpperRightStackLagometerAndAttacker) {
    // Top overlay with 8x12 lines. In format 0 or 4 the stack is expected to start at 4 × 12 + 4 =
    // 52, so the attacker icon moves by 48 to 168. Formats 5 and 13 and the plain HUD start at 48,
    // and a bottom overlay leaves the stack at 4. Speed mode 2 centres above the crosshair at 224
    // − size / 2, truncated towards zero: 212 for 24 and 25, 226 for −5. Numeric text is read by
    // its leading digits, so "1.5" counts as 1 and "on" as 0.
    const std::vector<Setting> overlayOsp0 = With(kFullStack, {{kOspCgDrawTeamOverlay, "1"},
                                                               {kOspCgEnableOspHud, "1"},
                                                               {kOspChStatusBarFormat, "0"},
                                                               {kOspCfTeamOverlay, "8x12"}});
    // clang-format off
    ExpectLayout({
        {"defaults leave fps off", {}, kHudFps, Want().Untouched()},
        {"defaults leave timer off", {}, kHudGameTime, Want().Untouched()},
        {"defaults leave speed off", {}, kHudPlayerSpeed, Want().Untouched()},
        {"defaults leave ping off", {}, kHudNetGraphPing, Want().Untouched()},
        {"default lagometer is fixed", {}, kHudNetGraph, Want().Untouched().At(592, 432, 48, 48)},
        {"default lagometer background", {}, kHudPreDecorate1,
         Want().Untouched().At(592, 432, 48, 48).Image(kLag)},
        {"default attacker icon at the stack top", {}, kHudAttackerIcon,
         Want().Untouched().At(576, 4, 64, 64).Time(10000).Draw3d().Angles(0, 180, 0, 0)},
        {"default attacker name under the icon", {}, kHudAttackerName,
         Want().Untouched().At(640, 68, 0, 0).Align(kAlignRight).Time(10000).Mono()},
        {"default ammo warning", {}, kHudAmmoMessage,
         Want().Untouched().At(320, 60, 0, 0).Align(kAlignCenter).Mono()},

        {"full stack: fps", kFullStack, kHudFps, Want().Untouched().At(638, 4, 0, 0).Mono()},
        {"full stack: timer", kFullStack, kHudGameTime, Want().Untouched().At(638, 22, 0, 0).Mono()},
        {"full stack: speed", kFullStack, kHudPlayerSpeed,
         Want().Untouched().At(638, 40, 0, 0).Mono()},
        {"full stack: ping", kFullStack, kHudNetGraphPing,
         Want().Untouched().At(640, 58, 0, 0).Size(12, 12).Mono()},
        {"full stack: lagometer", kFullStack, kHudNetGraph, Want().Untouched().At(592, 72, 48, 48)},
        {"full stack: lagometer background", kFullStack, kHudPreDecorate1,
         Want().Untouched().At(592, 72, 48, 48).Image(kLag)},
        {"full stack: attacker icon", kFullStack, kHudAttackerIcon, Want().At(576, 120, 64, 64)},
        {"full stack: attacker name", kFullStack, kHudAttackerName, Want().At(640, 184, 0, 0)},

        {"overlay on top, format 0: stack starts at 4H+4", overlayOsp0, kHudFps,
         Want().At(638, 52, 0, 0)},
        {"overlay on top, format 0: the rest follows", overlayOsp0, kHudAttackerIcon,
         Want().At(576, 168, 64, 64)},
        {"overlay on top, format 4: stack starts at 4H+4",
         {{kOspCgDrawTeamOverlay, "1"}, {kOspChStatusBarFormat, "4"},
          {kOspCfTeamOverlay, "8x12"}, {kOspCgDrawFps, "1"}},
         kHudFps, Want().At(638, 52, 0, 0)},
        {"overlay on top, format 5: stack starts at 48",
         {{kOspCgDrawTeamOverlay, "1"}, {kOspChStatusBarFormat, "5"},
          {kOspCfTeamOverlay, "8x12"}, {kOspCgDrawFps, "1"}},
         kHudFps, Want().At(638, 48, 0, 0)},
        {"overlay on top, format 13: stack starts at 48",
         {{kOspCgDrawTeamOverlay, "1"}, {kOspChStatusBarFormat, "13"},
          {kOspCfTeamOverlay, "8x12"}, {kOspCgDrawFps, "1"}},
         kHudFps, Want().At(638, 48, 0, 0)},
        {"overlay on top, plain HUD, format 0: stack starts at 48",
         {{kOspCgDrawTeamOverlay, "1"}, {kOspCgEnableOspHud, "0"},
          {kOspChStatusBarFormat, "0"}, {kOspCfTeamOverlay, "8x12"}, {kOspCgDrawFps, "1"}},
         kHudFps, Want().At(638, 48, 0, 0)},
        {"overlay at the bottom leaves the stack at 4",
         {{kOspCgDrawTeamOverlay, "2"}, {kOspChStatusBarFormat, "0"}, {kOspCgDrawFps, "1"}},
         kHudFps, Want().At(638, 4, 0, 0)},

        {"fixed lagometer with ping: ping above it", {{kOspCgDrawPing, "1"}}, kHudNetGraphPing,
         Want().Untouched().At(640, 418, 0, 0).Size(12, 12).Mono()},
        {"fixed lagometer with ping: stack not moved", {{kOspCgDrawPing, "1"}}, kHudAttackerIcon,
         Want().At(576, 4, 64, 64)},
        {"fixed lagometer with ping: scores rise by 14", {{kOspCgDrawPing, "1"}}, kHudScoreNme,
         Want().At(590, 391, 48, 24)},
        {"fixed lagometer with ping: bottom overlay above the ping",
         {{kOspCgDrawPing, "1"}, {kOspCgDrawTeamOverlay, "2"}}, kHudTeam1,
         Want().At(0, 407, 640, 11)},
        {"no lagometer, ping in the stack", {{kOspCgLagometer, "0"}, {kOspCgDrawPing, "1"}},
         kHudNetGraphPing, Want().Untouched().At(640, 4, 0, 0).Size(12, 12).Mono()},
        {"no lagometer: no graph", {{kOspCgLagometer, "0"}, {kOspCgDrawPing, "1"}}, kHudNetGraph,
         Want().Untouched()},
        {"no lagometer: no background", {{kOspCgLagometer, "0"}, {kOspCgDrawPing, "1"}},
         kHudPreDecorate1, Want().Untouched()},
        {"no lagometer: attacker moves down by 14",
         {{kOspCgLagometer, "0"}, {kOspCgDrawPing, "1"}}, kHudAttackerIcon,
         Want().At(576, 18, 64, 64)},
        {"negative ping shows nothing", {{kOspCgLagometer, "2"}, {kOspCgDrawPing, "-1"}},
         kHudNetGraphPing, Want().Untouched()},
        {"lagometer 3 is in the stack", {{kOspCgLagometer, "3"}}, kHudNetGraph,
         Want().At(592, 4, 48, 48)},
        {"lagometer in the stack pushes the attacker", {{kOspCgLagometer, "3"}}, kHudAttackerIcon,
         Want().At(576, 52, 64, 64)},

        {"speed 2 with crosshair 24", {{kOspChDrawSpeed, "2"}}, kHudPlayerSpeed,
         Want().Untouched().At(320, 212, 0, 0).Mono().Size(10, 10).Align(kAlignCenter).Style(0)
             .Colour(1.0f, 1.0f, 1.0f, 0.4f)},
        {"speed 2 with crosshair 25 rounds down",
         {{kOspChDrawSpeed, "2"}, {kOspCgCrosshairSize, "25"}}, kHudPlayerSpeed,
         Want().At(320, 212, 0, 0)},
        {"speed 2 with crosshair -5 rounds towards zero",
         {{kOspChDrawSpeed, "2"}, {kOspCgCrosshairSize, "-5"}}, kHudPlayerSpeed,
         Want().At(320, 226, 0, 0)},
        {"speed 2 is not in the stack", {{kOspChDrawSpeed, "2"}, {kOspCgDrawTimer, "1"}},
         kHudAttackerIcon, Want().At(576, 22, 64, 64)},
        {"speed 3 shows nothing", {{kOspChDrawSpeed, "3"}}, kHudPlayerSpeed, Want().Untouched()},
        {"fps as text 1.5 reads as 1", {{kOspCgDrawFps, "1.5"}}, kHudFps,
         Want().At(638, 4, 0, 0)},
        {"fps as letters reads as 0", {{kOspCgDrawFps, "on"}}, kHudFps, Want().Untouched()},

        {"attacker off", {{kOspCgDrawAttacker, "0"}}, kHudAttackerName, Want().Untouched()},
        {"attacker off keeps the 3D angles", {{kOspCgDrawAttacker, "0"}}, kHudAttackerIcon,
         Want().Untouched().Draw3d().Angles(0, 180, 0, 0)},
        {"3D icons off", {{kOspCgDraw3dIcons, "0"}}, kHudAttackerIcon,
         Want().Untouched().At(576, 4, 64, 64).Time(10000)},
        {"3D icons: armor icon angles", {{kOspChStatusBarFormat, "-1"}}, kHudStatusBarArmorIcon,
         Want().Untouched().Draw3d().Angles(0, 0, 0, 180)},
        {"3D icons: health icon angles", {{kOspChStatusBarFormat, "-1"}}, kHudStatusBarHealthIcon,
         Want().Untouched().Draw3d().Angles(0, 180, 0, 20)},
        {"3D icons: ammo icon angles", {{kOspChStatusBarFormat, "-1"}}, kHudStatusBarAmmoIcon,
         Want().Untouched().Draw3d().Angles(0, 90, 0, 20)},
        {"ammo warning off", {{kOspCgDrawAmmoWarning, "0"}}, kHudAmmoMessage, Want().Untouched()},
    });
    // clang-format on
}

TEST(HudLayoutTest, WeaponListAndVoteFontOfTheOspHud) {
    // clang-format off
    ExpectLayout({
        {"switch 4 (default): left list with time", {}, kHudWeaponList,
         Want().Untouched().At(10, 120, 80, 16).Colour(0.3f, 0.3f, 0.3f, 0.5f).Size(16, 16)
             .Align(kAlignLeft).Style(0).Time(1500).Mono()},
        {"switch 2: right list with time", {{kOspChWeaponSwitch, "2"}}, kHudWeaponList,
         Want().Untouched().At(550, 120, 80, 16).Colour(0.3f, 0.3f, 0.3f, 0.5f).Size(16, 16)
             .Align(kAlignLeft).Style(0).Time(1500).Mono()},
        {"switch 3: right list, no time", {{kOspChWeaponSwitch, "3"}}, kHudWeaponList,
         Want().Untouched().At(550, 120, 80, 16).Colour(0.3f, 0.3f, 0.3f, 0.5f).Size(16, 16)
             .Align(kAlignLeft).Style(0).Mono()},
        {"switch 5: left list, no time", {{kOspChWeaponSwitch, "5"}}, kHudWeaponList,
         Want().At(10, 120, 80, 16).Time(0)},
        {"switch 6: blue list at the top left", {{kOspChWeaponSwitch, "6"}}, kHudWeaponList,
         Want().Untouched().At(8, 52, 80, 16).Colour(0.0f, 0.0f, 1.0f, 0.3f).Size(16, 16)
             .Align(kAlignLeft).Mono()},
        {"switch 6: white line above", {{kOspChWeaponSwitch, "6"}}, kHudPreDecorate7,
         Want().Untouched().At(4, 48, 76, 1).Background(1.0f, 1.0f, 1.0f, 1.0f).Fill()},
        {"switch 7: blue list at the top right", {{kOspChWeaponSwitch, "7"}}, kHudWeaponList,
         Want().At(556, 52, 80, 16).Style(1).Time(0)},
        {"switch 7: white line above", {{kOspChWeaponSwitch, "7"}}, kHudPreDecorate7,
         Want().Untouched().At(560, 48, 76, 1).Background(1.0f, 1.0f, 1.0f, 1.0f).Fill()},
        {"switch 8: small centred list", {{kOspChWeaponSwitch, "8"}}, kHudWeaponList,
         Want().Untouched().At(320, 380, 56, 13).Colour(0.0f, 0.0f, 1.0f, 0.3f).Size(10, 10)
             .Align(kAlignCenter).Mono()},
        {"switch 8: no line", {{kOspChWeaponSwitch, "8"}}, kHudPreDecorate7, Want().Untouched()},
        {"switch 4: no line", {}, kHudPreDecorate7, Want().Untouched()},
        {"switch 0", {{kOspChWeaponSwitch, "0"}}, kHudWeaponList, Want().Untouched()},
        {"switch 1 with format 10", {{kOspChWeaponSwitch, "1"}}, kHudWeaponList,
         Want().Untouched()},
        {"switch 9 with format 10", {{kOspChWeaponSwitch, "9"}}, kHudWeaponList,
         Want().Untouched()},
        {"switch 10", {{kOspChWeaponSwitch, "10"}}, kHudWeaponList, Want().Untouched()},
        {"plain HUD places no weapon list", {{kOspCgEnableOspHud, "0"}}, kHudWeaponList,
         Want().Untouched()},

        {"vote font from cf_vote", {{kOspCfVote, "12x20"}}, kHudVoteMessageArena,
         Want().Size(12, 20)},
        {"vote font from cf_vote, world", {{kOspCfVote, "12x20"}}, kHudVoteMessageWorld,
         Want().Size(12, 20)},
        {"malformed cf_vote is 16 x 16", {{kOspCfVote, "12X20"}}, kHudVoteMessageArena,
         Want().Size(16, 16)},
        {"plain HUD ignores cf_vote", {{kOspCgEnableOspHud, "0"}, {kOspCfVote, "12x20"}},
         kHudVoteMessageArena, Want().Size(10, 14)},
    });
    // clang-format on
}

// Each status bar format places counts, icons, bars and divider lines its own way. Default format
// 10 with 32x32 cells sets the counts 5 above the bottom, at y 443 = 480 − 32 − 5, and 20x30 moves
// them to 445. Format 1 sets the row on the bottom edge: 24x36 gives y 444 = 480 − 36 and ammo x
// 248 = 320 − 3 × 24. Negative formats place nothing, and text such as "abc" reads as format 0,
// layout D.
TEST(HudLayoutTest, StatusBarFormats) {
    // Expects a count: no box of its own (width and height 0), the block font, the given cell size
    // and text style 0, with everything else as the template.
    const auto count = [](int x, int y, int w, int h) {
        return Want().Untouched().At(x, y, 0, 0).Font(kFontIdBlock).Size(w, h).Style(0);
    };
    // Expects a divider: a solid white, filled rectangle of the given box.
    const auto line = [](int x, int y, int w, int h) {
        return Want().Untouched().At(x, y, w, h).Background(1.0f, 1.0f, 1.0f, 1.0f).Fill();
    };
    // Format 5: two double bars side by side with flat icons, three lines and no ammo elements.
    const std::vector<Setting> f5 = {{kOspChStatusBarFormat, "5"}};
    const std::vector<Setting> f8 = {{kOspChStatusBarFormat, "8"}};
    const std::vector<Setting> f8Bare = {
        {kOspChStatusBarFormat, "8"}, {kOspChGraphs, "0"}, {kOspCgDrawIcons, "0"}};
    // clang-format off
    ExpectLayout({
        // Formats 9 and 10: numbers 5 above the bottom.
        {"format 10: ammo count", {}, kHudStatusBarAmmoCount, count(100, 443, 32, 32)},
        {"format 10: health count", {}, kHudStatusBarHealthCount, count(358, 443, 32, 32)},
        {"format 10: armor count", {}, kHudStatusBarArmorCount, count(490, 443, 32, 32)},
        {"format 10: 3D ammo icon", {}, kHudStatusBarAmmoIcon,
         Want().Untouched().At(102, 436, 40, 40).Draw3d().Angles(0, 90, 0, 20)},
        {"format 10: no health icon", {}, kHudStatusBarHealthIcon,
         Want().Untouched().Draw3d().Angles(0, 180, 0, 20)},
        {"format 9: flat ammo icon", {{kOspChStatusBarFormat, "9"}, {kOspCgDraw3dIcons, "0"}},
         kHudStatusBarAmmoIcon, Want().Untouched().At(100, 444, 32, 32)},
        {"format 10 without icons", {{kOspCgDrawIcons, "0"}}, kHudStatusBarAmmoIcon,
         Want().Untouched().Draw3d().Angles(0, 90, 0, 20)},
        {"format 11: ammo count further right", {{kOspChStatusBarFormat, "11"}},
         kHudStatusBarAmmoCount, count(240, 443, 32, 32)},
        {"format 11: no ammo icon", {{kOspChStatusBarFormat, "11"}}, kHudStatusBarAmmoIcon,
         Want().Untouched().Draw3d().Angles(0, 90, 0, 20)},
        {"format 12: 3D ammo icon", {{kOspChStatusBarFormat, "12"}}, kHudStatusBarAmmoIcon,
         Want().At(100, 438, 40, 40).Draw3d()},
        {"format 12: flat ammo icon", {{kOspChStatusBarFormat, "12"}, {kOspCgDraw3dIcons, "0"}},
         kHudStatusBarAmmoIcon, Want().Untouched().At(111, 438, 32, 32)},
        {"format 10 sized by cf_statusbar", {{kOspCfStatusBar, "20x30"}}, kHudStatusBarArmorCount,
         count(490, 445, 20, 30)},

        // Formats 1 to 3: one row along the bottom edge.
        {"format 1, 24x36: ammo count", {{kOspChStatusBarFormat, "1"}, {kOspCfStatusBar, "24x36"}},
         kHudStatusBarAmmoCount, count(248, 444, 24, 36)},
        {"format 1, 24x36: health count",
         {{kOspChStatusBarFormat, "1"}, {kOspCfStatusBar, "24x36"}}, kHudStatusBarHealthCount,
         count(372, 444, 24, 36)},
        {"format 1, 24x36: armor count",
         {{kOspChStatusBarFormat, "1"}, {kOspCfStatusBar, "24x36"}}, kHudStatusBarArmorCount,
         count(468, 444, 24, 36)},
        {"format 1, 24x36: flat ammo icon despite 3D icons",
         {{kOspChStatusBarFormat, "1"}, {kOspCfStatusBar, "24x36"}}, kHudStatusBarAmmoIcon,
         Want().Untouched().At(248, 444, 24, 36).Draw3d(false).Angles(0, 90, 0, 20)},
        {"format 1, icons off: ammo icon still placed",
         {{kOspChStatusBarFormat, "3"}, {kOspCgDrawIcons, "0"}}, kHudStatusBarAmmoIcon,
         Want().At(224, 448, 32, 32).Draw3d(false)},
        {"format 2: no health icon", {{kOspChStatusBarFormat, "2"}}, kHudStatusBarHealthIcon,
         Want().Untouched().Draw3d().Angles(0, 180, 0, 20)},
        {"format 1, 25x25: health rounds down",
         {{kOspChStatusBarFormat, "1"}, {kOspCfStatusBar, "25x25"}}, kHudStatusBarHealthCount,
         count(373, 455, 25, 25)},
        {"format 1, 25x25: armor rounds down",
         {{kOspChStatusBarFormat, "1"}, {kOspCfStatusBar, "25x25"}}, kHudStatusBarArmorCount,
         count(473, 455, 25, 25)},
        {"format 1, 25x25: ammo", {{kOspChStatusBarFormat, "1"}, {kOspCfStatusBar, "25x25"}},
         kHudStatusBarAmmoCount, count(245, 455, 25, 25)},
        {"format 2 with switch 9: weapon list in the bar",
         {{kOspChStatusBarFormat, "2"}, {kOspChWeaponSwitch, "9"}}, kHudWeaponList,
         Want().Untouched().At(0, 435, 50, 8).Colour(0.3f, 0.3f, 0.3f, 1.0f).Size(8, 8)
             .Align(kAlignLeft).Style(0).Mono()},
        {"format 12 with switch 1: weapon list in the bar",
         {{kOspChStatusBarFormat, "12"}, {kOspChWeaponSwitch, "1"}}, kHudWeaponList,
         Want().At(0, 435, 50, 8).Size(8, 8)},
        {"format 3 with switch 9: no weapon list",
         {{kOspChStatusBarFormat, "3"}, {kOspChWeaponSwitch, "9"}}, kHudWeaponList,
         Want().Untouched()},
        {"format 2 with switch 4: the left list",
         {{kOspChStatusBarFormat, "2"}, {kOspChWeaponSwitch, "4"}}, kHudWeaponList,
         Want().At(10, 120, 80, 16)},

        // Format 5.
        {"format 5: health bar", f5, kHudStatusBarHealthBar,
         Want().Untouched().At(65, 433, 200, 35).Colour(0.0f, 0.0f, 0.0f, 0.0f).DoubleBar()},
        {"format 5: armor bar", f5, kHudStatusBarArmorBar,
         Want().Untouched().At(375, 433, 200, 35).Colour(0.0f, 0.0f, 0.0f, 0.0f).DoubleBar()
             .Align(kAlignLeft)},
        {"format 5: flat health icon", f5, kHudStatusBarHealthIcon,
         Want().Untouched().At(45, 433, 16, 16).Image(kIcon).Draw3d(false).Angles(0, 180, 0, 20)},
        {"format 5: flat armor icon", f5, kHudStatusBarArmorIcon,
         Want().Untouched().At(579, 433, 16, 16).Draw3d(false).Angles(0, 0, 0, 180)},
        {"format 5: line under health", f5, kHudPreDecorate2, line(65, 450, 200, 1)},
        {"format 5: centre line", f5, kHudPreDecorate3, line(320, 433, 1, 30)},
        {"format 5: line under armor", f5, kHudPreDecorate4, line(375, 450, 200, 1)},
        {"format 5: no fifth line", f5, kHudPreDecorate5, Want().Untouched()},
        {"format 5: health count", f5, kHudStatusBarHealthCount, count(317, 438, 16, 24)},
        {"format 5: armor count", f5, kHudStatusBarArmorCount, count(375, 438, 16, 24)},
        {"format 5: no ammo count", f5, kHudStatusBarAmmoCount, Want().Untouched()},
        {"format 5: no ammo bar", f5, kHudStatusBarAmmoBar, Want().Untouched()},
        {"format 5: no ammo icon", f5, kHudStatusBarAmmoIcon,
         Want().Untouched().Draw3d().Angles(0, 90, 0, 20)},
        {"format 5 without graphs: icons by the centre",
         {{kOspChStatusBarFormat, "5"}, {kOspChGraphs, "0"}}, kHudStatusBarArmorIcon,
         Want().Untouched().At(379, 433, 16, 16).Angles(0, 0, 0, 180)},
        {"format 5 without graphs: health icon",
         {{kOspChStatusBarFormat, "5"}, {kOspChGraphs, "0"}}, kHudStatusBarHealthIcon,
         Want().At(245, 433, 16, 16).Image(kIcon).Draw3d(false)},
        {"format 5 without graphs: no bar", {{kOspChStatusBarFormat, "5"}, {kOspChGraphs, "0"}},
         kHudStatusBarHealthBar, Want().Untouched()},
        {"format 5 without graphs: no line", {{kOspChStatusBarFormat, "5"}, {kOspChGraphs, "0"}},
         kHudPreDecorate2, Want().Untouched()},
        {"format 5 without icons", {{kOspChStatusBarFormat, "5"}, {kOspCgDrawIcons, "0"}},
         kHudStatusBarHealthIcon, Want().Untouched().Draw3d().Angles(0, 180, 0, 20)},

        // Format 6.
        {"format 6: health bar", {{kOspChStatusBarFormat, "6"}}, kHudStatusBarHealthBar,
         Want().Untouched().At(24, 433, 200, 16).Colour(0.0f, 0.0f, 0.0f, 0.0f)},
        {"format 6: armor bar", {{kOspChStatusBarFormat, "6"}}, kHudStatusBarArmorBar,
         Want().Untouched().At(24, 453, 200, 16).Colour(0.0f, 0.0f, 0.0f, 0.0f)},
        {"format 6: line between the bars", {{kOspChStatusBarFormat, "6"}}, kHudPreDecorate2,
         line(124, 433, 1, 36)},
        {"format 6: flat health icon", {{kOspChStatusBarFormat, "6"}}, kHudStatusBarHealthIcon,
         Want().At(4, 433, 16, 16).Image(kIcon).Draw3d(false)},
        {"format 6 without graphs: armor icon",
         {{kOspChStatusBarFormat, "6"}, {kOspChGraphs, "0"}}, kHudStatusBarArmorIcon,
         Want().At(204, 453, 16, 16).Draw3d(false)},
        {"format 6: armor count", {{kOspChStatusBarFormat, "6"}}, kHudStatusBarArmorCount,
         count(260, 453, 10, 16)},
        {"format 6: ammo count", {{kOspChStatusBarFormat, "6"}}, kHudStatusBarAmmoCount,
         count(380, 426, 32, 48)},
        {"format 6: 3D ammo icon keeps draw3d", {{kOspChStatusBarFormat, "6"}},
         kHudStatusBarAmmoIcon, Want().Untouched().At(380, 430, 40, 40).Draw3d().Angles(0, 90, 0, 20)},
        {"format 6: flat ammo icon", {{kOspChStatusBarFormat, "6"}, {kOspCgDraw3dIcons, "0"}},
         kHudStatusBarAmmoIcon, Want().Untouched().At(380, 426, 48, 48)},

        // Format 7.
        {"format 7: health bar", {{kOspChStatusBarFormat, "7"}}, kHudStatusBarHealthBar,
         Want().Untouched().At(30, 266, 8, 150).Colour(0.0f, 0.0f, 0.0f, 0.0f)
             .Align(kAlignCenter)},
        {"format 7: armor count", {{kOspChStatusBarFormat, "7"}}, kHudStatusBarArmorCount,
         count(97, 418, 10, 16)},
        {"format 7 without graphs: icons still flat",
         {{kOspChStatusBarFormat, "7"}, {kOspChGraphs, "0"}}, kHudStatusBarHealthIcon,
         Want().At(5, 438, 32, 32).Image(kIcon).Draw3d(false)},
        {"format 7 without graphs: no bar", {{kOspChStatusBarFormat, "7"}, {kOspChGraphs, "0"}},
         kHudStatusBarArmorBar, Want().Untouched()},
        {"format 7: no ammo count", {{kOspChStatusBarFormat, "7"}}, kHudStatusBarAmmoCount,
         Want().Untouched()},

        // Format 8.
        {"format 8: health bar", f8, kHudStatusBarHealthBar,
         Want().Untouched().At(70, 433, 100, 35).Colour(0.0f, 0.0f, 0.0f, 0.0f).DoubleBar()},
        {"format 8: ammo bar", f8, kHudStatusBarAmmoBar,
         Want().Untouched().At(410, 433, 100, 35).Colour(0.0f, 0.0f, 0.0f, 0.0f).DoubleBar()
             .Align(kAlignLeft)},
        {"format 8: 3D setting still gives flat ammo icon", f8, kHudStatusBarAmmoIcon,
         Want().Untouched().At(410, 433, 16, 16).Draw3d(false).Angles(0, 90, 0, 20)},
        {"format 8: flat health icon keeps its angles", f8, kHudStatusBarHealthIcon,
         Want().Untouched().At(70, 433, 16, 16).Image(kIcon).Draw3d(false).Angles(0, 180, 0, 20)},
        {"format 8: ammo count", f8, kHudStatusBarAmmoCount, count(566, 438, 16, 24)},
        {"format 8: last line", f8, kHudPreDecorate6, line(410, 450, 100, 1)},
        {"format 8 bare: health count", f8Bare, kHudStatusBarHealthCount, count(279, 438, 16, 24)},
        {"format 8 bare: armor count", f8Bare, kHudStatusBarArmorCount, count(354, 438, 16, 24)},
        {"format 8 bare: ammo count", f8Bare, kHudStatusBarAmmoCount, count(430, 438, 16, 24)},
        {"format 8 bare: line 3", f8Bare, kHudPreDecorate3, line(280, 433, 1, 34)},
        {"format 8 bare: line 5", f8Bare, kHudPreDecorate5, line(355, 433, 1, 34)},
        {"format 8 bare: no line 2", f8Bare, kHudPreDecorate2, Want().Untouched()},
        {"format 8 bare: no line 4", f8Bare, kHudPreDecorate4, Want().Untouched()},
        {"format 8 bare: no line 6", f8Bare, kHudPreDecorate6, Want().Untouched()},
        {"format 8 bare: no bar", f8Bare, kHudStatusBarArmorBar, Want().Untouched()},
        {"format 8 bare: icon untouched", f8Bare, kHudStatusBarArmorIcon,
         Want().Untouched().Draw3d().Angles(0, 0, 0, 180)},
        {"format 8 without graphs: icon", {{kOspChStatusBarFormat, "8"}, {kOspChGraphs, "0"}},
         kHudStatusBarAmmoIcon, Want().At(358, 443, 16, 16).Draw3d(false)},

        // Layout D: formats 0, 4 and above 12.
        {"format 0: ammo count", {{kOspChStatusBarFormat, "0"}}, kHudStatusBarAmmoCount,
         count(100, 432, 32, 48)},
        {"format 4: health count", {{kOspChStatusBarFormat, "4"}}, kHudStatusBarHealthCount,
         count(284, 432, 32, 48)},
        {"format 13: armor count", {{kOspChStatusBarFormat, "13"}}, kHudStatusBarArmorCount,
         count(469, 432, 32, 48)},
        {"format 99: 3D head", {{kOspChStatusBarFormat, "99"}}, kHudStatusBarHealthIcon,
         Want().Untouched().At(292, 426, 48, 50).Model(kHead).Image(kHeadSkin).Draw3d()
             .Angles(0, 180, 0, 20)},
        {"format 0: 3D ammo icon", {{kOspChStatusBarFormat, "0"}}, kHudStatusBarAmmoIcon,
         Want().At(100, 436, 40, 40).Draw3d()},
        {"format 0: armor icon", {{kOspChStatusBarFormat, "0"}}, kHudStatusBarArmorIcon,
         Want().At(469, 432, 48, 48).Draw3d()},
        {"format 0 flat: player icon", {{kOspChStatusBarFormat, "0"}, {kOspCgDraw3dIcons, "0"}},
         kHudStatusBarHealthIcon, Want().Untouched().At(286, 420, 60, 60).Image(kIcon)},
        {"format 0 flat: ammo icon", {{kOspChStatusBarFormat, "0"}, {kOspCgDraw3dIcons, "0"}},
         kHudStatusBarAmmoIcon, Want().Untouched().At(100, 432, 48, 48)},
        {"format 0 without icons", {{kOspChStatusBarFormat, "0"}, {kOspCgDrawIcons, "0"}},
         kHudStatusBarArmorIcon, Want().Untouched().Draw3d().Angles(0, 0, 0, 180)},
        {"format as letters reads as 0", {{kOspChStatusBarFormat, "abc"}}, kHudStatusBarAmmoCount,
         count(100, 432, 32, 48)},
        {"player model and skin name the head",
         {{kOspChStatusBarFormat, "0"}, {kOspModel, "Keel/Blue"}}, kHudStatusBarHealthIcon,
         Want().Model("models/players/Keel/head.md3").Image("models/players/Keel/head_Blue.skin")},
        {"model without a skin", {{kOspChStatusBarFormat, "5"}, {kOspModel, "doom"}},
         kHudStatusBarHealthIcon, Want().Image("models/players/doom/icon_.tga")},

        // Negative formats place nothing.
        {"format -1: no count", {{kOspChStatusBarFormat, "-1"}}, kHudStatusBarAmmoCount,
         Want().Untouched()},
        {"format -1: no bar", {{kOspChStatusBarFormat, "-1"}}, kHudStatusBarHealthBar,
         Want().Untouched()},
        {"format -1: no line", {{kOspChStatusBarFormat, "-1"}}, kHudPreDecorate3,
         Want().Untouched()},
    });
    // clang-format on
}

// Status bar height feeds the elements above it. Format 10 at 32x32 counts as 37 high, so the
// pickup text sits 20 above it at 480 − 37 − 20 = 423. A negative format and format 5 use 48
// (412), and format 1 at 16x32 uses 32 (428). Target names, a left overlay and chat never go below
// the 48 line. Scores and power-ups rise only when the bar exceeds 48: a 60 bar lifts them by 60 −
// 48 = 12.
TEST(HudLayoutTest, StatusBarHeightMovesPickupTargetAndScores) {
    // Format 1 with 16x32 cells: a bar 32 high, lower than the 48 floor the other elements keep.
    const std::vector<Setting> low = {{kOspChStatusBarFormat, "1"}, {kOspCfStatusBar, "16x32"}};
    // Only the cell size changes; the default format 10 adds 5, making the bar 55 + 5 = 60 high
    // and the pickup land at 400.
    const std::vector<Setting> tall = {{kOspCfStatusBar, "32x55"}};
    // clang-format off
    ExpectLayout({
        // Format 10 with 32x32 leaves a 37 high status bar.
        {"pickup above a 37 bar", {}, kHudItemPickup,
         Want().Untouched().At(16, 423, 0, 0).Size(10, 14).Align(kAlignLeft).Time(3000).Mono()},
        {"pickup icon above a 37 bar", {}, kHudItemPickupIcon,
         Want().Untouched().At(6, 423, 10, 14).Time(3000)},
        {"negative format keeps the bar at 48", {{kOspChStatusBarFormat, "-1"}}, kHudItemPickup,
         Want().At(16, 412, 0, 0)},
        {"format 5 keeps the bar at 48", {{kOspChStatusBarFormat, "5"}}, kHudItemPickupIcon,
         Want().At(6, 412, 10, 14)},
        {"pickup above a 32 bar", low, kHudItemPickup, Want().At(16, 428, 0, 0)},
        {"left names above a 32 bar use 48",
         With(low, {{kOspChCrosshairNamesLeft, "1"}}), kHudTargetName,
         Want().At(0, 408, 0, 0).Align(kAlignLeft)},
        {"left health above a 32 bar uses 48",
         With(low, {{kOspChCrosshairNamesLeft, "1"}}), kHudTargetStatus,
         Want().At(0, 420, 0, 0).Align(kAlignLeft)},
        {"left overlay above a 32 bar uses 48", With(low, {{kOspCgDrawTeamOverlay, "3"}}),
         kHudTeam1, Want().At(0, 421, 640, 11)},
        {"chat above a 32 bar uses 48", With(low, {{kOspCgTeamChatHeight, "1"}}), kHudChat1,
         Want().At(10, 420, 620, 12)},
        {"a 32 bar leaves the scores", low, kHudScoreNme, Want().At(590, 405, 48, 24)},

        {"pickup above a 60 bar", tall, kHudItemPickup, Want().At(16, 400, 0, 0)},
        {"a 60 bar lifts the scores by 12", tall, kHudScoreNme, Want().At(590, 393, 48, 24)},
        {"a 60 bar lifts the power-ups by 12", tall, kHudPowerUp1Icon,
         Want().At(592, 317, 48, 48)},
        {"left names above a 60 bar", With(tall, {{kOspChCrosshairNamesLeft, "1"}}),
         kHudTargetName, Want().At(0, 396, 0, 0)},
        {"left overlay above a 60 bar", With(tall, {{kOspCgDrawTeamOverlay, "3"}}), kHudTeam1,
         Want().At(0, 409, 640, 11)},
    });
    // clang-format on
}

// The frag message takes cf_fragmsg's larger side s and a height of s × 1.5 rounded down: 10x20
// gives 20x30 and 15x15 gives 15x22. The rank message sits that height below y 105: 129 by
// default, 135 and 127 for those two. Score boxes are three cells wide and eight taller than a
// cell: 16x16 gives 48x24 and 32x32 gives 96x40. The score limit sits 6 cells left of 638, at 446
// for 32.
TEST(HudLayoutTest, MessagesTargetAndScoresOfTheOspHud) {
    // clang-format off
    ExpectLayout({
        {"frag message", {}, kHudFragMessage,
         Want().Untouched().At(320, 105, 0, 0).Size(16, 24).Align(kAlignCenter).Time(3000).Mono()},
        {"rank message under it", {}, kHudRankMessage,
         Want().Untouched().At(320, 129, 0, 0).Size(16, 24).Align(kAlignCenter).Time(3000).Mono()},
        {"frag 10x20 uses the larger side", {{kOspCfFragMsg, "10x20"}}, kHudFragMessage,
         Want().Size(20, 30)},
        {"rank under a 10x20 frag", {{kOspCfFragMsg, "10x20"}}, kHudRankMessage,
         Want().At(320, 135, 0, 0).Size(20, 30)},
        {"frag 15x15 rounds down", {{kOspCfFragMsg, "15x15"}}, kHudFragMessage,
         Want().Size(15, 22)},
        {"rank under a 15x15 frag", {{kOspCfFragMsg, "15x15"}}, kHudRankMessage,
         Want().At(320, 127, 0, 0)},
        {"follow message", {}, kHudFollowMessage,
         Want().Untouched().At(320, 24, 0, 0).Size(24, 24).Align(kAlignCenter).Style(0).Mono()},
        {"pickup 12x20", {{kOspCfPickupString, "12x20"}}, kHudItemPickup,
         Want().At(18, 417, 0, 0).Size(12, 20)},
        {"centred target name", {}, kHudTargetName,
         Want().Untouched().At(320, 170, 0, 0).Size(12, 12).Align(kAlignCenter).Time(1000)
             .Style(0).Mono()},
        {"centred target health", {}, kHudTargetStatus,
         Want().Untouched().At(320, 182, 0, 0).Size(12, 12).Align(kAlignCenter).Time(1000)
             .Style(0).Mono()},
        {"target health below a 10x20 name", {{kOspCfCrosshairNames, "10x20"}}, kHudTargetStatus,
         Want().At(320, 190, 0, 0).Size(12, 12)},
        {"left target name above left health",
         {{kOspChCrosshairNamesLeft, "1"}, {kOspCfCrosshairNames, "8x10"},
          {kOspCfTeamCrosshairHealth, "9x14"}},
         kHudTargetName, Want().Untouched().At(0, 408, 0, 0).Size(8, 10).Align(kAlignLeft)
             .Time(1000).Style(0).Mono()},
        {"left target health",
         {{kOspChCrosshairNamesLeft, "1"}, {kOspCfCrosshairNames, "8x10"},
          {kOspCfTeamCrosshairHealth, "9x14"}},
         kHudTargetStatus, Want().Untouched().At(0, 418, 0, 0).Size(9, 14).Align(kAlignLeft)
             .Time(1000).Style(0).Mono()},
        {"no team health", {{kOspChTeamCrosshairHealth, "0"}}, kHudTargetStatus,
         Want().Untouched()},
        {"no team health, left names still leave room for it",
         {{kOspChTeamCrosshairHealth, "0"}, {kOspChCrosshairNamesLeft, "1"}}, kHudTargetName,
         Want().At(0, 408, 0, 0)},

        {"score limit", {}, kHudScoreLimit,
         Want().Untouched().At(542, 405, 0, 0).Size(16, 16).Mono()},
        {"enemy score", {}, kHudScoreNme,
         Want().Untouched().At(590, 405, 48, 24).Size(16, 16).Team(kColorEnemy)
             .Background(0.0f, 0.0f, 0.0f, 0.5f).Fill().Mono()},
        {"own score", {}, kHudScoreOwn,
         Want().Untouched().At(542, 405, 48, 24).Size(16, 16).Team(kColorOwnTeam)
             .Background(0.0f, 0.0f, 0.0f, 0.5f).Fill().Mono()},
        {"enemy flag", {}, kHudFlagStatusNme,
         Want().Untouched().At(590, 381, 48, 24).Team(kColorEnemy)
             .Background(0.0f, 0.0f, 0.0f, 1.0f).Mono()},
        {"own flag", {}, kHudFlagStatusOwn,
         Want().Untouched().At(542, 381, 48, 24).Team(kColorOwnTeam)
             .Background(0.0f, 0.0f, 0.0f, 1.0f).Mono()},
        {"enemy count", {}, kHudTeamCountNme,
         Want().Untouched().At(590, 381, 48, 24).Size(16, 16).Team(kColorEnemy)
             .Background(0.0f, 0.0f, 0.0f, 0.5f).Fill().Mono()},
        {"own count", {}, kHudTeamCountOwn,
         Want().Untouched().At(542, 381, 48, 24).Size(16, 16).Team(kColorOwnTeam)
             .Background(0.0f, 0.0f, 0.0f, 0.5f).Fill().Mono()},
        {"flag boxes take no font size", {{kOspCfScores, "20x10"}}, kHudFlagStatusNme,
         Want().At(578, 393, 60, 18).Size(16, 16)},
        {"32x32 scores: limit", {{kOspCfScores, "32x32"}}, kHudScoreLimit,
         Want().At(446, 389, 0, 0).Size(32, 32)},
        {"32x32 scores: enemy box", {{kOspCfScores, "32x32"}}, kHudScoreNme,
         Want().At(542, 389, 96, 40).Size(32, 32)},
        {"32x32 scores: own count", {{kOspCfScores, "32x32"}}, kHudTeamCountOwn,
         Want().At(446, 349, 96, 40).Size(32, 32)},
        {"team icons stay empty", {}, kHudTeamIconNme, Want().Untouched()},
        {"console stays empty", {}, kHudConsole, Want().Untouched()},
    });
    // clang-format on
}

TEST(HudLayoutTest, TeamOverlayAndChatOfTheOspHud) {
    // Left overlay with left target names and two chat lines: the overlay rises by 24 to 397, and
    // the inverse chat sits above it with lines at 364 and 376.
    const std::vector<Setting> leftNamesOverlay = {
        {kOspCgDrawTeamOverlay, "3"}, {kOspChCrosshairNamesLeft, "1"}, {kOspCgTeamChatHeight, "2"}};
    // clang-format off
    ExpectLayout({
        {"overlay 1 from the top", {{kOspCgDrawTeamOverlay, "1"}, {kOspCfTeamOverlay, "8x12"}},
         kHudTeam2, Want().At(0, 12, 640, 12).Size(8, 12).Align(kAlignRight)},
        {"overlay 2: bottom right above the bar", {{kOspCgDrawTeamOverlay, "2"}}, kHudTeam1,
         Want().Untouched().At(0, 421, 640, 11).Size(6, 11).Team(kColorOwnTeam)
             .Background(0.0f, 0.0f, 0.0f, 0.3f).Style(0).Time(3000).Mono()},
        {"overlay 2: top line", {{kOspCgDrawTeamOverlay, "2"}}, kHudTeam8,
         Want().At(0, 344, 640, 11)},
        {"overlay 2: scores rise by four lines", {{kOspCgDrawTeamOverlay, "2"}}, kHudScoreNme,
         Want().At(590, 361, 48, 24)},
        {"overlay 2: power-ups rise too", {{kOspCgDrawTeamOverlay, "2"}}, kHudPowerUp1Icon,
         Want().At(592, 285, 48, 48)},
        {"overlay 3: bottom left", {{kOspCgDrawTeamOverlay, "3"}}, kHudTeam1,
         Want().At(0, 421, 640, 11).Align(kAlignLeft)},
        {"overlay 3: scores stay", {{kOspCgDrawTeamOverlay, "3"}}, kHudScoreNme,
         Want().At(590, 405, 48, 24)},
        {"overlay 3 with left names: 24 higher", leftNamesOverlay, kHudTeam1,
         Want().At(0, 397, 640, 11).Align(kAlignLeft)},
        {"overlay 3: chat above four overlay lines, inverse", leftNamesOverlay, kHudChat1,
         Want().Untouched().At(10, 364, 620, 12).Size(8, 12).Align(kAlignLeft).Style(0)
             .Time(3000).Mono()},
        {"overlay 3: lowest chat line", leftNamesOverlay, kHudChat2, Want().At(10, 376, 620, 12)},
        {"overlay 3: third chat line unused", leftNamesOverlay, kHudChat3, Want().Untouched()},
        {"chat not inverse", {{kOspCgTeamChatHeight, "2"}, {kOspChInverseTeamChat, "0"}},
         kHudChat1, Want().At(10, 420, 620, 12)},
        {"chat not inverse, second line", {{kOspCgTeamChatHeight, "2"}, {kOspChInverseTeamChat, "0"}},
         kHudChat2, Want().At(10, 408, 620, 12)},
        {"chat sized by cf_teamchat", {{kOspCgTeamChatHeight, "1"}, {kOspCfTeamChat, "10x20"}},
         kHudChat1, Want().At(10, 412, 620, 20).Size(10, 20)},
        {"overlay 0: no line", {}, kHudTeam1, Want().Untouched()},
        {"overlay 4: no line", {{kOspCgDrawTeamOverlay, "4"}}, kHudTeam1, Want().Untouched()},
        {"overlay 4: scores stay", {{kOspCgDrawTeamOverlay, "4"}}, kHudScoreOwn,
         Want().At(542, 405, 48, 24)},
        {"overlay -1: no line", {{kOspCgDrawTeamOverlay, "-1"}}, kHudTeam8, Want().Untouched()},
        {"overlay -1: chat at the bar",
         {{kOspCgDrawTeamOverlay, "-1"}, {kOspCgTeamChatHeight, "1"}}, kHudChat1,
         Want().At(10, 420, 620, 12)},
        {"team chat time on overlay lines",
         {{kOspCgDrawTeamOverlay, "1"}, {kOspCgTeamChatTime, "5000"}}, kHudTeam5,
         Want().Time(5000)},
        {"overlay keeps the ID font under THREEWAVE",
         {{kOspCgDrawTeamOverlay, "1"}, {kOspCh3WaveFont, "1"}}, kHudTeam1, Want().Font(kFontId)},
        {"chat keeps THREEWAVE", {{kOspCgTeamChatHeight, "1"}, {kOspCh3WaveFont, "1"}}, kHudChat1,
         Want().Font(kFontThreeWave)},
    });
    // clang-format on
}

// With kOspCgEnableOspHud at 0, the cf_ sizes are ignored: frags stay 16x26, scores 16x16, and the
// counts use layout D at 32x48 whatever the format. Overlay lines stay 6x11, and chat uses those
// 6x11 cells and never goes inverse. Power-ups start at 592,329. A ping above the lagometer lifts
// scores and power-ups by 14, while a bottom overlay lifts only the score and flag rows, by 44.
TEST(HudLayoutTest, PlainHudBranch) {
    // The only setting that selects this branch; every other variable keeps its default.
    const std::vector<Setting> plain = {{kOspCgEnableOspHud, "0"}};
    // clang-format off
    ExpectLayout({
        {"target name", plain, kHudTargetName,
         Want().Untouched().At(320, 170, 0, 0).Align(kAlignCenter).Colour(1.0f, 1.0f, 1.0f, 0.5f)
             .Time(1000).Mono()},
        {"no target health", plain, kHudTargetStatus, Want().Untouched()},
        {"follow message", plain, kHudFollowMessage,
         Want().Untouched().At(320, 24, 0, 0).Align(kAlignCenter).Mono()},
        {"frag message", plain, kHudFragMessage,
         Want().Untouched().At(320, 105, 0, 0).Size(16, 26).Align(kAlignCenter).Time(3000).Mono()},
        {"rank message", plain, kHudRankMessage,
         Want().Untouched().At(320, 131, 0, 0).Size(16, 26).Align(kAlignCenter).Time(3000).Mono()},
        {"frag size ignores cf_fragmsg", With(plain, {{kOspCfFragMsg, "10x20"}}), kHudFragMessage,
         Want().Size(16, 26)},
        {"item pickup", plain, kHudItemPickup,
         Want().Untouched().At(64, 400, 0, 0).Align(kAlignLeft).Time(3000).Mono()},
        {"item pickup icon", plain, kHudItemPickupIcon,
         Want().Untouched().At(6, 384, 48, 48).Time(3000)},
        {"score limit", plain, kHudScoreLimit, Want().Untouched().At(542, 405, 0, 0).Mono()},
        {"enemy score", plain, kHudScoreNme,
         Want().Untouched().At(590, 405, 48, 24).Team(kColorEnemy)
             .Background(0.0f, 0.0f, 0.0f, 0.5f).Fill().Mono()},
        {"own flag", plain, kHudFlagStatusOwn,
         Want().Untouched().At(542, 381, 48, 24).Team(kColorOwnTeam)
             .Background(0.0f, 0.0f, 0.0f, 1.0f).Mono()},
        {"enemy count", plain, kHudTeamCountNme, Want().At(590, 381, 48, 24).Size(16, 16)},
        {"scores ignore cf_scores", With(plain, {{kOspCfScores, "32x32"}}), kHudScoreOwn,
         Want().At(542, 405, 48, 24).Size(16, 16)},
        {"ammo count", plain, kHudStatusBarAmmoCount,
         Want().Untouched().At(100, 432, 0, 0).Font(kFontIdBlock).Size(32, 48).Style(0)},
        {"armor count", plain, kHudStatusBarArmorCount,
         Want().At(469, 432, 0, 0).Font(kFontIdBlock).Size(32, 48)},
        {"health count", plain, kHudStatusBarHealthCount, Want().At(284, 432, 0, 0)},
        {"counts ignore the status bar format", With(plain, {{kOspChStatusBarFormat, "5"}}),
         kHudStatusBarAmmoCount, Want().At(100, 432, 0, 0)},
        {"armor icon", plain, kHudStatusBarArmorIcon,
         Want().Untouched().At(469, 432, 48, 48).Draw3d().Angles(0, 0, 0, 180)},
        {"3D ammo icon", plain, kHudStatusBarAmmoIcon, Want().At(100, 436, 40, 40).Draw3d()},
        {"3D head", plain, kHudStatusBarHealthIcon,
         Want().Untouched().At(292, 426, 48, 50).Model(kHead).Image(kHeadSkin).Draw3d()
             .Angles(0, 180, 0, 20)},
        {"flat player icon", With(plain, {{kOspCgDraw3dIcons, "0"}}), kHudStatusBarHealthIcon,
         Want().Untouched().At(286, 420, 60, 60).Image(kIcon)},
        {"flat ammo icon", With(plain, {{kOspCgDraw3dIcons, "0"}}), kHudStatusBarAmmoIcon,
         Want().Untouched().At(100, 432, 48, 48)},
        {"no icons", With(plain, {{kOspCgDrawIcons, "0"}}), kHudStatusBarArmorIcon,
         Want().Untouched().Draw3d().Angles(0, 0, 0, 180)},
        {"no status bar lines", plain, kHudPreDecorate3, Want().Untouched()},
        {"vote font", plain, kHudVoteMessageWorld, Want().Size(10, 14)},
        {"power-ups 100 above the column bottom", plain, kHudPowerUp1Icon,
         Want().At(592, 329, 48, 48)},
        {"ping above the lagometer lifts the scores",
         With(plain, {{kOspCgDrawPing, "1"}}), kHudScoreNme, Want().At(590, 391, 48, 24)},
        {"ping above the lagometer lifts the power-ups",
         With(plain, {{kOspCgDrawPing, "1"}}), kHudPowerUp1Icon, Want().At(592, 315, 48, 48)},
        {"overlay 1 with 6x11 lines", With(plain, {{kOspCgDrawTeamOverlay, "1"},
                                                   {kOspCfTeamOverlay, "8x12"}}),
         kHudTeam3, Want().At(0, 22, 640, 11).Size(6, 11).Align(kAlignRight)},
        {"overlay 2 above the bar and ping",
         With(plain, {{kOspCgDrawTeamOverlay, "2"}, {kOspCgDrawPing, "1"}}), kHudTeam1,
         Want().At(0, 407, 640, 11)},
        {"overlay 2: score row 68 above the column bottom",
         With(plain, {{kOspCgDrawTeamOverlay, "2"}}), kHudScoreNme, Want().At(590, 361, 48, 24)},
        {"overlay 2: flag row above it", With(plain, {{kOspCgDrawTeamOverlay, "2"}}),
         kHudFlagStatusNme, Want().At(590, 337, 48, 24)},
        {"overlay 2: power-ups stay", With(plain, {{kOspCgDrawTeamOverlay, "2"}}),
         kHudPowerUp1Icon, Want().At(592, 329, 48, 48)},
        {"overlay 3 at the left", With(plain, {{kOspCgDrawTeamOverlay, "3"}}), kHudTeam1,
         Want().At(0, 421, 640, 11).Align(kAlignLeft)},
        {"overlay 3: chat above it, never inverse",
         With(plain, {{kOspCgDrawTeamOverlay, "3"}, {kOspCgTeamChatHeight, "2"},
                      {kOspCfTeamChat, "10x20"}}),
         kHudChat1,
         Want().Untouched().At(10, 377, 620, 11).Size(6, 11).Align(kAlignLeft).Style(0)
             .Time(3000).Mono()},
        {"overlay 3: second chat line",
         With(plain, {{kOspCgDrawTeamOverlay, "3"}, {kOspCgTeamChatHeight, "2"}}), kHudChat2,
         Want().At(10, 366, 620, 11)},
        {"chat without overlay", With(plain, {{kOspCgTeamChatHeight, "1"}}), kHudChat1,
         Want().At(10, 421, 620, 11)},
    });
    // clang-format on
}

// SetSectionValues fills the target variables from the source ones after the pass. The plain HUD
// is expected to ask for the game's own weapon select ("1"), while the default HUD, which places
// its own weapon list, is not ("0").
TEST(HudLayoutTest, PlainHudAsksForTheWeaponSelect) {
    CKonwerter plain;
    RunLayout(plain, {{kOspCgEnableOspHud, "0"}});
    SetSectionValues(plain.ospVars, plain.cpmaVars);
    EXPECT_EQ(plain.cpmaVars[kCpmaChDrawWeaponSelect].value, "1");
    // A separate converter with default settings, so the plain case's state cannot influence this
    // one.
    CKonwerter osp;
    RunLayout(osp, {});
    SetSectionValues(osp.ospVars, osp.cpmaVars);
    EXPECT_EQ(osp.cpmaVars[kCpmaChDrawWeaponSelect].value, "0");
}

// The settings a HUD was built from: the OSP variables the layout pass read.
TEST(HudLayoutTest, ReportsTheSettingsTheHudWasBuiltFrom) {
    // HudSettingsRead() is expected to mark the variables a layout decision consulted, and not
    // those that only go into the config. A variable counts only where a branch looks at it: the
    // crosshair size only with the centred speed, the graph switch only in formats that use it (8,
    // not layout D), and the team chat time once chat lines are drawn.
    const std::vector<Setting> plain = {{kOspCgEnableOspHud, "0"}};
    // Row type local to this test, pairing a variable with whether it must be marked.
    const struct {
        const char* rule;
        std::vector<Setting> settings;
        OspVar var;
        // true when the variable must be recorded as read, false when it must not.
        bool read;
    } rows[] = {
        {"fps switch", {}, kOspCgDrawFps, true},
        {"status bar format", {}, kOspChStatusBarFormat, true},
        {"status bar size of format 10", {}, kOspCfStatusBar, true},
        {"player model", {}, kOspModel, true},
        {"team chat time", {{kOspCgTeamChatHeight, "2"}}, kOspCgTeamChatTime, true},
        {"rate only goes into the config", {}, kOspRate, false},
        {"color1 only goes into the config", {}, kOspColor1, false},
        {"crosshair size without the centred speed", {}, kOspCgCrosshairSize, false},
        {"speed above the crosshair", {{kOspChDrawSpeed, "2"}}, kOspCgCrosshairSize, true},
        {"graphs do not change layout D", {{kOspChStatusBarFormat, "0"}}, kOspChGraphs, false},
        {"graphs choose rows of format 8", {{kOspChStatusBarFormat, "8"}}, kOspChGraphs, true},
        {"plain HUD: overlay mode", plain, kOspCgDrawTeamOverlay, true},
        {"plain HUD: icons", plain, kOspCgDrawIcons, true},
    };
    // Each row runs on a fresh converter, so marks from one build cannot show up in another.
    for (const auto& row : rows) {
        CKonwerter k;
        RunLayout(k, row.settings);
        // The result is indexed by the variable's id; the message names the variable for the
        // failure.
        EXPECT_EQ(k.HudSettingsRead().test(row.var), row.read)
            << row.rule << " (" << k.ospVars[row.var].name << ")";
    }

    // The plain HUD reads no font size, also after an OSP HUD was built.
    CKonwerter k;
    // Builds the default HUD first, then switches the same converter to the plain HUD and runs the
    // pass again. The record must reflect only the second build, so it cannot simply accumulate
    // across calls.
    RunLayout(k, {});
    k.ospVars[kOspCgEnableOspHud].value = "0";
    k.ToHUD();
    // Walks the id range from kOspCfCrosshairNames to kOspCfVote, which these checks treat as the
    // font-size variables.
    for (int var = kOspCfCrosshairNames; var <= kOspCfVote; ++var) {
        EXPECT_FALSE(k.HudSettingsRead().test(var)) << k.ospVars[var].name;
    }
}

// Power-up icons and timers share one column at x 592, 48 apart going up from 329 (329, 281, 233,
// 185). The timers are red block-font numbers with a zero-size rect, the same in both HUDs. Larger
// score boxes push the column up by the extra box height: 32x32 boxes are 40 high instead of 24,
// so 329 becomes 297. A 200-high score cell pushes the fourth power-up to a negative y.
TEST(HudLayoutTest, PowerUpsAndCentreTexts) {
    // Expects a power-up timer at the column's x and the given y.
    const auto time = [](int y) {
        return Want()
            .Untouched()
            .At(592, y, 0, 0)
            .Font(kFontIdBlock)
            .Size(32, 48)
            .Colour(0.8f, 0.2f, 0.2f, 1.0f)
            .Style(0);
    };
    // Score cells of 32x32, moving the power-up column 32 up.
    const std::vector<Setting> bigScores = {{kOspCfScores, "32x32"}};
    // clang-format off
    ExpectLayout({
        {"power-up 1 icon", {}, kHudPowerUp1Icon, Want().Untouched().At(592, 329, 48, 48)},
        {"power-up 2 icon", {}, kHudPowerUp2Icon, Want().Untouched().At(592, 281, 48, 48)},
        {"power-up 3 icon", {}, kHudPowerUp3Icon, Want().Untouched().At(592, 233, 48, 48)},
        {"power-up 4 icon", {}, kHudPowerUp4Icon, Want().Untouched().At(592, 185, 48, 48)},
        {"power-up 1 time", {}, kHudPowerUp1Time, time(329)},
        {"power-up 2 time", {}, kHudPowerUp2Time, time(281)},
        {"power-up 3 time", {}, kHudPowerUp3Time, time(233)},
        {"power-up 4 time", {}, kHudPowerUp4Time, time(185)},
        {"plain HUD power-up 4 time", {{kOspCgEnableOspHud, "0"}}, kHudPowerUp4Time, time(185)},
        {"32x32 scores: power-up 1", bigScores, kHudPowerUp1Icon, Want().At(592, 297, 48, 48)},
        {"32x32 scores: power-up 2", bigScores, kHudPowerUp2Icon, Want().At(592, 249, 48, 48)},
        {"32x32 scores: power-up 3", bigScores, kHudPowerUp3Icon, Want().At(592, 201, 48, 48)},
        {"32x32 scores: power-up 4 time", bigScores, kHudPowerUp4Time, Want().At(592, 153, 0, 0)},
        {"huge scores push power-ups off the top", {{kOspCfScores, "16x200"}}, kHudPowerUp4Icon,
         Want().At(592, -183, 48, 48)},
        {"spectator message", {}, kHudSpecMessage,
         Want().Untouched().At(320, 440, 0, 0).Colour(1.0f, 1.0f, 0.0f, 1.0f)
             .Align(kAlignCenter).Mono()},
        {"arena vote", {}, kHudVoteMessageArena,
         Want().Untouched().At(320, 74, 0, 0).Size(10, 14).Align(kAlignCenter).Style(0).Mono()},
        {"world vote", {{kOspCfVote, "8x8"}}, kHudVoteMessageWorld,
         Want().Untouched().At(320, 74, 0, 0).Size(8, 8).Align(kAlignCenter).Style(0).Mono()},
        {"game type", {}, kHudGameType,
         Want().Untouched().At(320, 10, 0, 0).Size(14, 14).Colour(1.0f, 0.5f, 0.0f, 1.0f)
             .Align(kAlignCenter).Mono()},
        {"warm-up", {{kOspCgEnableOspHud, "0"}}, kHudWarmupInfo,
         Want().Untouched().At(320, 30, 0, 0).Size(14, 14).Colour(1.0f, 0.0f, 0.0f, 1.0f)
             .Align(kAlignCenter).Mono()},
    });
    // clang-format on
}

// Team overlay and team chat called directly with a size and an offset.
struct StackCase {
    const char* rule;
    std::vector<Setting> settings;
    // A plain function pointer, so only captureless lambdas convert to it; each one calls a
    // drawing helper with fixed arguments.
    void (*draw)(CKonwerter&);
    HudElement element;
    Want want;
};

TEST(HudLayoutTest, DrawTeamOverlayAndChat) {
    // Expects one overlay line: a full-width box one cell high in kFontId, own-team colour on a
    // 0.3-alpha black background, time 3000.
    const auto overlay = [](int y, int align) {
        return Want()
            .Untouched()
            .At(0, y, 640, 11)
            .Font(kFontId)
            .Size(6, 11)
            .Team(kColorOwnTeam)
            .Background(0.0f, 0.0f, 0.0f, 0.3f)
            .Align(align)
            .Style(0)
            .Time(3000)
            .Mono();
    };
    // Expects one chat line: 620 wide from x 10, 8x12 cells, left aligned, time 3000.
    const auto chat = [](int y) {
        return Want()
            .Untouched()
            .At(10, y, 620, 12)
            .Size(8, 12)
            .Align(kAlignLeft)
            .Style(0)
            .Time(3000)
            .Mono();
    };
    // The three overlay calls share 6x11 cells and offset 48 and differ only in the mode.
    const auto top = [](CKonwerter& k) { k.DrawTeamOverlay({6, 11}, 48, 1); };
    const auto right = [](CKonwerter& k) { k.DrawTeamOverlay({6, 11}, 48, 2); };
    const auto left = [](CKonwerter& k) { k.DrawTeamOverlay({6, 11}, 48, 3); };
    // Inverse flag false puts the first chat line lowest; chatDown passes true, which makes it
    // highest.
    const auto chatUp = [](CKonwerter& k) { k.DrawTeamChat({8, 12}, 620, 48, false); };
    const auto chatDown = [](CKonwerter& k) { k.DrawTeamChat({8, 12}, 620, 48, true); };
    // Three chat lines, enough to see the order without reaching the eight-line cap.
    const std::vector<Setting> three = {{kOspCgTeamChatHeight, "3"}};
    // clang-format off
    const std::vector<StackCase> rows = {
        {"mode 1: first line at the top", {}, top, kHudTeam1, overlay(0, kAlignRight)},
        {"mode 1: second line", {}, top, kHudTeam2, overlay(11, kAlignRight)},
        {"mode 1: last line", {}, top, kHudTeam8, overlay(77, kAlignRight)},
        {"mode 2: first line lowest", {}, right, kHudTeam1, overlay(421, kAlignRight)},
        {"mode 2: second line", {}, right, kHudTeam2, overlay(410, kAlignRight)},
        {"mode 2: last line", {}, right, kHudTeam8, overlay(344, kAlignRight)},
        {"mode 3: left aligned", {}, left, kHudTeam1, overlay(421, kAlignLeft)},
        {"mode 3: last line", {}, left, kHudTeam8, overlay(344, kAlignLeft)},
        {"mode 0", {}, [](CKonwerter& k) { k.DrawTeamOverlay({6, 11}, 48, 0); }, kHudTeam1,
         Want().Untouched()},
        {"mode 4", {}, [](CKonwerter& k) { k.DrawTeamOverlay({6, 11}, 48, 4); }, kHudTeam4,
         Want().Untouched()},
        {"mode -1", {}, [](CKonwerter& k) { k.DrawTeamOverlay({6, 11}, 48, -1); }, kHudTeam8,
         Want().Untouched()},
        {"overlay time from cg_teamchattime", {{kOspCgTeamChatTime, "5000"}}, top, kHudTeam3,
         Want().Time(5000)},
        {"overlay time that reads as 0", {{kOspCgTeamChatTime, "soon"}}, top, kHudTeam3,
         Want().Time(0)},
        {"overlay never fills", {}, right, kHudTeam1, Want().Fill(false)},

        {"chat: first line lowest", three, chatUp, kHudChat1, chat(420)},
        {"chat: second line", three, chatUp, kHudChat2, chat(408)},
        {"chat: third line", three, chatUp, kHudChat3, chat(396)},
        {"chat: fourth line unused", three, chatUp, kHudChat4, Want().Untouched()},
        {"inverse chat: first line highest", three, chatDown, kHudChat1, chat(396)},
        {"inverse chat: second line", three, chatDown, kHudChat2, chat(408)},
        {"inverse chat: third line lowest", three, chatDown, kHudChat3, chat(420)},
        {"inverse chat: eighth line unused", three, chatDown, kHudChat8, Want().Untouched()},
        {"chat of 12 lines stops at 8", {{kOspCgTeamChatHeight, "12"}}, chatUp, kHudChat8,
         chat(336)},
        {"inverse chat of 12 lines", {{kOspCgTeamChatHeight, "12"}}, chatDown, kHudChat1,
         chat(336)},
        {"chat height 0", {}, chatUp, kHudChat1, Want().Untouched()},
        {"chat height -3", {{kOspCgTeamChatHeight, "-3"}}, chatUp, kHudChat1, Want().Untouched()},
        {"chat time", {{kOspCgTeamChatHeight, "1"}, {kOspCgTeamChatTime, "5000"}}, chatUp,
         kHudChat1, Want().Time(5000)},
        {"chat time that reads as 0", {{kOspCgTeamChatHeight, "1"}, {kOspCgTeamChatTime, "x"}},
         chatUp, kHudChat1, Want().Time(0)},
        {"chat width", {{kOspCgTeamChatHeight, "1"}},
         [](CKonwerter& k) { k.DrawTeamChat({6, 11}, 300, 0, false); }, kHudChat1,
         Want().At(10, 469, 300, 11)},
    };
    // clang-format on
    for (const StackCase& row : rows) {
        // A fresh converter per row; settings are stored, but no layout pass runs.
        CKonwerter k;
        // Chat rows need kOspCgTeamChatHeight here because the helper reads the line count from
        // the stored settings.
        for (const Setting& s : row.settings) k.ospVars[s.var].value = s.value;
        // Only the called helper writes into hudElements, so every other element stays as
        // constructed.
        row.draw(k);
        const CHUD& got = k.hudElements[row.element];
        // Compared with k's template, which no layout pass has changed here.
        EXPECT_EQ(row.want.Mismatches(got, k.hudElements[kHudTemplate]), "")
            << row.rule << " (" << got.name << ")";
    }
}

// Values from a player's file may be as large as an int holds; positions then
// wrap around as 32-bit numbers instead of overflowing.
TEST(HudLayoutTest, HugeValuesWrapAround) {
    // Reduces the exact 64-bit result modulo 2^32 and reads it as a signed 32-bit value; the last
    // conversion is modular under C++20 rules. E.g. 320 − 3 × 2147483647 = −6442450621, plus 2 ×
    // 2^32 gives 2147483971, which reads as −2147483325.
    const auto wrap = [](long long value) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
    };
    CKonwerter k;
    // Format 1 sizes the bar from cf_statusbar, so a huge cell also gives a huge bar for the
    // bottom overlay and chat to stand on. cf_teamchat is beyond the int range altogether, and the
    // crosshair size is the int minimum.
    RunLayout(k, {{kOspChStatusBarFormat, "1"},
                  {kOspCfStatusBar, "2147483647x2147483647"},
                  {kOspCfScores, "2147483647x2147483647"},
                  {kOspCfFragMsg, "2147483647x2147483647"},
                  {kOspCfTeamOverlay, "2147483647x2147483647"},
                  {kOspCgDrawTeamOverlay, "2"},
                  {kOspCgTeamChatHeight, "8"},
                  {kOspCfTeamChat, "99999999999x99999999999"},
                  {kOspCgCrosshairSize, "-2147483648"},
                  {kOspChDrawSpeed, "2"}});
    // big is the int maximum, the value every in-range cf_ size is set to.
    const long long big = 2147483647LL;
    // Format 1 ammo x is 320 − 3 × cell width (248 for 24); with width big the exact value lies
    // far below the int range and must come out wrapped.
    EXPECT_EQ(k.hudElements[kHudStatusBarAmmoCount].rect[0], wrap(320 - 3 * big));
    // Armor x is 324 + 4w + w/2 + 3w/2 with integer halves: 468 for w = 24 and 473 for w = 25,
    // matching the format 1 rows.
    EXPECT_EQ(k.hudElements[kHudStatusBarArmorCount].rect[0],
              wrap(324 + 4 * big + big / 2 + (3 * big) / 2));
    // Rank y is 105 plus the frag height, big × 1.5 computed as big + big / 2; the default 24-high
    // frag gives 129.
    EXPECT_EQ(k.hudElements[kHudRankMessage].rect[1], wrap(105 + big + big / 2));
    // Score limit x is 638 − 6 × cell width (542 for 16, 446 for 32).
    EXPECT_EQ(k.hudElements[kHudScoreLimit].rect[0], wrap(638 - 6 * big));
    // Speed y is 224 − size / 2 truncated towards zero; with −2^31 the half is −2^30, so 2^30 is
    // added.
    EXPECT_EQ(k.hudElements[kHudPlayerSpeed].rect[1], wrap(224 + 1073741824LL));
    // The overlay and the (inverse) chat stand on a status bar of that height.
    EXPECT_EQ(k.hudElements[kHudTeam8].rect[1], wrap(480 - big - 8 * big));
    // The first inverse chat line is expected at the same wrapped height as the eighth overlay
    // line, even though cf_teamchat cannot be held in an int.
    EXPECT_EQ(k.hudElements[kHudChat1].rect[1], wrap(480 - big - 8 * big));
}

}  // namespace
