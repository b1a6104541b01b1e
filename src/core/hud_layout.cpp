// The HUD layout pass: places the CPMA HUD elements from the stored OSP settings.
#include <algorithm>
#include <array>
#include <string>

#include "CKonwerter.h"

namespace {

// Paths built from the player's model and skin.
struct ModelPaths {
    std::string headModel;   // models/players/M/head.md3
    std::string headSkin;    // models/players/M/head_S.skin
    std::string playerIcon;  // models/players/M/icon_S.tga
};

}  // namespace

// Overflow: every value comes from a player's config and may be as large as a
// 32-bit int holds, so the layout arithmetic runs in long long, where sums and
// small multiples of 32-bit values cannot overflow. A result is narrowed to int
// (wrapping around) only when it is stored into an element field.
struct CKonwerter::HudLayout {
    long long stackY = 4;             // y of the next element of the upper-right stack
    long long bottomY = 429;          // bottom of the right-hand column above the lagometer
    long long pingShift = 0;          // height of the ping shown above a fixed lagometer
    long long statusBarHeight = 48;   // height the status bar takes at the bottom
    long long leftOverlayHeight = 0;  // height a bottom-left team overlay takes
    long long powerUpBaseY = 0;       // y of the lowest power-up row
    long long crosshairSize = 0;      // cg_crosshairsize
    ModelPaths model;
};

