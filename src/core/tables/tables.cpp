// The converter's fixed tables: OSP and CPMA variables with their defaults, HUD element names.
#include "tables/tables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

// OSP variables read from the source config, with the values OSP starts with.
// clang-format off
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
// clang-format on

// CPMA variables written into the destination config, in the order of its lines.
// clang-format off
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
// clang-format on

// Names of hudElements 1 to 71; 0 is the template "!DEFAULT".
// clang-format off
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
// clang-format on

namespace {

// Every row must stand at the index its name constant gives it.
template <size_t N>
constexpr bool RowsInIndexOrder(const VarDefault (&rows)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (rows[i].index != static_cast<int>(i)) return false;
    }
    return true;
}
static_assert(std::size(kOspDefaults) == kOspVarCount && RowsInIndexOrder(kOspDefaults),
              "ospVars rows out of order");
static_assert(std::size(kCpmaDefaults) == kCpmaVarCount && RowsInIndexOrder(kCpmaDefaults),
              "cpmaVars rows out of order");

}  // namespace

CHUD TemplateElement() {
    CHUD t;
    t.name = kHudNames[kHudTemplate];
    t.rect = {0, 0, 0, 0};
    t.font = kFontId;
    t.fontsize = {16, 16};
    t.colorMode = kColorExplicit;
    t.color = {1.0f, 1.0f, 1.0f, 1.0f};
    t.bgcolorMode = kColorExplicit;
    t.bgcolor = {0.0f, 0.0f, 0.0f, 0.0f};
    t.fadeMode = kColorExplicit;
    t.fade = {1.0f, 1.0f, 1.0f, 1.0f};
    t.textalign = kAlignRight;
    t.textstyle = 1;
    t.angles = {0, 0, 0, 0};
    t.time = 0;
    t.fill = t.monospace = t.doublebar = t.draw3d = false;
    t.model.clear();
    t.image.clear();
    return t;
}

namespace {

// The lookup of variable names: a perfect hash over the names of both tables,
// built when the program is compiled. Most lines of a config assign variables
// the converter does not know, so a name costs one hash and, where its slot is
// taken, one comparison of three words; names of both tables share one entry.

constexpr size_t Length(const char* text) {
    size_t n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

// The first `width` (4 or 8) bytes of a text as one number, the first byte
// lowest; for building the table.
constexpr uint64_t Word(const char* text, size_t width) {
    uint64_t word = 0;
    for (size_t i = 0; i < width; ++i) {
        word |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    }
    return word;
}

// The same number as Word gives, by one load; for the lookup.
template <size_t Width>
uint64_t LoadWord(const char* text) {
    std::conditional_t<Width == 8, uint64_t, uint32_t> word;
    std::memcpy(&word, text, Width);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    if constexpr (Width == 8) {
        word = __builtin_bswap64(word);
    } else {
        word = __builtin_bswap32(word);
    }
#endif
    return word;
}

// A name of 4 to 24 characters is compared as three words, which cover it:
// 8 bytes at the start, after the first 8 (or at the end) and at the end;
// a name shorter than 8 as two overlapping 4-byte words at the start and end.
struct WordPlaces {
    size_t width;
    size_t middle;
    size_t last;
};

constexpr WordPlaces PlacesFor(size_t length) {
    const size_t width = length >= 8 ? 8 : 4;
    const size_t last = length - width;
    return {width, last < width ? last : width, last};
}

// A name of either table, where it stands in each, and its words for the
// comparison. A source name equals it, letters A to Z in either case, when
// each word of the source name with the fold bits set equals its word.
struct NameEntry {
    size_t length = 0;
    VariableSlots slots;
    std::array<uint64_t, 3> words{};
    std::array<uint64_t, 3> folds{};  // 0x20 in each byte that is a letter
};

constexpr NameEntry MakeEntry(const char* name) {
    NameEntry entry;
    entry.length = Length(name);
    const WordPlaces places = PlacesFor(entry.length);
    const size_t offsets[3] = {0, places.middle, places.last};
    for (size_t w = 0; w < 3; ++w) {
        entry.words[w] = Word(name + offsets[w], places.width);
        for (size_t i = 0; i < places.width; ++i) {
            const char c = name[offsets[w] + i];
            if (c >= 'a' && c <= 'z') entry.folds[w] |= uint64_t{0x20} << (8 * i);
        }
    }
    return entry;
}

constexpr size_t kNameCount = kOspVarCount + kCpmaVarCount;  // at most; shared names once
constexpr int kSlotBits = 10;
constexpr size_t kSlotCount = size_t{1} << kSlotBits;

constexpr size_t LongestName() {
    size_t longest = 0;
    for (const VarDefault& row : kOspDefaults) longest = std::max(longest, Length(row.name));
    for (const VarDefault& row : kCpmaDefaults) longest = std::max(longest, Length(row.name));
    return longest;
}

constexpr size_t ShortestName() {
    size_t shortest = Length(kOspDefaults[0].name);
    for (const VarDefault& row : kOspDefaults) shortest = std::min(shortest, Length(row.name));
    for (const VarDefault& row : kCpmaDefaults) shortest = std::min(shortest, Length(row.name));
    return shortest;
}

constexpr size_t kShortestName = ShortestName();
constexpr size_t kLongestName = LongestName();
static_assert(kLongestName == kLongestVariableName, "kLongestVariableName is not the longest name");
constexpr bool InitialsCoverEveryName() {
    for (const VarDefault& row : kOspDefaults) {
        if (kVariableNameInitials.find(row.name[0]) == std::string_view::npos) return false;
    }
    for (const VarDefault& row : kCpmaDefaults) {
        if (kVariableNameInitials.find(row.name[0]) == std::string_view::npos) return false;
    }
    return true;
}
static_assert(InitialsCoverEveryName(),
              "a variable name starts with a letter not in kVariableNameInitials");
static_assert(kShortestName >= 4 && kLongestName <= 24,
              "a variable name is shorter than the hash reads or longer than three words");

// The slot of a name of at least four characters, in any letter case, from
// its length and its four bytes at the start, middle and end: bit 5 set in
// every byte folds A to Z to lower case.
constexpr size_t NameSlot(uint32_t head, uint32_t middle, uint32_t tail, size_t length,
                          uint64_t multiplier) {
    constexpr uint32_t kFold = 0x20202020u;
    const uint64_t key = ((uint64_t{head | kFold} << 32) | (tail | kFold)) ^
                         (uint64_t{middle | kFold} * 0x9E3779B97F4A7C15u) ^ length;
    return static_cast<size_t>((key * multiplier) >> (64 - kSlotBits));
}

// The middle four bytes the hash reads.
constexpr size_t MiddleOf(size_t length) {
    return length / 2 - 2;
}

constexpr size_t SlotOf(const char* name, uint64_t multiplier) {
    const size_t length = Length(name);
    return NameSlot(static_cast<uint32_t>(Word(name, 4)),
                    static_cast<uint32_t>(Word(name + MiddleOf(length), 4)),
                    static_cast<uint32_t>(Word(name + length - 4, 4)), length, multiplier);
}

constexpr bool SameName(const char* a, const char* b) {
    size_t i = 0;
    for (; a[i] != '\0' && a[i] == b[i]; ++i) {
    }
    return a[i] == b[i];
}

struct NameTable {
    uint64_t multiplier = 0;
    std::array<NameEntry, kNameCount> entries{};
    std::array<uint8_t, kSlotCount> slots{};  // 1 + the entry's index; 0 for none
};

constexpr NameTable BuildNameTable() {
    // The names of both tables, each once, with where it stands in each.
    std::array<const char*, kNameCount> names{};
    std::array<VariableSlots, kNameCount> places{};
    size_t count = 0;
    auto add = [&](const VarDefault& row, bool osp) {
        size_t i = 0;
        while (i < count && !SameName(names[i], row.name)) ++i;
        if (i == count) names[count++] = row.name;
        (osp ? places[i].osp : places[i].cpma) = row.index;
    };
    for (const VarDefault& row : kOspDefaults) add(row, true);
    for (const VarDefault& row : kCpmaDefaults) add(row, false);

    // Multipliers are tried until one gives every name a slot of its own.
    NameTable table;
    for (uint64_t attempt = 0; attempt < 200 && table.multiplier == 0; ++attempt) {
        const uint64_t multiplier = 0x9E3779B97F4A7C15u + attempt * 0xA3B195354A39B70Eu;  // odd
        std::array<bool, kSlotCount> taken{};
        bool distinct = true;
        for (size_t i = 0; i < count && distinct; ++i) {
            const size_t slot = SlotOf(names[i], multiplier);
            distinct = !taken[slot];
            taken[slot] = true;
        }
        if (distinct) table.multiplier = multiplier;
    }
    for (size_t i = 0; i < count && table.multiplier != 0; ++i) {
        table.entries[i] = MakeEntry(names[i]);
        table.entries[i].slots = places[i];
        table.slots[SlotOf(names[i], table.multiplier)] = static_cast<uint8_t>(i + 1);
    }
    return table;
}

constexpr NameTable kNames = BuildNameTable();
static_assert(kNames.multiplier != 0, "no multiplier gives every variable name a slot of its own");

// The sets of MayBeVariableName.
constexpr uint64_t kFold8 = 0x2020202020202020u;

constexpr std::array<uint64_t, 64> BuildPrefixSet(bool longNames) {
    std::array<uint64_t, 64> set{};
    auto add = [&](const char* name) {
        const size_t length = Length(name);
        if ((length >= 8) != longNames) return;
        const size_t bit =
            NamePrefixBit(longNames ? Word(name, 8) | kFold8 : Word(name, 4) | 0x20202020u);
        set[bit / 64] |= uint64_t{1} << (bit % 64);
    };
    for (const VarDefault& row : kOspDefaults) add(row.name);
    for (const VarDefault& row : kCpmaDefaults) add(row.name);
    return set;
}

}  // namespace

constexpr NamePrefixSets kNamePrefixes = {BuildPrefixSet(true), BuildPrefixSet(false)};

namespace {

// Whether a source name of `Width`-byte words differs from an entry's name.
template <size_t Width>
bool Differs(const char* text, const WordPlaces& places, const NameEntry& entry) {
    return (((LoadWord<Width>(text) | entry.folds[0]) ^ entry.words[0]) |
            ((LoadWord<Width>(text + places.middle) | entry.folds[1]) ^ entry.words[1]) |
            ((LoadWord<Width>(text + places.last) | entry.folds[2]) ^ entry.words[2])) != 0;
}

}  // namespace

VariableSlots FindVariable(std::string_view name) {
    const size_t length = name.size();
    if (length < kShortestName || length > kLongestName) return {};
    const char* text = name.data();
    const uint8_t found = kNames.slots[NameSlot(
        static_cast<uint32_t>(LoadWord<4>(text)),
        static_cast<uint32_t>(LoadWord<4>(text + MiddleOf(length))),
        static_cast<uint32_t>(LoadWord<4>(text + length - 4)), length, kNames.multiplier)];
    if (found == 0) return {};
    const NameEntry& entry = kNames.entries[found - 1];
    if (entry.length != length) return {};
    const WordPlaces places = PlacesFor(length);
    const bool differs =
        length >= 8 ? Differs<8>(text, places, entry) : Differs<4>(text, places, entry);
    return differs ? VariableSlots{} : entry.slots;
}
