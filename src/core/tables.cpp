// The converter's three fixed tables: OSP and CPMA variables with their defaults, HUD element names.
#include "tables.h"

#include <iterator>
#include <unordered_map>

// OSP variables read from the source config, with the values OSP starts with.
constexpr VarDefault kOspDefaults[kOspVarCount] = {
    {kOspCfCrosshairNames, "cf_crosshairnames", "12x12"},
    {kOspCfFollowing, "cf_following", "24x24"},
    {kOspCfFragMsg, "cf_fragmsg", "16x16"},
    {kOspCfPickupString, "cf_pickupstring", "10x14"},
    {kOspCfScores, "cf_scores", "16x16"},
    {kOspCfStatusBar, "cf_statusbar", "32x32"},
    {kOspCfTeamChat, "cf_teamchat", "8x12"},
    {kOspCfTeamCrosshairHealth, "cf_teamcrosshairhealth", "12x12"},
    {kOspCfTeamOverlay, "cf_teamoverlay", "6x11"},
    {kOspCfVote, "cf_vote", "10x14"},
    {kOspCgAltLightning, "cg_altlightning", "0"},
    {kOspCgCrosshairSize, "cg_crosshairsize", "24"},
    {kOspCgDraw3dIcons, "cg_draw3dicons", "1"},
    {kOspCgDrawAmmoWarning, "cg_drawammowarning", "1"},
    {kOspCgDrawAttacker, "cg_drawattacker", "1"},
    {kOspCgDrawCrosshair, "cg_drawcrosshair", "4"},
    {kOspCgDrawFps, "cg_drawfps", "0"},
    {kOspCgDrawIcons, "cg_drawicons", "1"},
    {kOspCgDrawPing, "cg_drawping", "0"},
    {kOspCgDrawTeamOverlay, "cg_drawteamoverlay", "0"},
    {kOspCgDrawTimer, "cg_drawtimer", "0"},
    {kOspCgEnableOspHud, "cg_enableosphud", "1"},
    {kOspCgEnemyColors, "cg_enemycolors", "0"},
    {kOspCgLagometer, "cg_lagometer", "1"},
    {kOspCgNoProjectileTrail, "cg_noprojectiletrail", "0"},
    {kOspCgOldRail, "cg_oldrail", "1"},
    {kOspCgTeamChatHeight, "cg_teamchatheight", "0"},
    {kOspCgTeamChatTime, "cg_teamchattime", "3000"},
    {kOspCh3WaveFont, "ch_3wavefont", "0"},
    {kOspChCrosshairNamesLeft, "ch_crosshairnamesleft", "0"},
    {kOspChCrosshairColor, "ch_crosshaircolor", "white"},
    {kOspChDrawSpeed, "ch_drawspeed", "0"},
    {kOspChGraphs, "ch_graphs", "1"},
    {kOspChInverseTeamChat, "ch_inverseteamchat", "1"},
    {kOspChStatusBarFormat, "ch_statusbarformat", "10"},
    {kOspChTeamCrosshairHealth, "ch_teamcrosshairhealth", "1"},
    {kOspChWeaponSwitch, "ch_weaponswitch", "4"},
    {kOspClMouseAccel, "cl_mouseaccel", "0"},
    {kOspColor1, "color1", "4"},
    {kOspColor2, "color2", "5"},
    {kOspModel, "model", "sarge/default"},
    {kOspRRailSegmentLength, "r_railsegmentlength", "32"},
    {kOspRRailCoreWidth, "r_railcorewidth", "6"},
    {kOspRRailWidth, "r_railwidth", "16"},
    {kOspRate, "rate", "25000"},
    {kOspClTimeNudge, "cl_timenudge", "0"},
    {kOspClPacketDup, "cl_packetdup", "0"},
    {kOspSnaps, "snaps", "30"},
};