namespace {

using Rect = std::array<int, 4>;
using Rgba = std::array<float, 4>;

constexpr Rgba kWhite = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kNoColour = {0.0f, 0.0f, 0.0f, 0.0f};

// Stores a layout result into an element field.
int Narrow(long long value) {
    return static_cast<int>(value);
}

void SetRect(CHUD& element, long long x, long long y, long long width, long long height) {
    element.rect = {Narrow(x), Narrow(y), Narrow(width), Narrow(height)};
}

void SetFontSize(CHUD& element, long long width, long long height) {
    element.fontsize = {Narrow(width), Narrow(height)};
}

void SetColour(CHUD& element, const Rgba& colour) {
    element.colorMode = kColorExplicit;
    element.color = colour;
}

void SetBackground(CHUD& element, const Rgba& colour) {
    element.bgcolorMode = kColorExplicit;
    element.bgcolor = colour;
}

// A status bar number: IDBLOCK digits anchored at x, y, keeping alignment R.
void SetCount(CHUD& element, long long x, long long y, long long width, long long height) {
    SetRect(element, x, y, 0, 0);
    element.font = kFontIdBlock;
    SetFontSize(element, width, height);
    element.textstyle = 0;
}

// What one row of a status bar layout table places.
enum class Piece { kCount, kBar, kIcon, kLine };

// When a row applies; every bit given must hold.
enum : unsigned {
    kAlways = 0,
    kIfGraphs = 1u << 0,     // ch_graphs nonzero
    kIfNoGraphs = 1u << 1,   // ch_graphs zero
    kIfIcons = 1u << 2,      // cg_drawicons nonzero
    kIf3dIcons = 1u << 3,    // cg_draw3dicons nonzero
    kIfFlatIcons = 1u << 4,  // cg_draw3dicons zero
};

// What a row sets besides its piece's fields.
enum : unsigned {
    kDoubleBar = 1u << 0,
    kLeftText = 1u << 1,
    kCentredText = 1u << 2,
    kFlat = 1u << 3,        // draw3d cleared
    kPlayerIcon = 1u << 4,  // image = the player's icon picture
    kHeadModel = 1u << 5,   // model = head model, image = head skin
};

struct StatusBarRow {
    int element;
    Piece piece;
    unsigned when;
    Rect rect;                      // counts use x and y only
    std::array<int, 2> fontsize{};  // counts only
    unsigned extra = 0;
};

// clang-format off
// Layout D: formats 0, 4 and above 12, and the status bar of the plain HUD.
constexpr StatusBarRow kLayoutD[] = {
    {kHudStatusBarAmmoCount, Piece::kCount, kAlways, {100, 432, 0, 0}, {32, 48}},
    {kHudStatusBarArmorCount, Piece::kCount, kAlways, {469, 432, 0, 0}, {32, 48}},
    {kHudStatusBarHealthCount, Piece::kCount, kAlways, {284, 432, 0, 0}, {32, 48}},
    {kHudStatusBarArmorIcon, Piece::kIcon, kIfIcons, {469, 432, 48, 48}},
    {kHudStatusBarAmmoIcon, Piece::kIcon, kIfIcons | kIfFlatIcons, {100, 432, 48, 48}},
    {kHudStatusBarAmmoIcon, Piece::kIcon, kIfIcons | kIf3dIcons, {100, 436, 40, 40}},
    {kHudStatusBarHealthIcon, Piece::kIcon, kIfIcons | kIfFlatIcons, {286, 420, 60, 60}, {},
     kPlayerIcon},
    {kHudStatusBarHealthIcon, Piece::kIcon, kIfIcons | kIf3dIcons, {292, 426, 48, 50}, {},
     kHeadModel},
};

// Format 5: health left and armor right of the screen centre.
constexpr StatusBarRow kFormat5[] = {
    {kHudStatusBarHealthBar, Piece::kBar, kIfGraphs, {65, 433, 200, 35}, {}, kDoubleBar},
    {kHudStatusBarArmorBar, Piece::kBar, kIfGraphs, {375, 433, 200, 35}, {},
     kDoubleBar | kLeftText},
    {kHudStatusBarHealthIcon, Piece::kIcon, kIfGraphs | kIfIcons, {45, 433, 16, 16}, {},
     kFlat | kPlayerIcon},
    {kHudStatusBarArmorIcon, Piece::kIcon, kIfGraphs | kIfIcons, {579, 433, 16, 16}, {}, kFlat},
    {kHudPreDecorate2, Piece::kLine, kIfGraphs, {65, 450, 200, 1}},
    {kHudPreDecorate4, Piece::kLine, kIfGraphs, {375, 450, 200, 1}},
    {kHudStatusBarHealthIcon, Piece::kIcon, kIfNoGraphs | kIfIcons, {245, 433, 16, 16}, {},
     kFlat | kPlayerIcon},
    {kHudStatusBarArmorIcon, Piece::kIcon, kIfNoGraphs | kIfIcons, {379, 433, 16, 16}, {},
     kFlat},
    {kHudStatusBarHealthCount, Piece::kCount, kAlways, {317, 438, 0, 0}, {16, 24}},
    {kHudStatusBarArmorCount, Piece::kCount, kAlways, {375, 438, 0, 0}, {16, 24}},
    {kHudPreDecorate3, Piece::kLine, kAlways, {320, 433, 1, 30}},
};

// Format 6: health above armor at the left, ammo further right.
constexpr StatusBarRow kFormat6[] = {
    {kHudStatusBarHealthBar, Piece::kBar, kIfGraphs, {24, 433, 200, 16}},
    {kHudStatusBarArmorBar, Piece::kBar, kIfGraphs, {24, 453, 200, 16}},
    {kHudStatusBarHealthIcon, Piece::kIcon, kIfGraphs | kIfIcons, {4, 433, 16, 16}, {},
     kFlat | kPlayerIcon},
    {kHudStatusBarArmorIcon, Piece::kIcon, kIfGraphs | kIfIcons, {4, 453, 16, 16}, {}, kFlat},
    {kHudPreDecorate2, Piece::kLine, kIfGraphs, {124, 433, 1, 36}},
    {kHudStatusBarHealthIcon, Piece::kIcon, kIfNoGraphs | kIfIcons, {204, 433, 16, 16}, {},
     kFlat | kPlayerIcon},
    {kHudStatusBarArmorIcon, Piece::kIcon, kIfNoGraphs | kIfIcons, {204, 453, 16, 16}, {},
     kFlat},
    {kHudStatusBarHealthCount, Piece::kCount, kAlways, {260, 433, 0, 0}, {10, 16}},
    {kHudStatusBarArmorCount, Piece::kCount, kAlways, {260, 453, 0, 0}, {10, 16}},
    {kHudStatusBarAmmoCount, Piece::kCount, kAlways, {380, 426, 0, 0}, {32, 48}},
    {kHudStatusBarAmmoIcon, Piece::kIcon, kIfIcons | kIf3dIcons, {380, 430, 40, 40}},
    {kHudStatusBarAmmoIcon, Piece::kIcon, kIfIcons | kIfFlatIcons, {380, 426, 48, 48}},
};

// Format 7: two vertical bars at the left edge.
constexpr StatusBarRow kFormat7[] = {
    {kHudStatusBarHealthBar, Piece::kBar, kIfGraphs, {30, 266, 8, 150}, {}, kCentredText},
    {kHudStatusBarArmorBar, Piece::kBar, kIfGraphs, {87, 266, 8, 150}, {}, kCentredText},
    {kHudStatusBarHealthCount, Piece::kCount, kAlways, {40, 418, 0, 0}, {10, 16}},
    {kHudStatusBarHealthIcon, Piece::kIcon, kIfIcons, {5, 438, 32, 32}, {}, kFlat | kPlayerIcon},
    {kHudStatusBarArmorIcon, Piece::kIcon, kIfIcons, {62, 438, 32, 32}, {}, kFlat},
    {kHudStatusBarArmorCount, Piece::kCount, kAlways, {97, 418, 0, 0}, {10, 16}},
};

// Format 8: health, armor and ammo side by side.
constexpr StatusBarRow kFormat8[] = {
    {kHudStatusBarHealthBar, Piece::kBar, kIfGraphs, {70, 433, 100, 35}, {}, kDoubleBar},
    {kHudStatusBarHealthCount, Piece::kCount, kIfGraphs, {226, 438, 0, 0}, {16, 24}},
    {kHudStatusBarHealthCount, Piece::kCount, kIfNoGraphs, {279, 438, 0, 0}, {16, 24}},
    {kHudStatusBarHealthIcon, Piece::kIcon, kIfGraphs | kIfIcons, {70, 433, 16, 16}, {},
     kFlat | kPlayerIcon},
    {kHudStatusBarHealthIcon, Piece::kIcon, kIfNoGraphs | kIfIcons, {208, 443, 16, 16}, {},
     kFlat | kPlayerIcon},
    {kHudStatusBarArmorIcon, Piece::kIcon, kIfGraphs | kIfIcons, {239, 433, 16, 16}, {}, kFlat},
    {kHudStatusBarArmorIcon, Piece::kIcon, kIfNoGraphs | kIfIcons, {283, 443, 16, 16}, {},
     kFlat},
    {kHudStatusBarAmmoIcon, Piece::kIcon, kIfGraphs | kIfIcons, {410, 433, 16, 16}, {}, kFlat},
    {kHudStatusBarAmmoIcon, Piece::kIcon, kIfNoGraphs | kIfIcons, {358, 443, 16, 16}, {},
     kFlat},
    {kHudStatusBarArmorBar, Piece::kBar, kIfGraphs, {239, 433, 100, 35}, {},
     kDoubleBar | kLeftText},
    {kHudStatusBarArmorCount, Piece::kCount, kIfGraphs, {395, 438, 0, 0}, {16, 24}},
    {kHudStatusBarArmorCount, Piece::kCount, kIfNoGraphs, {354, 438, 0, 0}, {16, 24}},
    {kHudStatusBarAmmoBar, Piece::kBar, kIfGraphs, {410, 433, 100, 35}, {},
     kDoubleBar | kLeftText},
    {kHudStatusBarAmmoCount, Piece::kCount, kIfGraphs, {566, 438, 0, 0}, {16, 24}},
    {kHudStatusBarAmmoCount, Piece::kCount, kIfNoGraphs, {430, 438, 0, 0}, {16, 24}},
    {kHudPreDecorate2, Piece::kLine, kIfGraphs, {70, 450, 100, 1}},
    {kHudPreDecorate3, Piece::kLine, kIfGraphs, {230, 433, 1, 34}},
    {kHudPreDecorate3, Piece::kLine, kIfNoGraphs, {280, 433, 1, 34}},
    {kHudPreDecorate4, Piece::kLine, kIfGraphs, {239, 450, 100, 1}},
    {kHudPreDecorate5, Piece::kLine, kIfGraphs, {400, 433, 1, 34}},
    {kHudPreDecorate5, Piece::kLine, kIfNoGraphs, {355, 433, 1, 34}},
    {kHudPreDecorate6, Piece::kLine, kIfGraphs, {410, 450, 100, 1}},
};

// clang-format on

// The switches that decide which status bar rows apply.
struct StatusBarSwitches {
    bool graphs;   // ch_graphs
    bool icons;    // cg_drawicons
    bool icons3d;  // cg_draw3dicons
};

bool RowApplies(unsigned when, const StatusBarSwitches& on) {
    if ((when & kIfGraphs) && !on.graphs) return false;
    if ((when & kIfNoGraphs) && on.graphs) return false;
    if ((when & kIfIcons) && !on.icons) return false;
    if ((when & kIf3dIcons) && !on.icons3d) return false;
    if ((when & kIfFlatIcons) && on.icons3d) return false;
    return true;
}

// Places the rows of a status bar layout that the switches allow.
template <size_t N>
void PlaceStatusBarRows(CHUD (&elements)[kHudElementCount], const StatusBarRow (&rows)[N],
                        const StatusBarSwitches& on, const ModelPaths& model) {
    for (const StatusBarRow& row : rows) {
        if (!RowApplies(row.when, on)) continue;
        CHUD& element = elements[row.element];
        const Rect& r = row.rect;
        switch (row.piece) {
            case Piece::kCount:
                SetCount(element, r[0], r[1], row.fontsize[0], row.fontsize[1]);
                break;
            case Piece::kBar:
                element.rect = r;
                SetColour(element, kNoColour);
                break;
            case Piece::kIcon:
                element.rect = r;
                break;
            case Piece::kLine:
                element.rect = r;
                SetBackground(element, kWhite);
                element.fill = true;
                break;
        }
        if (row.extra & kDoubleBar) element.doublebar = true;
        if (row.extra & kLeftText) element.textalign = kAlignLeft;
        if (row.extra & kCentredText) element.textalign = kAlignCenter;
        if (row.extra & kFlat) element.draw3d = false;
        if (row.extra & kPlayerIcon) element.image = model.playerIcon;
        if (row.extra & kHeadModel) {
            element.model = model.headModel;
            element.image = model.headSkin;
        }
    }
}

// One row of the weapon list choices of ch_weaponswitch.
struct WeaponListRow {
    int weaponSwitch;
    Rect rect;
    Rgba colour;
    std::array<int, 2> fontsize;
    int textalign;
    bool plainText;  // textstyle 0
    int time;        // 0 keeps the template's
    bool lineAbove;  // PreDecorate #7 as a white line over the list
    Rect line;
};

constexpr Rgba kGrey = {0.3f, 0.3f, 0.3f, 0.5f};
constexpr Rgba kBlue = {0.0f, 0.0f, 1.0f, 0.3f};

constexpr WeaponListRow kWeaponLists[] = {
    {2, {550, 120, 80, 16}, kGrey, {16, 16}, kAlignLeft, true, 1500, false, {}},
    {3, {550, 120, 80, 16}, kGrey, {16, 16}, kAlignLeft, true, 0, false, {}},
    {4, {10, 120, 80, 16}, kGrey, {16, 16}, kAlignLeft, true, 1500, false, {}},
    {5, {10, 120, 80, 16}, kGrey, {16, 16}, kAlignLeft, true, 0, false, {}},
    {6, {8, 52, 80, 16}, kBlue, {16, 16}, kAlignLeft, false, 0, true, {4, 48, 76, 1}},
    {7, {556, 52, 80, 16}, kBlue, {16, 16}, kAlignLeft, false, 0, true, {560, 48, 76, 1}},
    {8, {320, 380, 56, 13}, kBlue, {10, 10}, kAlignCenter, false, 0, false, {}},
};

// One box of the score column; x is 638 less this many score characters.
struct ScoreBoxRow {
    int element;
    int charsFromRight;
    bool upperRow;   // the flag-status and team-count row above the scores
    bool box;        // 3 characters wide, a character plus 8 high; else an anchor
    bool sizedText;  // takes the score font size
};

// clang-format off
constexpr ScoreBoxRow kScoreBoxes[] = {
    {kHudScoreLimit,    6, false, false, true},
    {kHudScoreNme,      3, false, true,  true},
    {kHudScoreOwn,      6, false, true,  true},
    {kHudFlagStatusNme, 3, true,  true,  false},
    {kHudFlagStatusOwn, 6, true,  true,  false},
    {kHudTeamCountNme,  3, true,  true,  true},
    {kHudTeamCountOwn,  6, true,  true,  true},
};
// clang-format on

// Places the score column with its score row at y0 and characters of the given size.
void PlaceScoreColumn(CHUD (&elements)[kHudElementCount], long long y0, ROZMIAR score,
                      bool setFontSize) {
    const long long width = score.width;
    const long long height = score.height;
    const long long y1 = y0 - height - 8;
    for (const ScoreBoxRow& row : kScoreBoxes) {
        CHUD& element = elements[row.element];
        const long long x = 638 - row.charsFromRight * width;
        const long long y = row.upperRow ? y1 : y0;
        if (row.box) {
            SetRect(element, x, y, 3 * width, height + 8);
        } else {
            SetRect(element, x, y, 0, 0);
        }
        if (setFontSize && row.sizedText) SetFontSize(element, width, height);
    }
}

// Colours of the score column boxes: own team, enemy team, backgrounds.
struct ScoreColourRow {
    int element;
    int colorMode;
    float backgroundAlpha;
    bool fill;
};

// clang-format off
constexpr ScoreColourRow kScoreColours[] = {
    {kHudScoreNme,      kColorEnemy,   0.5f, true},
    {kHudScoreOwn,      kColorOwnTeam, 0.5f, true},
    {kHudFlagStatusNme, kColorEnemy,   1.0f, false},
    {kHudFlagStatusOwn, kColorOwnTeam, 1.0f, false},
    {kHudTeamCountNme,  kColorEnemy,   0.5f, true},
    {kHudTeamCountOwn,  kColorOwnTeam, 0.5f, true},
};
// clang-format on

}  // namespace

