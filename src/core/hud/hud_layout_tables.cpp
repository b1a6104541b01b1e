// The HUD layout pass's tables of rows and the loops that place them.
#include "hud/hud_layout_tables.h"

#include <array>
#include <cstddef>

namespace {

// What one row of a status bar layout table places.
enum class Piece { kCount, kBar, kIcon, kLine };

// When a row applies; every bit given must hold.
enum : unsigned {
    // Zero sets no test, so RowApplies returns true for such a row and reads no variable; a row
    // combining bits, such as kIfIcons | kIf3dIcons, needs every one of them to hold.
    kAlways = 0,
    kIfGraphs = 1u << 0,     // ch_graphs nonzero
    kIfNoGraphs = 1u << 1,   // ch_graphs zero
    kIfIcons = 1u << 2,      // cg_drawicons nonzero
    // kIf3dIcons and kIfFlatIcons test the same switch oppositely, so a table lists an element
    // twice under them and at most one of the pair is placed, as with layout D's ammo icon.
    kIf3dIcons = 1u << 3,    // cg_draw3dicons nonzero
    kIfFlatIcons = 1u << 4,  // cg_draw3dicons zero
};

// What a row sets besides its piece's fields.
enum : unsigned {
    // Extra bits are applied after the piece's own fields, so one row may combine several;
    // kLeftText and kCentredText both write textalign, and no row sets both.
    kDoubleBar = 1u << 0,
    kLeftText = 1u << 1,
    kCentredText = 1u << 2,
    kFlat = 1u << 3,        // draw3d cleared
    kPlayerIcon = 1u << 4,  // image = the player's icon picture
    kHeadModel = 1u << 5,   // model = head model, image = head skin
};

// Rows are applied in table order, so where two applicable rows name one element the later one
// wins; the tables here pair such rows under opposite conditions, such as kIfGraphs and
// kIfNoGraphs, so only one of each pair applies.
struct StatusBarRow {
    // Index into HudElements, one of the kHud constants.
    int element;
    Piece piece;
    unsigned when;
    Rect rect;                      // counts use x and y only
    // The digit width and height handed to SetCount; e.g. {32, 48} gives layout D's large numbers
    // and {10, 16} the small ones of formats 6 and 7.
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

// True where every switch the row tests holds; reads only those switches.
bool RowApplies(unsigned when, HudSettings& osp) {
    // Each test calls HudSettings::On only when its bit is set, thanks to short-circuiting, so a
    // switch no row tests is never marked as read.
    if ((when & kIfGraphs) && !osp.On(kOspChGraphs)) return false;
    if ((when & kIfNoGraphs) && osp.On(kOspChGraphs)) return false;
    if ((when & kIfIcons) && !osp.On(kOspCgDrawIcons)) return false;
    // Because an earlier failed test returns first, cg_draw3dicons is read for an icon row only
    // when cg_drawicons is on; e.g. in layout D with icons off, no row reads it.
    if ((when & kIf3dIcons) && !osp.On(kOspCgDraw3dIcons)) return false;
    if ((when & kIfFlatIcons) && osp.On(kOspCgDraw3dIcons)) return false;
    return true;
}

// N is deduced from the table's array type, so each constexpr table brings its own length; rows
// failing RowApplies leave their element's record as it was.
template <size_t N>
void PlaceRows(HudElements& elements, const StatusBarRow (&rows)[N], HudSettings& osp,
               const ModelPaths& model) {
    for (const StatusBarRow& row : rows) {
        if (!RowApplies(row.when, osp)) continue;
        CHUD& element = elements[row.element];
        const Rect& r = row.rect;
        switch (row.piece) {
            case Piece::kCount:
                // A count uses only the rect's x and y: SetCount zeroes width and height and sets
                // the IDBLOCK font, the digit size and textstyle 0.
                SetCount(element, r[0], r[1], row.fontsize[0], row.fontsize[1]);
                break;
            case Piece::kBar:
                // A bar takes the whole rect and an explicit colour of zero alpha from kNoColour.
                element.rect = r;
                SetColour(element, kNoColour);
                break;
            case Piece::kIcon: element.rect = r; break;
            // A line is a filled white background over its rect, so a rect 1 high or 1 wide draws
            // a rule, e.g. {65, 450, 200, 1} in format 5.
            case Piece::kLine:
                element.rect = r;
                SetBackground(element, kWhite);
                element.fill = true;
                break;
        }
        // These flags only set fields, except kFlat, which clears draw3d; a row without kDoubleBar
        // keeps whatever doublebar the record already had.
        if (row.extra & kDoubleBar) element.doublebar = true;
        if (row.extra & kLeftText) element.textalign = kAlignLeft;
        if (row.extra & kCentredText) element.textalign = kAlignCenter;
        if (row.extra & kFlat) element.draw3d = false;
        // kPlayerIcon and kHeadModel both write image; no row sets both, and kHeadModel's head
        // skin would win as it comes later.
        if (row.extra & kPlayerIcon) element.image = model.playerIcon;
        if (row.extra & kHeadModel) {
            element.model = model.headModel;
            element.image = model.headSkin;
        }
    }
}

// One row of the weapon list choices of ch_weaponswitch.
struct WeaponListRow {
    // The ch_weaponswitch value the row matches; each value appears once in kWeaponLists.
    int weaponSwitch;
    Rect rect;
    Rgba colour;
    std::array<int, 2> fontsize;
    int textalign;
    bool plainText;  // textstyle 0
    int time;        // 0 keeps the template's
    bool lineAbove;  // PreDecorate #7 as a white line over the list
    // The white line's rect, read only when lineAbove is set.
    Rect line;
};

// Half-transparent grey, used by the side lists of values 2 to 5.
constexpr Rgba kGrey = {0.3f, 0.3f, 0.3f, 0.5f};
// Blue at 0.3 alpha, used by values 6 to 8, the lists that keep the template's textstyle.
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

// One box of the score column; x is kRightColumnEdge less this many score characters.
struct ScoreBoxRow {
    int element;
    // Multiplied by the score character width; e.g. with width 16, 6 gives x = kRightColumnEdge -
    // 96 and 3 gives kRightColumnEdge - 48, so the own box, 48 wide, ends where the enemy box
    // begins.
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

// Colours of the score column boxes: own team, enemy team, backgrounds.
struct ScoreColourRow {
    int element;
    // Stored as the box's colour mode: enemy boxes take kColorEnemy, own boxes kColorOwnTeam.
    int colorMode;
    // Alpha of a black background; flag status boxes get 1.0 and no fill, the others 0.5 with
    // fill.
    float backgroundAlpha;
    // Only a true value sets fill; false leaves the record's fill as it was.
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

// The power-up rows, lowest first, each 48 above the one before.
struct PowerUpRow {
    // Element indexes of the icon and of its time, which share the same x and y.
    int icon;
    int time;
};

// Listed lowest first, so with baseY 400 the rows land at y 400, 352, 304 and 256.
constexpr PowerUpRow kPowerUps[] = {
    {kHudPowerUp1Icon, kHudPowerUp1Time},
    {kHudPowerUp2Icon, kHudPowerUp2Time},
    {kHudPowerUp3Icon, kHudPowerUp3Time},
    {kHudPowerUp4Icon, kHudPowerUp4Time},
};

}  // namespace

// Dispatches to PlaceRows with the chosen layout's table; a value outside the five listed places
// nothing.
void PlaceStatusBarLayout(HudElements& elements, StatusBarLayout layout, HudSettings& osp,
                          const ModelPaths& model) {
    switch (layout) {
        case StatusBarLayout::kD: PlaceRows(elements, kLayoutD, osp, model); break;
        case StatusBarLayout::kFormat5: PlaceRows(elements, kFormat5, osp, model); break;
        case StatusBarLayout::kFormat6: PlaceRows(elements, kFormat6, osp, model); break;
        case StatusBarLayout::kFormat7: PlaceRows(elements, kFormat7, osp, model); break;
        case StatusBarLayout::kFormat8: PlaceRows(elements, kFormat8, osp, model); break;
    }
}

// Every row is scanned rather than stopping at the first match; a value with no row touches
// neither the list nor PreDecorate #7.
void PlaceWeaponList(HudElements& elements, int weaponSwitch) {
    for (const WeaponListRow& row : kWeaponLists) {
        if (row.weaponSwitch != weaponSwitch) continue;
        CHUD& list = elements[kHudWeaponList];
        list.rect = row.rect;
        SetColour(list, row.colour);
        list.fontsize = row.fontsize;
        list.textalign = row.textalign;
        // Only plainText rows clear textstyle; the others keep the template's.
        if (row.plainText) list.textstyle = 0;
        if (row.time != 0) list.time = row.time;
        // monospace is set for every matched row.
        list.monospace = true;
        if (row.lineAbove) {
            CHUD& line = elements[kHudPreDecorate7];
            line.rect = row.line;
            SetBackground(line, kWhite);
            line.fill = true;
        }
    }
}

// Sizes are widened to long long before multiplying, so 3 * width and kRightColumnEdge - 6 * width
// cannot overflow even for a size near the int limit; SetRect then narrows them into the int
// fields.
void PlaceScoreColumn(HudElements& elements, long long y0, ROZMIAR score, bool setFontSize) {
    const long long width = score.width;
    const long long height = score.height;
    // The upper row's top, one box height (character plus 8) above y0; e.g. y0 440 with 16-high
    // score characters gives y1 = 416.
    const long long y1 = y0 - height - 8;
    for (const ScoreBoxRow& row : kScoreBoxes) {
        CHUD& element = elements[row.element];
        const long long x = kRightColumnEdge - row.charsFromRight * width;
        const long long y = row.upperRow ? y1 : y0;
        if (row.box) {
            // With 16 by 16 characters this box is 48 wide and 24 high.
            SetRect(element, x, y, 3 * width, height + 8);
        } else {
            // The score limit is a zero-sized anchor for its text at x, y0.
            SetRect(element, x, y, 0, 0);
        }
        // Flag status boxes never get a font size; the others get one only when setFontSize is
        // true.
        if (setFontSize && row.sizedText) SetFontSize(element, width, height);
    }
}

// Writes colour modes, backgrounds, fill and monospace but no rects or font sizes, so it shares no
// field with PlaceScoreColumn.
void ColourScoreBoxes(HudElements& elements) {
    // The score limit has no colour row but still gets monospace digits like the boxes.
    elements[kHudScoreLimit].monospace = true;
    for (const ScoreColourRow& row : kScoreColours) {
        CHUD& box = elements[row.element];
        box.colorMode = row.colorMode;
        // SetBackground marks the background explicit: black with the row's alpha.
        SetBackground(box, {0.0f, 0.0f, 0.0f, row.backgroundAlpha});
        if (row.fill) box.fill = true;
        box.monospace = true;
    }
}

void PlacePowerUps(HudElements& elements, long long baseY) {
    // 48 by 48 icons against the right edge; the times end where the icons begin.
    const long long x = kScreenWidth - 48;
    long long y = baseY;
    for (const PowerUpRow& row : kPowerUps) {
        SetRect(elements[row.icon], x, y, 48, 48);
        CHUD& time = elements[row.time];
        // A zero-sized rect at the icon's own x and y anchors the time's text.
        SetRect(time, x, y, 0, 0);
        time.font = kFontIdBlock;
        // 32 by 48 IDBLOCK digits in an explicit red of full alpha.
        SetFontSize(time, 32, 48);
        SetColour(time, {0.8f, 0.2f, 0.2f, 1.0f});
        time.textstyle = 0;
        // y falls by the icon height each row, so the rows stack upward with no gap.
        y -= 48;
    }
}