// CPMA variables written into the destination config, in the order of its lines.
constexpr VarDefault kCpmaDefaults[kCpmaVarCount] = {
    {kCpmaCgAltLightning, "cg_altlightning", "0"},
    {kCpmaCgAmmoWarning, "cg_ammowarning", "0"},
    {kCpmaCgDrawCrosshair, "cg_drawcrosshair", "11"},
    {kCpmaCgEnemyColors, "cg_enemycolors", "iiiii"},
    {kCpmaCgRailCoreWidth, "cg_railcorewidth", "2"},
    {kCpmaCgRailRingStep, "cg_railringstep", "32"},
    {kCpmaCgRailRingWidth, "cg_railringwidth", "8"},
    {kCpmaCgRailStyle, "cg_railstyle", "5"},
    {kCpmaCgSmokeSg, "cg_smoke_sg", "1"},
    {kCpmaCgSmokeRadiusRl, "cg_smokeradius_rl", "4"},
    {kCpmaCgSmokeRadiusGl, "cg_smokeradius_gl", "6"},
    {kCpmaChCrosshairColor, "ch_crosshaircolor", "y"},
    {kCpmaChDrawWeaponSelect, "ch_drawweaponselect", "0"},
    {kCpmaChSelfOnTeamOverlay, "ch_selfonteamoverlay", "0"},
    {kCpmaColor, "color", "77777"},
    {kCpmaMAccel, "m_accel", "0"},
    {kCpmaRate, "rate", "25000"},
    {kCpmaClTimeNudge, "cl_timenudge", "0"},
    {kCpmaCgNudge, "cg_nudge", "0"},
    {kCpmaClPacketDup, "cl_packetdup", "0"},
    {kCpmaCgXerpClients, "cg_xerpclients", "1"},
    {kCpmaCgOptimiseBw, "cg_optimisebw", "1"},
    {kCpmaCgLagHax, "cg_laghax", "-1"},
    {kCpmaCgPredict, "cg_predict", "1"},
    {kCpmaSnaps, "snaps", "30"},
    {kCpmaChFile, "ch_file", "hud"},
};

// Each row pairs a CPMA variable's index with a value, and each value here equals that variable's
// default in kCpmaDefaults, so a change to one table's value leaves the two differing unless both
// are changed. Rows are not in index order, and no check below covers this table.
constexpr FixedValue kFixedValues[kFixedValueCount] = {
    {kCpmaChSelfOnTeamOverlay, "0"}, {kCpmaCgAltLightning, "0"}, {kCpmaRate, "25000"},
    {kCpmaSnaps, "30"},              {kCpmaClTimeNudge, "0"},    {kCpmaClPacketDup, "0"},
    {kCpmaCgNudge, "0"},             {kCpmaCgXerpClients, "1"},  {kCpmaCgOptimiseBw, "1"},
    {kCpmaCgLagHax, "-1"},           {kCpmaCgPredict, "1"},
};

// Names of hudElements 1 to 71; 0 is the template "!DEFAULT".
constexpr const char* kHudNames[kHudElementCount] = {
    kTemplateName,
    "PreDecorate", "PreDecorate", "PreDecorate", "PreDecorate",
    "PreDecorate", "PreDecorate", "PreDecorate",
    "AmmoMessage", "AttackerIcon", "AttackerName",
    "Chat1", "Chat2", "Chat3", "Chat4", "Chat5", "Chat6", "Chat7", "Chat8",
    "Console", "FlagStatus_NME", "FlagStatus_OWN", "FollowMessage", "FPS",
    "FragMessage", "GameTime", "GameType", "ItemPickup", "ItemPickupIcon",
    "NetGraph", "NetGraphPing", "PlayerSpeed",
    "PowerUp1_Icon", "PowerUp2_Icon", "PowerUp3_Icon", "PowerUp4_Icon",
    "PowerUp1_Time", "PowerUp2_Time", "PowerUp3_Time", "PowerUp4_Time",
    "RankMessage", "Score_Limit", "Score_NME", "Score_OWN", "SpecMessage",
    "StatusBar_ArmorBar", "StatusBar_ArmorCount", "StatusBar_ArmorIcon",
    "StatusBar_AmmoBar", "StatusBar_AmmoCount", "StatusBar_AmmoIcon",
    "StatusBar_HealthBar", "StatusBar_HealthCount", "StatusBar_HealthIcon",
    "TargetName", "TargetStatus", "TeamCount_NME", "TeamCount_OWN",
    "TeamIcon_NME", "TeamIcon_OWN",
    "Team1", "Team2", "Team3", "Team4", "Team5", "Team6", "Team7", "Team8",
    "VoteMessageArena", "VoteMessageWorld", "WarmupInfo", "WeaponList",
};

namespace {

// Every row must stand at the index its name constant gives it.
template <size_t N>
constexpr bool RowsInIndexOrder(const VarDefault (&rows)[N]) {
    // For example, kOspDefaults[2] is cf_fragmsg, so kOspCfFragMsg must equal 2 for this loop to
    // pass.
    for (size_t i = 0; i < N; ++i) {
        // The cast is needed because index is compared against the unsigned position; one
        // misplaced row makes the whole table fail.
        if (rows[i].index != static_cast<int>(i)) return false;
    }
    return true;
}
// The size half holds by the array's declared bound; with too few initializers, the trailing rows
// are zero-filled with index 0, which the order check rejects at its second row. A failure stops
// compilation, so indexing a table by a name constant always reaches that constant's row.
static_assert(std::size(kOspDefaults) == kOspVarCount && RowsInIndexOrder(kOspDefaults),
              "ospVars rows out of order");
// The CPMA rows also set the order of the destination config's lines, so moving a row means
// renumbering the constants to keep this assertion true.
static_assert(std::size(kCpmaDefaults) == kCpmaVarCount && RowsInIndexOrder(kCpmaDefaults),
              "cpmaVars rows out of order");

}  // namespace

// Sets each field of the template element explicitly rather than relying on CHUD's own initial
// values, so every field shown here has a known value.
CHUD TemplateElement() {
    CHUD t;
    t.name = kHudNames[kHudTemplate];
    t.rect = {0, 0, 0, 0};
    t.font = kFontId;
    t.fontsize = {16, 16};
    t.colorMode = kColorExplicit;
    // Text colour is opaque white: all four components are 1.
    t.color = {1.0f, 1.0f, 1.0f, 1.0f};
    t.bgcolorMode = kColorExplicit;
    // The background is black with alpha 0, fully transparent.
    t.bgcolor = {0.0f, 0.0f, 0.0f, 0.0f};
    t.fadeMode = kColorExplicit;
    // Fade uses the same explicit mode, with all four components at 1.
    t.fade = {1.0f, 1.0f, 1.0f, 1.0f};
    t.textalign = kAlignRight;
    t.textstyle = 1;
    t.angles = {0, 0, 0, 0};
    t.time = 0;
    // The chained assignment clears all four flags in one statement.
    t.fill = t.monospace = t.doublebar = t.draw3d = false;
    t.model.clear();
    t.image.clear();
    return t;
}

// Several names occur in both tables (rate, snaps, cg_altlightning, cl_timenudge and others), so
// the result carries both slots. "rate" gives osp = kOspRate and cpma = kCpmaRate; "m_accel" sets
// only cpma; an unknown name returns a default-constructed VariableSlots. Keys are the tables'
// lower-case names, so the caller must lower-case first: "Rate" is not found.
VariableSlots FindVariable(std::string_view lowerCaseName) {
    // The map is built once, on the first call, and C++ makes that initialization thread-safe. Its
    // string_view keys view the tables' string literals, which last for the whole program.
    static const std::unordered_map<std::string_view, VariableSlots> lookup = [] {
        std::unordered_map<std::string_view, VariableSlots> map;
        // operator[] creates an empty slot pair for a new name; a name shared with the CPMA table
        // then gets its second slot filled in the next loop, on the same entry.
        for (const VarDefault& row : kOspDefaults) map[row.name].osp = row.index;
        for (const VarDefault& row : kCpmaDefaults) map[row.name].cpma = row.index;
        return map;
    }();
    const auto found = lookup.find(lowerCaseName);
    // On a miss, neither slot is set, so callers can tell the name belongs to neither table.
    return found == lookup.end() ? VariableSlots{} : found->second;
}

