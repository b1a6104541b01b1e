/*
 * Checks that Zamieniarka turns OSP settings in ospVars into the expected CPMA values in cpmaVars,
 * comparing each value as exact text. Every case starts from a new CKonwerter, writes the chosen
 * OSP values, runs the translation once and then reads CPMA entries by index. One test covers the
 * defaults alone, and a table covers numeric rules, case and spelling of colour names, and
 * malformed text. Two tests assign CPMA values directly to show which ones the translation keeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKonwerter.h"

namespace {

// One OSP value to write before translating: osp is an index into ospVars, and value is the raw
// text stored there.
struct Setting {
    int osp;
    const char* value;
};

// One CPMA value to check after translating: cpma is an index into cpmaVars, and value is the
// exact text expected, so "07" and "7" would differ.
struct Expected {
    int cpma;
    const char* value;
};

// A table case: title labels failures, settings are written in order, and only the listed CPMA
// values are checked.
struct Row {
    const char* title;
    std::vector<Setting> settings;
    std::vector<Expected> expected;
};

// Runs the translation for the OSP settings of a row on top of the defaults.
void Translate(CKonwerter& k, const std::vector<Setting>& settings) {
    // Values must be written before Zamieniarka runs, because it reads ospVars; if an index
    // appears twice, the last value wins.
    for (const Setting& s : settings) k.ospVars[s.osp].value = s.value;
    k.Zamieniarka();
}

TEST(ZamieniarkaTest, DefaultsGiveTheDefaultCpmaValues) {
    CKonwerter k;
    // With no settings, the values below are what the OSP defaults translate to.
    Translate(k, {});
    const Expected expected[] = {
        {kCpmaChDrawWeaponSelect, "0"}, {kCpmaCgDrawCrosshair, "4"}, {kCpmaMAccel, "0"},
        {kCpmaCgRailRingStep, "32"},    {kCpmaCgRailRingWidth, "5"}, {kCpmaCgRailCoreWidth, "6"},
        {kCpmaCgRailStyle, "5"},        {kCpmaColor, "47776"},       {kCpmaCgEnemyColors, "7"},
        {kCpmaChCrosshairColor, "y"},   {kCpmaCgSmokeSg, "1"},       {kCpmaCgSmokeRadiusRl, "4"},
        {kCpmaCgSmokeRadiusGl, "6"},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(k.cpmaVars[e.cpma].value, e.value) << k.cpmaVars[e.cpma].name;
    }
}

TEST(ZamieniarkaTest, EdgeCases) {
    // The rows expect numbers to be mapped by rule and unreadable text to pass through: crosshair
    // "3x" and "abc" stay as given, rail width 10 gives 3 and -16 gives -5, and an empty enemy
    // colour stays empty.
    const Row rows[] = {
        {"weapon switch 9", {{kOspChWeaponSwitch, "9"}}, {{kCpmaChDrawWeaponSelect, "1"}}},
        {"weapon switch 1", {{kOspChWeaponSwitch, "1"}}, {{kCpmaChDrawWeaponSelect, "1"}}},
        {"plain HUD",
         {{kOspChWeaponSwitch, "4"}, {kOspCgEnableOspHud, "0"}},
         {{kCpmaChDrawWeaponSelect, "1"}}},
        {"crosshair 12", {{kOspCgDrawCrosshair, "12"}}, {{kCpmaCgDrawCrosshair, "2"}}},
        {"crosshair 10", {{kOspCgDrawCrosshair, "10"}}, {{kCpmaCgDrawCrosshair, "0"}}},
        {"crosshair 17", {{kOspCgDrawCrosshair, "17"}}, {{kCpmaCgDrawCrosshair, "7"}}},
        {"crosshair 7", {{kOspCgDrawCrosshair, "7"}}, {{kCpmaCgDrawCrosshair, "1"}}},
        {"crosshair 07", {{kOspCgDrawCrosshair, "07"}}, {{kCpmaCgDrawCrosshair, "1"}}},
        {"crosshair 3x", {{kOspCgDrawCrosshair, "3x"}}, {{kCpmaCgDrawCrosshair, "3x"}}},
        {"crosshair -3", {{kOspCgDrawCrosshair, "-3"}}, {{kCpmaCgDrawCrosshair, "7"}}},
        {"crosshair -1", {{kOspCgDrawCrosshair, "-1"}}, {{kCpmaCgDrawCrosshair, "9"}}},
        {"crosshair -10", {{kOspCgDrawCrosshair, "-10"}}, {{kCpmaCgDrawCrosshair, "10"}}},
        {"crosshair abc", {{kOspCgDrawCrosshair, "abc"}}, {{kCpmaCgDrawCrosshair, "abc"}}},
        {"rail width 10", {{kOspRRailWidth, "10"}}, {{kCpmaCgRailRingWidth, "3"}}},
        {"rail width 3", {{kOspRRailWidth, "3"}}, {{kCpmaCgRailRingWidth, "1"}}},
        {"rail width 1", {{kOspRRailWidth, "1"}}, {{kCpmaCgRailRingWidth, "0"}}},
        {"rail width -16", {{kOspRRailWidth, "-16"}}, {{kCpmaCgRailRingWidth, "-5"}}},
        {"rail width 500", {{kOspRRailWidth, "500"}}, {{kCpmaCgRailRingWidth, "167"}}},
        {"texts copied",
         {{kOspClMouseAccel, "0.5"}, {kOspRRailSegmentLength, " 8"}, {kOspRRailCoreWidth, "x"}},
         {{kCpmaMAccel, "0.5"}, {kCpmaCgRailRingStep, " 8"}, {kCpmaCgRailCoreWidth, "x"}}},
        {"old rail 0", {{kOspCgOldRail, "0"}}, {{kCpmaCgRailStyle, "3"}}},
        {"old rail 2", {{kOspCgOldRail, "2"}}, {{kCpmaCgRailStyle, "5"}}},
        {"colours 17 0", {{kOspColor1, "17"}, {kOspColor2, "0"}}, {{kCpmaColor, "1d777"}}},
        {"colours 123456 and empty",
         {{kOspColor1, "123456"}, {kOspColor2, ""}},
         {{kCpmaColor, "12347"}}},
        {"enemy 12345", {{kOspCgEnemyColors, "12345"}}, {{kCpmaCgEnemyColors, "12346"}}},
        {"enemy 1234567", {{kOspCgEnemyColors, "1234567"}}, {{kCpmaCgEnemyColors, "12346"}}},
        {"enemy 0", {{kOspCgEnemyColors, "0"}}, {{kCpmaCgEnemyColors, "7"}}},
        {"enemy empty", {{kOspCgEnemyColors, ""}}, {{kCpmaCgEnemyColors, ""}}},
        {"crosshair colour White",
         {{kOspChCrosshairColor, "White"}},
         {{kCpmaChCrosshairColor, "y"}}},
        {"crosshair colour WHITE",
         {{kOspChCrosshairColor, "WHITE"}},
         {{kCpmaChCrosshairColor, "y"}}},
        {"crosshair colour Red", {{kOspChCrosshairColor, "Red"}}, {{kCpmaChCrosshairColor, "1"}}},
        {"crosshair colour 6", {{kOspChCrosshairColor, "6"}}, {{kCpmaChCrosshairColor, "5"}}},
        {"crosshair colour cyan", {{kOspChCrosshairColor, "cyan"}}, {{kCpmaChCrosshairColor, "5"}}},
        {"crosshair colour 7", {{kOspChCrosshairColor, "7"}}, {{kCpmaChCrosshairColor, "7"}}},
        {"crosshair colour Magenta",
         {{kOspChCrosshairColor, "Magenta"}},
         {{kCpmaChCrosshairColor, "Magenta"}}},
        {"crosshair colour white blank",
         {{kOspChCrosshairColor, "white "}},
         {{kCpmaChCrosshairColor, "white "}}},
        {"no trails",
         {{kOspCgNoProjectileTrail, "1"}},
         {{kCpmaCgSmokeSg, "0"}, {kCpmaCgSmokeRadiusRl, "0"}, {kCpmaCgSmokeRadiusGl, "0"}}},
        // Any value but 0 turns trails off, a negative one too.
        {"no trails -1",
         {{kOspCgNoProjectileTrail, "-1"}},
         {{kCpmaCgSmokeSg, "0"}, {kCpmaCgSmokeRadiusRl, "0"}, {kCpmaCgSmokeRadiusGl, "0"}}},
    };
    for (const Row& row : rows) {
        // A new converter for each row, so one row's settings never reach the next.
        CKonwerter k;
        Translate(k, row.settings);
        for (const Expected& e : row.expected) {
            EXPECT_EQ(k.cpmaVars[e.cpma].value, e.value)
                << row.title << ": " << k.cpmaVars[e.cpma].name;
        }
    }
}

TEST(ZamieniarkaTest, ColourPositionsBeyondTheValueAreNotWritten) {
    CKonwerter k;
    // The colour is written into the existing characters of the CPMA value: with a one-character
    // value only the first position is set, so the default "47776" yields "4" here.
    k.cpmaVars[kCpmaColor].value = "1";
    k.Zamieniarka();
    EXPECT_EQ(k.cpmaVars[kCpmaColor].value, "4");
}

TEST(ZamieniarkaTest, SmokeKeepsAssignedValuesWhenTrailsAreOn) {
    CKonwerter k;
    // Trails are on by default, so smoke values assigned directly survive the translation, while
    // the untouched grenade radius keeps its default 6.
    k.cpmaVars[kCpmaCgSmokeSg].value = "0";
    k.cpmaVars[kCpmaCgSmokeRadiusRl].value = "9";
    k.Zamieniarka();
    EXPECT_EQ(k.cpmaVars[kCpmaCgSmokeSg].value, "0");
    EXPECT_EQ(k.cpmaVars[kCpmaCgSmokeRadiusRl].value, "9");
    EXPECT_EQ(k.cpmaVars[kCpmaCgSmokeRadiusGl].value, "6");
}

}  // namespace