int CKonwerter::OspNumber(OspVar var) const {
    return ReadInt(ospVars[var].value);
}

ROZMIAR CKonwerter::OspSize(OspVar var) const {
    return GetRozmiar(ospVars[var].value);
}

void CKonwerter::ToHUD() {
    HudLayout layout = StartHudLayout();
    PlaceUpperRightStack(layout);
    PlaceLagometer(layout);
    PlaceAttacker(layout);
    Place3dIcons();
    PlaceAmmoWarning();
    // The OSP HUD sizes and places elements from the player's settings; the
    // plain HUD puts the same elements at fixed places.
    if (OspNumber(kOspCgEnableOspHud) != 0) {
        PlaceWeaponList();
        PlaceVoteFontSize();
        PlaceStatusBar(layout);
        PlaceFragAndRankMessages();
        PlaceFollowMessage();
        PlaceItemPickup(layout);
        PlaceTargetNameAndHealth(layout);
        PlaceTeamOverlay(layout);
        PlaceTeamChat(layout);
        PlaceScoreBoxes(layout);
    } else {
        PlacePlainHud(layout);
    }
    ColourScoreBoxes();
    PlacePowerUps(layout);
    PlaceCentreMessages();
}

// Model paths, ch_file, the font of every element and the starting positions.
CKonwerter::HudLayout CKonwerter::StartHudLayout() {
    HudLayout layout;
    const auto [model, skin] = GetModel(ospVars[kOspModel].value);
    const std::string folder = "models/players/" + model;
    layout.model.headModel = folder + "/head.md3";
    layout.model.headSkin = folder + "/head_" + skin + ".skin";
    layout.model.playerIcon = folder + "/icon_" + skin + ".tga";

    cpmaVars[kCpmaChFile].value = targetName + "_hud";

    CHUD& base = hudElements[kHudTemplate];
    base.font = OspNumber(kOspCh3WaveFont) != 0 ? kFontThreeWave : kFontId;
    for (int i = kHudTemplate + 1; i < kHudElementCount; ++i) hudElements[i].font = base.font;

    layout.crosshairSize = OspNumber(kOspCgCrosshairSize);
    return layout;
}

// FPS, timer and speed down the right edge, below a top-right team overlay.
void CKonwerter::PlaceUpperRightStack(HudLayout& layout) {
    if (OspNumber(kOspCgDrawTeamOverlay) == 1) {
        const int format = OspNumber(kOspChStatusBarFormat);
        if (OspNumber(kOspCgEnableOspHud) != 0 && (format == 0 || format == 4)) {
            layout.stackY = 4LL * OspSize(kOspCfTeamOverlay).height + 4;
        } else {
            layout.stackY = 48;
        }
    }

    if (OspNumber(kOspCgDrawFps) != 0) {
        CHUD& fps = hudElements[kHudFps];
        SetRect(fps, 638, layout.stackY, 0, 0);
        fps.monospace = true;
        layout.stackY += 18;
    }
    if (OspNumber(kOspCgDrawTimer) != 0) {
        CHUD& timer = hudElements[kHudGameTime];
        SetRect(timer, 638, layout.stackY, 0, 0);
        timer.monospace = true;
        layout.stackY += 18;
    }
    CHUD& speed = hudElements[kHudPlayerSpeed];
    switch (OspNumber(kOspChDrawSpeed)) {
        case 1:
            SetRect(speed, 638, layout.stackY, 0, 0);
            speed.monospace = true;
            layout.stackY += 18;
            break;
        case 2:
            // Centred, 16 units plus half the crosshair above the screen centre.
            SetRect(speed, 320, 224 - layout.crosshairSize / 2, 0, 0);
            speed.monospace = true;
            SetFontSize(speed, 10, 10);
            speed.textalign = kAlignCenter;
            speed.textstyle = 0;
            SetColour(speed, {1.0f, 1.0f, 1.0f, 0.4f});
            break;
        default:
            break;
    }
}

// The lagometer with its background and the ping, fixed or in the stack.
void CKonwerter::PlaceLagometer(HudLayout& layout) {
    const int lagometer = OspNumber(kOspCgLagometer);
    const bool ping = OspNumber(kOspCgDrawPing) > 0;
    CHUD& pingText = hudElements[kHudNetGraphPing];
    CHUD& graph = hudElements[kHudNetGraph];
    CHUD& background = hudElements[kHudPreDecorate1];

    if (lagometer == 1) {
        if (ping) {
            SetRect(pingText, 640, 418, 0, 0);
            SetFontSize(pingText, 12, 12);
            pingText.monospace = true;
            layout.bottomY = 415;
            layout.pingShift = 14;
        }
        SetRect(graph, 592, 432, 48, 48);
        SetRect(background, 592, 432, 48, 48);
        background.image = "gfx/2d/lag.jpg";
        return;
    }
    if (ping) {
        SetRect(pingText, 640, layout.stackY, 0, 0);
        SetFontSize(pingText, 12, 12);
        pingText.monospace = true;
        layout.stackY += 14;
    }
    if (lagometer > 1) {
        SetRect(graph, 592, layout.stackY, 48, 48);
        SetRect(background, 592, layout.stackY, 48, 48);
        background.image = "gfx/2d/lag.jpg";
        layout.stackY += 48;
    }
}

// The last attacker's icon and name, at the foot of the upper-right stack.
void CKonwerter::PlaceAttacker(const HudLayout& layout) {
    if (OspNumber(kOspCgDrawAttacker) == 0) return;
    CHUD& icon = hudElements[kHudAttackerIcon];
    SetRect(icon, 576, layout.stackY, 64, 64);
    icon.time = 10000;
    CHUD& name = hudElements[kHudAttackerName];
    SetRect(name, 640, layout.stackY + 64, 0, 0);
    name.textalign = kAlignRight;
    name.time = 10000;
    name.monospace = true;
}

// Model angles of the icons that cg_draw3dicons turns into 3-D models.
void CKonwerter::Place3dIcons() {
    if (OspNumber(kOspCgDraw3dIcons) == 0) return;
    const struct {
        int element;
        std::array<int, 4> angles;
    } rows[] = {
        {kHudAttackerIcon, {0, 180, 0, 0}},
        {kHudStatusBarAmmoIcon, {0, 90, 0, 20}},
        {kHudStatusBarArmorIcon, {0, 0, 0, 180}},
        {kHudStatusBarHealthIcon, {0, 180, 0, 20}},
    };
    for (const auto& row : rows) {
        hudElements[row.element].draw3d = true;
        hudElements[row.element].angles = row.angles;
    }
}

void CKonwerter::PlaceAmmoWarning() {
    if (OspNumber(kOspCgDrawAmmoWarning) == 0) return;
    CHUD& warning = hudElements[kHudAmmoMessage];
    SetRect(warning, 320, 60, 0, 0);
    warning.textalign = kAlignCenter;
    warning.monospace = true;
}

// The weapon list that ch_weaponswitch places outside the status bar.
void CKonwerter::PlaceWeaponList() {
    const int weaponSwitch = OspNumber(kOspChWeaponSwitch);
    for (const WeaponListRow& row : kWeaponLists) {
        if (row.weaponSwitch != weaponSwitch) continue;
        CHUD& list = hudElements[kHudWeaponList];
        list.rect = row.rect;
        SetColour(list, row.colour);
        list.fontsize = row.fontsize;
        list.textalign = row.textalign;
        if (row.plainText) list.textstyle = 0;
        if (row.time != 0) list.time = row.time;
        list.monospace = true;
        if (row.lineAbove) {
            CHUD& line = hudElements[kHudPreDecorate7];
            line.rect = row.line;
            SetBackground(line, kWhite);
            line.fill = true;
        }
    }
}

void CKonwerter::PlaceVoteFontSize() {
    const ROZMIAR vote = OspSize(kOspCfVote);
    SetFontSize(hudElements[kHudVoteMessageArena], vote.width, vote.height);
    SetFontSize(hudElements[kHudVoteMessageWorld], vote.width, vote.height);
}

// The status bar layout that ch_statusbarformat selects.
void CKonwerter::PlaceStatusBar(HudLayout& layout) {
    const int format = OspNumber(kOspChStatusBarFormat);
    const ROZMIAR size = OspSize(kOspCfStatusBar);
    const StatusBarSwitches on{OspNumber(kOspChGraphs) != 0, OspNumber(kOspCgDrawIcons) != 0,
                               OspNumber(kOspCgDraw3dIcons) != 0};

    if (format < 0) return;
    if (format >= 1 && format <= 3) {
        PlaceStatusBarRow(size);
        layout.statusBarHeight = size.height;
    } else if (format == 5) {
        PlaceStatusBarRows(hudElements, kFormat5, on, layout.model);
    } else if (format == 6) {
        PlaceStatusBarRows(hudElements, kFormat6, on, layout.model);
    } else if (format == 7) {
        PlaceStatusBarRows(hudElements, kFormat7, on, layout.model);
    } else if (format == 8) {
        PlaceStatusBarRows(hudElements, kFormat8, on, layout.model);
    } else if (format >= 9 && format <= 12) {
        PlaceStatusBarRowAboveBottom(size, format);
        layout.statusBarHeight = size.height + 5LL;
    } else {
        PlaceStatusBarRows(hudElements, kLayoutD, on, layout.model);
    }

    // Weapon list inside the status bar.
    const int weaponSwitch = OspNumber(kOspChWeaponSwitch);
    if ((weaponSwitch == 1 || weaponSwitch == 9) && (format == 2 || format == 12)) {
        CHUD& list = hudElements[kHudWeaponList];
        SetRect(list, 0, 435, 50, 8);
        SetColour(list, {0.3f, 0.3f, 0.3f, 1.0f});
        SetFontSize(list, 8, 8);
        list.textalign = kAlignLeft;
        list.textstyle = 0;
        list.monospace = true;
    }
}

// Layout S (formats 1 to 3): one row of numbers along the bottom edge.
void CKonwerter::PlaceStatusBarRow(ROZMIAR size) {
    const long long w = size.width;
    const long long h = size.height;
    const long long y = 480 - h;
    SetCount(hudElements[kHudStatusBarAmmoCount], 320 - 3 * w, y, w, h);
    SetCount(hudElements[kHudStatusBarArmorCount], 324 + 4 * w + w / 2 + (3 * w) / 2, y, w, h);
    SetCount(hudElements[kHudStatusBarHealthCount], 324 + w / 2 + (3 * w) / 2, y, w, h);
    CHUD& ammoIcon = hudElements[kHudStatusBarAmmoIcon];
    SetRect(ammoIcon, 320 - 3 * w, y, w, h);
    ammoIcon.draw3d = false;
}

// Layouts N9 (formats 9, 10) and N11 (formats 11, 12): numbers 5 units above the bottom.
void CKonwerter::PlaceStatusBarRowAboveBottom(ROZMIAR size, int format) {
    const bool n11 = format >= 11;
    const long long y = 475LL - size.height;
    SetCount(hudElements[kHudStatusBarAmmoCount], n11 ? 240 : 100, y, size.width, size.height);
    SetCount(hudElements[kHudStatusBarArmorCount], 490, y, size.width, size.height);
    SetCount(hudElements[kHudStatusBarHealthCount], 358, y, size.width, size.height);

    if (OspNumber(kOspCgDrawIcons) == 0 || format == 11) return;
    const bool icons3d = OspNumber(kOspCgDraw3dIcons) != 0;
    static constexpr Rect kAmmoIcon[2][2] = {
        // flat, 3-D
        {{100, 444, 32, 32}, {102, 436, 40, 40}},  // N9
        {{111, 438, 32, 32}, {100, 438, 40, 40}},  // N11
    };
    hudElements[kHudStatusBarAmmoIcon].rect = kAmmoIcon[n11 ? 1 : 0][icons3d ? 1 : 0];
}

void CKonwerter::PlaceFragAndRankMessages() {
    const ROZMIAR frag = OspSize(kOspCfFragMsg);
    const long long m = std::max(frag.width, frag.height);
    const long long lineHeight = m + m / 2;
    CHUD& fragMessage = hudElements[kHudFragMessage];
    CHUD& rankMessage = hudElements[kHudRankMessage];
    SetRect(fragMessage, 320, 105, 0, 0);
    SetRect(rankMessage, 320, 105 + lineHeight, 0, 0);
    for (CHUD* message : {&fragMessage, &rankMessage}) {
        SetFontSize(*message, m, lineHeight);
        message->textalign = kAlignCenter;
        message->time = 3000;
        message->monospace = true;
    }
}

void CKonwerter::PlaceFollowMessage() {
    const ROZMIAR following = OspSize(kOspCfFollowing);
    CHUD& follow = hudElements[kHudFollowMessage];
    SetRect(follow, 320, 24, 0, 0);
    SetFontSize(follow, following.width, following.height);
    follow.textalign = kAlignCenter;
    follow.textstyle = 0;
    follow.monospace = true;
}

// The pickup text and icon just above the status bar; the status bar then
// counts as at least 48 high.
void CKonwerter::PlaceItemPickup(HudLayout& layout) {
    const ROZMIAR pickup = OspSize(kOspCfPickupString);
    const long long y = 474 - layout.statusBarHeight - pickup.height;
    CHUD& text = hudElements[kHudItemPickup];
    SetRect(text, pickup.width + 6LL, y, 0, 0);
    SetFontSize(text, pickup.width, pickup.height);
    text.textalign = kAlignLeft;
    text.time = 3000;
    text.monospace = true;
    CHUD& icon = hudElements[kHudItemPickupIcon];
    SetRect(icon, 6, y, pickup.width, pickup.height);
    icon.time = 3000;

    layout.statusBarHeight = std::max(layout.statusBarHeight, 48LL);
}

// The name and health of the player under the crosshair.
void CKonwerter::PlaceTargetNameAndHealth(const HudLayout& layout) {
    const ROZMIAR names = OspSize(kOspCfCrosshairNames);
    const ROZMIAR health = OspSize(kOspCfTeamCrosshairHealth);
    const bool showHealth = OspNumber(kOspChTeamCrosshairHealth) != 0;
    CHUD& name = hudElements[kHudTargetName];
    CHUD& status = hudElements[kHudTargetStatus];

    if (OspNumber(kOspChCrosshairNamesLeft) != 0) {
        const long long bottom = 480 - layout.statusBarHeight;
        SetRect(name, 0, bottom - names.height - health.height, 0, 0);
        name.textalign = kAlignLeft;
        if (showHealth) {
            SetRect(status, 0, bottom - health.height, 0, 0);
            status.textalign = kAlignLeft;
        }
    } else {
        SetRect(name, 320, 170, 0, 0);
        name.textalign = kAlignCenter;
        if (showHealth) {
            SetRect(status, 320, 170LL + names.height, 0, 0);
            status.textalign = kAlignCenter;
        }
    }
    SetFontSize(name, names.width, names.height);
    name.time = 1000;
    name.textstyle = 0;
    name.monospace = true;
    if (showHealth) {
        SetFontSize(status, health.width, health.height);
        status.time = 1000;
        status.textstyle = 0;
        status.monospace = true;
    }
}

// The team overlay where cg_drawteamoverlay puts it; four lines of height are
// reserved in the right-hand column or on the left.
void CKonwerter::PlaceTeamOverlay(HudLayout& layout) {
    const ROZMIAR size = OspSize(kOspCfTeamOverlay);
    switch (OspNumber(kOspCgDrawTeamOverlay)) {
        case 1:
            StackTeamOverlay(size, 0, 1);
            break;
        case 2:
            StackTeamOverlay(size, layout.statusBarHeight + layout.pingShift, 2);
            layout.bottomY -= 4LL * size.height;
            break;
        case 3:
            if (OspNumber(kOspChCrosshairNamesLeft) != 0) {
                StackTeamOverlay(size, layout.statusBarHeight + 24, 3);
            } else {
                StackTeamOverlay(size, layout.statusBarHeight, 3);
            }
            layout.leftOverlayHeight = 4LL * size.height;
            break;
        default:
            break;
    }
}

void CKonwerter::PlaceTeamChat(const HudLayout& layout) {
    StackTeamChat(OspSize(kOspCfTeamChat), 620, layout.statusBarHeight + layout.leftOverlayHeight,
                  OspNumber(kOspChInverseTeamChat) != 0);
}

// Scores, flag status and team counts at the foot of the right-hand column,
// which a tall status bar pushes up.
void CKonwerter::PlaceScoreBoxes(HudLayout& layout) {
    if (layout.statusBarHeight > 48) layout.bottomY -= layout.statusBarHeight - 48;
    const ROZMIAR score = OspSize(kOspCfScores);
    layout.bottomY -= score.height;
    const long long y0 = layout.bottomY - 8;
    layout.powerUpBaseY = y0 - score.height - 60;
    PlaceScoreColumn(hudElements, y0, score, true);
}

// Without the OSP HUD: every element at a fixed place with fixed sizes.
void CKonwerter::PlacePlainHud(HudLayout& layout) {
    cpmaVars[kCpmaChDrawWeaponSelect].value = "1";
    SetFontSize(hudElements[kHudVoteMessageArena], 10, 14);
    SetFontSize(hudElements[kHudVoteMessageWorld], 10, 14);
    layout.powerUpBaseY = layout.bottomY - 100;
    long long scoreRowY = layout.bottomY - 24;

    CHUD& name = hudElements[kHudTargetName];
    SetRect(name, 320, 170, 0, 0);
    name.textalign = kAlignCenter;
    SetColour(name, {1.0f, 1.0f, 1.0f, 0.5f});
    name.time = 1000;
    name.monospace = true;

    const ROZMIAR lines{6, 11};
    switch (OspNumber(kOspCgDrawTeamOverlay)) {
        case 1:
            StackTeamOverlay(lines, 0, 1);
            break;
        case 2:
            StackTeamOverlay(lines, layout.pingShift + 48, 2);
            scoreRowY = layout.bottomY - 68;
            break;
        case 3:
            StackTeamOverlay(lines, 48, 3);
            layout.leftOverlayHeight = 44;
            break;
        default:
            break;
    }
    StackTeamChat(lines, 620, layout.leftOverlayHeight + 48, false);

    CHUD& follow = hudElements[kHudFollowMessage];
    SetRect(follow, 320, 24, 0, 0);
    follow.textalign = kAlignCenter;
    follow.monospace = true;
    const struct {
        int element;
        int y;
    } bigMessages[] = {{kHudFragMessage, 105}, {kHudRankMessage, 131}};
    for (const auto& row : bigMessages) {
        CHUD& message = hudElements[row.element];
        SetRect(message, 320, row.y, 0, 0);
        SetFontSize(message, 16, 26);
        message.textalign = kAlignCenter;
        message.time = 3000;
        message.monospace = true;
    }
    CHUD& pickup = hudElements[kHudItemPickup];
    SetRect(pickup, 64, 400, 0, 0);
    pickup.textalign = kAlignLeft;
    pickup.time = 3000;
    pickup.monospace = true;
    CHUD& pickupIcon = hudElements[kHudItemPickupIcon];
    SetRect(pickupIcon, 6, 384, 48, 48);
    pickupIcon.time = 3000;

    // 48 by 24 boxes: the geometry of 16 x 16 score characters, without the font size.
    PlaceScoreColumn(hudElements, scoreRowY, ROZMIAR{16, 16}, false);

    const StatusBarSwitches on{true, OspNumber(kOspCgDrawIcons) != 0,
                               OspNumber(kOspCgDraw3dIcons) != 0};
    PlaceStatusBarRows(hudElements, kLayoutD, on, layout.model);
}

void CKonwerter::ColourScoreBoxes() {
    hudElements[kHudScoreLimit].monospace = true;
    for (const ScoreColourRow& row : kScoreColours) {
        CHUD& box = hudElements[row.element];
        box.colorMode = row.colorMode;
        SetBackground(box, {0.0f, 0.0f, 0.0f, row.backgroundAlpha});
        if (row.fill) box.fill = true;
        box.monospace = true;
    }
}

// Four power-up icons with their times up the right edge, above the scores.
void CKonwerter::PlacePowerUps(const HudLayout& layout) {
    const int icons[] = {kHudPowerUp1Icon, kHudPowerUp2Icon, kHudPowerUp3Icon, kHudPowerUp4Icon};
    const int times[] = {kHudPowerUp1Time, kHudPowerUp2Time, kHudPowerUp3Time, kHudPowerUp4Time};
    for (int i = 0; i < 4; ++i) {
        const long long y = layout.powerUpBaseY - 48LL * i;
        SetRect(hudElements[icons[i]], 592, y, 48, 48);
        CHUD& time = hudElements[times[i]];
        SetRect(time, 592, y, 0, 0);
        time.font = kFontIdBlock;
        SetFontSize(time, 32, 48);
        SetColour(time, {0.8f, 0.2f, 0.2f, 1.0f});
        time.textstyle = 0;
    }
}

// Spectator, vote, game type and warm-up texts, the same in every HUD.
void CKonwerter::PlaceCentreMessages() {
    CHUD& message = hudElements[kHudSpecMessage];
    SetRect(message, 320, 440, 0, 0);
    SetColour(message, {1.0f, 1.0f, 0.0f, 1.0f});
    message.textalign = kAlignCenter;
    message.monospace = true;

    for (int id : {kHudVoteMessageArena, kHudVoteMessageWorld}) {
        CHUD& vote = hudElements[id];
        SetRect(vote, 320, 74, 0, 0);
        vote.textalign = kAlignCenter;
        vote.textstyle = 0;
        vote.monospace = true;
    }

    const struct {
        int element;
        int y;
        Rgba colour;
    } headlines[] = {
        {kHudGameType, 10, {1.0f, 0.5f, 0.0f, 1.0f}},
        {kHudWarmupInfo, 30, {1.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const auto& row : headlines) {
        CHUD& text = hudElements[row.element];
        SetRect(text, 320, row.y, 0, 0);
        SetFontSize(text, 14, 14);
        SetColour(text, row.colour);
        text.textalign = kAlignCenter;
        text.monospace = true;
    }
}

void CKonwerter::DrawTeamOverlay(ROZMIAR size, int offset, int mode) {
    StackTeamOverlay(size, offset, mode);
}

void CKonwerter::DrawTeamChat(ROZMIAR size, int lineWidth, int offset, bool inverse) {
    StackTeamChat(size, lineWidth, offset, inverse);
}

// Team1 to Team8: down from the top (mode 1) or up from offset above the
// bottom edge (modes 2 and 3, Team1 lowest).
void CKonwerter::StackTeamOverlay(ROZMIAR size, long long offset, int mode) {
    if (mode < 1 || mode > 3) return;
    const int time = OspNumber(kOspCgTeamChatTime);
    for (int k = 0; k < 8; ++k) {
        CHUD& line = hudElements[kHudTeam1 + k];
        const long long y = mode == 1 ? static_cast<long long>(k) * size.height
                                      : 480 - offset - (k + 1LL) * size.height;
        SetRect(line, 0, y, 640, size.height);
        line.font = kFontId;
        line.fontsize = {size.width, size.height};
        line.colorMode = kColorOwnTeam;
        SetBackground(line, {0.0f, 0.0f, 0.0f, 0.3f});
        line.textalign = mode == 3 ? kAlignLeft : kAlignRight;
        line.textstyle = 0;
        line.time = time;
        line.monospace = true;
    }
}

// The first cg_teamchatheight of Chat1 to Chat8, rising from offset above the
// bottom edge; Chat1 is the lowest line unless inverse.
void CKonwerter::StackTeamChat(ROZMIAR size, long long lineWidth, long long offset, bool inverse) {
    const long long lines = std::min(OspNumber(kOspCgTeamChatHeight), 8);
    const int time = OspNumber(kOspCgTeamChatTime);
    for (long long k = 1; k <= lines; ++k) {
        CHUD& line = hudElements[kHudChat1 + k - 1];
        const long long slot = inverse ? lines - k + 1 : k;
        SetRect(line, 10, 480 - offset - slot * size.height, lineWidth, size.height);
        line.fontsize = {size.width, size.height};
        line.textalign = kAlignLeft;
        line.textstyle = 0;
        line.time = time;
        line.monospace = true;
    }
}
