// Records shared by the converter: a config variable, a HUD element and a "WxH" size.
// Records only.
#pragma once

#include <array>
#include <string>

// What a source config line is; the values are the ones the parser has always stored.
enum CommandKind : int { kBindLine = 0, kAssignment = 1, kOtherLine = 2 };

// One config variable, or one parsed line of a source config.
struct CCommand {
    CommandKind kind = kBindLine;
    std::string name;
    std::string value;
};

// Where a variable name stands in the converter's OSP and CPMA tables; -1
// where it does not. A few names stand in both.
struct VariableSlots {
    int osp = -1;
    int cpma = -1;
};

// A character or box size read from a "WxH" text.
struct ROZMIAR {
    int width = 0;
    int height = 0;
};

// The game's virtual screen that every HUD rect is placed on.
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// One CPMA HUD element: every property a block of the HUD file can set. The
// writer decides the order of the lines (angles comes before textalign there).
struct CHUD {
    std::string name;
    std::array<int, 4> rect{};      // x, y, width, height on the 640 x 480 screen
    int font = 0;                   // 0 ID, 1 IDBLOCK, 2 THREEWAVE
    std::array<int, 2> fontsize{};  // character width, height
    int colorMode = 2;              // 0 own team (T), 1 enemy (E), 2 explicit colour
    std::array<float, 4> color{};
    int bgcolorMode = 2;
    std::array<float, 4> bgcolor{};
    int fadeMode = 2;
    std::array<float, 4> fade{};
    int textalign = 2;  // 0 L, 1 C, 2 R
    int textstyle = 0;
    std::array<int, 4> angles{};
    int time = 0;  // display time in ms; 0 = none
    bool fill = false;
    bool monospace = false;
    bool doublebar = false;
    bool draw3d = false;
    std::string model;
    std::string image;
};

// Codes stored in CHUD::font.
enum HudFont : int { kFontId = 0, kFontIdBlock = 1, kFontThreeWave = 2 };
// Codes stored in CHUD::colorMode. bgcolorMode and fadeMode hold the same codes
// but the HUD file writer does not read them: backgrounds and fades are always
// written as explicit colours.
enum HudColorMode : int { kColorOwnTeam = 0, kColorEnemy = 1, kColorExplicit = 2 };
// Codes stored in CHUD::textalign.
enum HudAlign : int { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };
