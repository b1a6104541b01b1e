// The converter's fixed tables: their rows, the HUD template and the lookup of variable names.
// Defined in tables/tables.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "tables/klasy.h"

// Entries of ospVars. The order is binding: it is the order of the table the
// source config is stored in.
// clang-format off
enum OspVar : int {
    kOspCfCrosshairNames, kOspCfFollowing, kOspCfFragMsg, kOspCfPickupString,
    kOspCfScores, kOspCfStatusBar, kOspCfTeamChat, kOspCfTeamCrosshairHealth,
    kOspCfTeamOverlay, kOspCfVote, kOspCgAltLightning, kOspCgCrosshairSize,
    kOspCgDraw3dIcons, kOspCgDrawAmmoWarning, kOspCgDrawAttacker, kOspCgDrawCrosshair,
    kOspCgDrawFps, kOspCgDrawIcons, kOspCgDrawPing, kOspCgDrawTeamOverlay,
    kOspCgDrawTimer, kOspCgEnableOspHud, kOspCgEnemyColors, kOspCgLagometer,
    kOspCgNoProjectileTrail, kOspCgOldRail, kOspCgTeamChatHeight, kOspCgTeamChatTime,
    kOspCh3WaveFont, kOspChCrosshairNamesLeft, kOspChCrosshairColor, kOspChDrawSpeed,
    kOspChGraphs, kOspChInverseTeamChat, kOspChStatusBarFormat, kOspChTeamCrosshairHealth,
    kOspChWeaponSwitch, kOspClMouseAccel, kOspColor1, kOspColor2,
    kOspModel, kOspRRailSegmentLength, kOspRRailCoreWidth, kOspRRailWidth,
    kOspRate, kOspClTimeNudge, kOspClPacketDup, kOspSnaps,
    kOspVarCount
};
// clang-format on

// Entries of hudElements. The order is binding: it is the order of the blocks
// in the HUD file, and the template comes first.
// clang-format off
enum HudElement : int {
    kHudTemplate,
    kHudPreDecorate1, kHudPreDecorate2, kHudPreDecorate3, kHudPreDecorate4,
    kHudPreDecorate5, kHudPreDecorate6, kHudPreDecorate7,
    kHudAmmoMessage, kHudAttackerIcon, kHudAttackerName,
    kHudChat1, kHudChat2, kHudChat3, kHudChat4, kHudChat5, kHudChat6, kHudChat7, kHudChat8,
    kHudConsole, kHudFlagStatusNme, kHudFlagStatusOwn, kHudFollowMessage, kHudFps,
    kHudFragMessage, kHudGameTime, kHudGameType, kHudItemPickup, kHudItemPickupIcon,
    kHudNetGraph, kHudNetGraphPing, kHudPlayerSpeed,
    kHudPowerUp1Icon, kHudPowerUp2Icon, kHudPowerUp3Icon, kHudPowerUp4Icon,
    kHudPowerUp1Time, kHudPowerUp2Time, kHudPowerUp3Time, kHudPowerUp4Time,
    kHudRankMessage, kHudScoreLimit, kHudScoreNme, kHudScoreOwn, kHudSpecMessage,
    kHudStatusBarArmorBar, kHudStatusBarArmorCount, kHudStatusBarArmorIcon,
    kHudStatusBarAmmoBar, kHudStatusBarAmmoCount, kHudStatusBarAmmoIcon,
    kHudStatusBarHealthBar, kHudStatusBarHealthCount, kHudStatusBarHealthIcon,
    kHudTargetName, kHudTargetStatus, kHudTeamCountNme, kHudTeamCountOwn,
    kHudTeamIconNme, kHudTeamIconOwn,
    kHudTeam1, kHudTeam2, kHudTeam3, kHudTeam4, kHudTeam5, kHudTeam6, kHudTeam7, kHudTeam8,
    kHudVoteMessageArena, kHudVoteMessageWorld, kHudWarmupInfo, kHudWeaponList,
    kHudElementCount
};
// clang-format on

// Entries of cpmaVars. The order is binding: it is the order of the "seta"
// lines in the destination config.
// clang-format off
enum CpmaVar : int {
    kCpmaCgAltLightning, kCpmaCgAmmoWarning, kCpmaCgDrawCrosshair, kCpmaCgEnemyColors,
    kCpmaCgRailCoreWidth, kCpmaCgRailRingStep, kCpmaCgRailRingWidth, kCpmaCgRailStyle,
    kCpmaCgSmokeSg, kCpmaCgSmokeRadiusRl, kCpmaCgSmokeRadiusGl, kCpmaChCrosshairColor,
    kCpmaChDrawWeaponSelect, kCpmaChSelfOnTeamOverlay, kCpmaColor, kCpmaMAccel,
    kCpmaRate, kCpmaClTimeNudge, kCpmaCgNudge, kCpmaClPacketDup,
    kCpmaCgXerpClients, kCpmaCgOptimiseBw, kCpmaCgLagHax, kCpmaCgPredict,
    kCpmaSnaps, kCpmaChFile,
    kCpmaVarCount
};
// clang-format on

static_assert(kOspVarCount == 48, "ospVars has 48 entries");
static_assert(kHudElementCount == 72, "hudElements has the template and 71 elements");
// The element records of a HUD, the template first, as hudElements holds them.
using HudElements = CHUD[kHudElementCount];
static_assert(kCpmaVarCount == 26, "cpmaVars has 26 entries");

// One row of ospVars or cpmaVars: the entry it fills, its lower-case name and
// the value it starts with.
struct VarDefault {
    int index;
    const char* name;
    const char* value;
};

// The OSP variables read from the source config, with the values OSP starts
// with, in the binding order of ospVars.
extern const VarDefault kOspDefaults[kOspVarCount];
// The CPMA variables of the destination config's section, in the order of its
// lines, with the values they start with; the section's Fixed rows write these.
extern const VarDefault kCpmaDefaults[kCpmaVarCount];
// How a value of the CPMA section is made; the account says with it how
// each value of a conversion came about.
enum class SectionSource {
    kKept,        // the source's own assignment of the CPMA variable, or its default
    kFixed,       // its kCpmaDefaults value in every converted config, whatever the source assigned
    kHudName,     // names the HUD file of the conversion (set by the layout pass)
    kTranslated,  // from OSP settings, by the row's rule
};

// A translation rule: the CPMA value for the OSP settings and the value the
// CPMA variable has so far (some rules change only part of it).
using TranslationRule = std::string (*)(const CCommand* ospVars, const std::string& current);
// Whether a rule applies to these OSP settings; where it does not, the value
// is kept as it is.
using RuleApplies = bool (*)(const CCommand* ospVars);

// One "seta" line of the CPMA section: which variable, how its value is made
// and whether it is written at all.
struct SectionRow {
    int cpma;
    SectionSource how;
    TranslationRule rule;       // Translated: the rule
    RuleApplies applies;        // Translated: null when the rule always applies
    std::array<int, 2> inputs;  // Translated: the OSP variables it reads; -1 for none
    bool written;               // false: kept in cpmaVars but never written
};

// The CPMA section, one row for each entry of cpmaVars in its order. The
// translation, the config writer and the account all read it.
extern const SectionRow kSectionRows[kCpmaVarCount];

// The name of the template element, the first block of every HUD file.
inline constexpr const char* kTemplateName = "!DEFAULT";
// Names of hudElements; entry 0 is the template.
extern const char* const kHudNames[kHudElementCount];

// The template element every HUD element starts from.
CHUD TemplateElement();

// The first bytes of the table names, for ruling a name out before it is
// read to its end: a bit of `longNames` for the first 8 bytes of each name of
// 8 or more characters and a bit of `shortNames` for the first 4 of each
// shorter one, taken with bit 5 of every byte set, as the name lookup takes
// them (NamePrefixBit gives the bit). Built when the program is compiled.
struct NamePrefixSets {
    std::array<uint64_t, 64> longNames;
    std::array<uint64_t, 64> shortNames;
};
extern const NamePrefixSets kNamePrefixes;

constexpr size_t NamePrefixBit(uint64_t foldedBytes) {
    return static_cast<size_t>((foldedBytes * 0x9E3779B97F4A7C15u) >> 52);
}

// Whether a name that starts at `name` can be one of ospVars or cpmaVars,
// judged from its first 8 bytes, which must be readable whatever the length
// of the name: false settles that it is none of them, true that it must be
// looked up. Inline: the reader asks it of most lines.
inline bool MayBeVariableName(const char* name) {
    uint64_t word = 0;
    std::memcpy(&word, name, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    const uint64_t folded = word | 0x2020202020202020u;
    const size_t longBit = NamePrefixBit(folded);
    const size_t shortBit = NamePrefixBit(folded & 0xFFFFFFFFu);
    return ((kNamePrefixes.longNames[longBit / 64] >> (longBit % 64)) & 1) != 0 ||
           ((kNamePrefixes.shortNames[shortBit / 64] >> (shortBit % 64)) & 1) != 0;
}

// The letters every name of ospVars and cpmaVars starts with, in lower case:
// a word that starts with any other character is no name of either.
inline constexpr std::string_view kVariableNameInitials = "cmrs";

// The longest name of ospVars and cpmaVars: a longer name is in neither.
inline constexpr size_t kLongestVariableName = 22;
// Where a variable name stands in ospVars and cpmaVars. Letters A to Z of
// the name may be in either case; the tables' names are lower case.
VariableSlots FindVariable(std::string_view name);
