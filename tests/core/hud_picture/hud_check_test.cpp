/*
 * Tests the check that finds HUD elements drawn over one another. Place puts test elements on a
 * converter with sample texts. DrawHud lays out the boxes each element draws in one situation, and
 * FindOverlaps pairs the boxes that collide. CheckHud reports the pairs for one-on-one games and
 * then for team games. MarkedElements and OverlapSentence turn those pairs into highlighted
 * elements and a sentence for the user, and Parsuj keeps the pairs of the HUD it wrote in
 * result.hudOverlaps. Names and Describe render pairs as element names, so expected and found
 * lists compare as strings in order.
 */
#include "hud_picture/hud_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "CKonwerter.h"
#include "hud_pieces.h"
#include "test_util.h"

namespace {

using testing_util::HudPiece;
using testing_util::Place;
using testing_util::ReadFile;
using testing_util::TempDir;

// An overlap as the test expects it: the situation and the two elements.
struct Pair {
    // The situation in which the two elements collide. first and second index hudElements, in the
    // order CheckHud reports them.
    HudSituation situation;
    int first;
    int second;
};

// Short names keep the table rows below readable.
constexpr HudSituation kOne = HudSituation::kOneOnOne;
constexpr HudSituation kTeam = HudSituation::kTeam;

// The check sees texts drawn with a shadow, which must not count.
constexpr testing_util::PieceLook kShadowed = testing_util::PieceLook::kShadowed;

// Lists overlaps one per line for failure messages, or "none" when the list is empty.
std::string Describe(const std::vector<HudOverlap>& overlaps, const CKonwerter& converter) {
    std::string text;
    for (const HudOverlap& overlap : overlaps) {
        text += std::string(SituationName(overlap.situation)) + ": " +
                converter.hudElements[overlap.first].name + " and " +
                converter.hudElements[overlap.second].name + "\n";
    }
    return text.empty() ? "none" : text;
}

// Turns each pair into "situation: name and name". Comparing these strings shows which pair went
// wrong by name rather than by index.
std::vector<std::string> Names(const std::vector<Pair>& pairs, const CKonwerter& converter) {
    std::vector<std::string> names;
    for (const Pair& pair : pairs) {
        names.push_back(std::string(SituationName(pair.situation)) + ": " +
                        converter.hudElements[pair.first].name + " and " +
                        converter.hudElements[pair.second].name);
    }
    return names;
}

// Drops the boxes of each overlap, so comparisons cover only situation and elements.
std::vector<std::string> Names(const std::vector<HudOverlap>& overlaps,
                               const CKonwerter& converter) {
    std::vector<Pair> pairs;
    for (const HudOverlap& overlap : overlaps) {
        pairs.push_back({overlap.situation, overlap.first, overlap.second});
    }
    return Names(pairs, converter);
}

// Sample texts: FPS "125", PlayerSpeed "320", GameTime "12:34", Score_OWN
// "12", Score_NME "8", ItemPickup "Mega Health", TargetStatus "100 50".
TEST(HudCheckTest, OverlapsOfSmallHuds) {
    // Each row places pieces and lists the expected pairs. Text boxes are cells, so "125" at
    // (100,100) in 16-unit cells spans x 100 to 148 and y 100 to 116. A vertical overlap counts
    // only past a quarter of the shorter line: GameTime at y 112 overlaps by 4, which is exactly
    // 16/4, and is ignored, while y 111 overlaps by 5 and counts. With a 6-high FPS line, GameTime
    // at 104 overlaps by 2. That is more than 6/4 and counts, though far below 32/4. A two-unit
    // overlap across is also ignored.
    const struct {
        const char* why;
        std::vector<HudPiece> pieces;
        std::vector<Pair> expected;
    } rows[] = {
        {"two texts overlapping",
         {{kHudFps, {100, 100, 0, 0}, {16, 16}, kAlignLeft},
          {kHudGameTime, {120, 108, 0, 0}, {16, 16}, kAlignLeft}},
         {{kOne, kHudFps, kHudGameTime}, {kTeam, kHudFps, kHudGameTime}}},
        {"one text under the other, touching",
         {{kHudFps, {100, 100, 0, 0}, {16, 16}, kAlignLeft},
          {kHudGameTime, {100, 116, 0, 0}, {16, 16}, kAlignLeft}},
         {}},
        {"side by side, touching",
         {{kHudFps, {100, 100, 0, 0}, {16, 16}, kAlignLeft},
          {kHudGameTime, {148, 100, 0, 0}, {16, 16}, kAlignLeft}},
         {}},
        {"cells running into each other by a quarter of a line down",
         {{kHudFps, {100, 100, 0, 0}, {16, 16}, kAlignLeft},
          {kHudGameTime, {100, 112, 0, 0}, {16, 16}, kAlignLeft}},
         {}},
        {"cells running into each other by more than a quarter of a line down",
         {{kHudFps, {100, 100, 0, 0}, {16, 16}, kAlignLeft},
          {kHudGameTime, {100, 111, 0, 0}, {16, 16}, kAlignLeft}},
         {{kOne, kHudFps, kHudGameTime}, {kTeam, kHudFps, kHudGameTime}}},
        {"cells running into each other by two units across",
         {{kHudFps, {100, 100, 0, 0}, {16, 16}, kAlignLeft},
          {kHudGameTime, {146, 100, 0, 0}, {16, 16}, kAlignLeft}},
         {}},
        {"the share of the shorter line counts",
         {{kHudFps, {100, 100, 0, 0}, {4, 6}, kAlignLeft},
          {kHudGameTime, {100, 104, 0, 0}, {16, 32}, kAlignLeft}},
         {{kOne, kHudFps, kHudGameTime}, {kTeam, kHudFps, kHudGameTime}}},
        {"a text and its own fill",
         {{kHudScoreOwn, {100, 100, 48, 24}, {16, 16}, kAlignRight, 0, 1, true}},
         {}},
        {"a text on another element's fill, away from its text",
         {{kHudScoreOwn, {100, 100, 48, 24}, {16, 16}, kAlignRight, 0, 1, true},
          {kHudFps, {101, 101, 0, 0}, {4, 6}, kAlignLeft}},
         {}},
        {"a decoration under a text",
         {{kHudPreDecorate1, {90, 90, 200, 60}, {16, 16}, kAlignLeft, 0, 1, true},
          {kHudFps, {100, 100, 0, 0}, {16, 16}, kAlignLeft}},
         {}},
        {"right-aligned and centred anchors apart, their texts overlap",
         {{kHudFps, {200, 100, 0, 0}, {16, 16}, kAlignRight},
          {kHudPlayerSpeed, {220, 104, 0, 0}, {16, 16}, kAlignCenter}},
         {{kOne, kHudFps, kHudPlayerSpeed}, {kTeam, kHudFps, kHudPlayerSpeed}}},
        {"left-aligned and centred anchors, their texts only touch",
         {{kHudFps, {200, 100, 0, 0}, {16, 16}, kAlignLeft},
          {kHudPlayerSpeed, {272, 104, 0, 0}, {16, 16}, kAlignCenter}},
         {}},
        {"rects overlapping, their aligned texts apart",
         {{kHudScoreOwn, {100, 100, 100, 16}, {16, 16}, kAlignLeft},
          {kHudScoreNme, {150, 100, 100, 16}, {16, 16}, kAlignRight}},
         {}},
        {"a team-only element, in the team game only",
         {{kHudFps, {100, 100, 0, 0}, {16, 16}, kAlignLeft},
          {kHudTargetStatus, {100, 104, 0, 0}, {12, 12}, kAlignLeft}},
         {{kTeam, kHudFps, kHudTargetStatus}}},
        {"an element with alpha 0",
         {{kHudFps, {100, 100, 0, 0}, {16, 16}, kAlignLeft, 0, 0},
          {kHudGameTime, {100, 104, 0, 0}, {16, 16}, kAlignLeft}},
         {}},
        {"an element with alpha 0 and a fill",
         {{kHudScoreOwn, {100, 100, 48, 24}, {16, 16}, kAlignLeft, 0, 0, true},
          {kHudGameTime, {100, 104, 0, 0}, {16, 16}, kAlignLeft}},
         {}},
        {"overlapping only beyond the right edge of the screen",
         {{kHudFps, {600, 100, 0, 0}, {16, 16}, kAlignLeft},
          {kHudPlayerSpeed, {639, 100, 0, 0}, {16, 16}, kAlignLeft}},
         {}},
        {"overlapping only beyond the left edge of the screen",
         {{kHudFps, {1, 100, 0, 0}, {16, 16}, kAlignRight},
          {kHudPlayerSpeed, {2, 100, 0, 0}, {16, 16}, kAlignRight}},
         {}},
        {"the team chat's lines stacked a line apart",
         {{kHudChat1, {10, 420, 620, 12}, {8, 12}, kAlignLeft},
          {kHudChat2, {10, 408, 620, 12}, {8, 12}, kAlignLeft},
          {kHudChat3, {10, 396, 620, 12}, {8, 12}, kAlignLeft}},
         {}},
        {"team chat lines through the item pickup",
         {{kHudChat1, {10, 420, 620, 12}, {8, 12}, kAlignLeft},
          {kHudChat2, {10, 408, 620, 12}, {8, 12}, kAlignLeft},
          {kHudChat3, {10, 396, 620, 12}, {8, 12}, kAlignLeft},
          {kHudItemPickup, {16, 412, 0, 0}, {10, 14}, kAlignLeft}},
         {{kTeam, kHudChat1, kHudItemPickup}, {kTeam, kHudChat2, kHudItemPickup}}},
        {"team chat in characters of 1 x 1 where the item pickup is",
         {{kHudChat1, {10, 420, 620, 12}, {1, 1}, kAlignLeft},
          {kHudItemPickup, {16, 412, 0, 0}, {10, 14}, kAlignLeft}},
         {}},
        {"team chat in characters 1 unit wide where the item pickup is",
         {{kHudChat1, {10, 420, 620, 12}, {1, 12}, kAlignLeft},
          {kHudItemPickup, {10, 412, 0, 0}, {10, 14}, kAlignLeft}},
         {}},
        {"team chat in characters of 2 x 2 where the item pickup is",
         {{kHudChat1, {10, 420, 620, 12}, {2, 2}, kAlignLeft},
          {kHudItemPickup, {16, 412, 0, 0}, {10, 14}, kAlignLeft}},
         {{kTeam, kHudChat1, kHudItemPickup}}},
        {"team chat shown for 1 ms where the item pickup is",
         {{kHudChat1, {10, 420, 620, 12}, {8, 12}, kAlignLeft, 1},
          {kHudItemPickup, {16, 412, 0, 0}, {10, 14}, kAlignLeft}},
         {}},
        {"team chat shown for 7 ms where the item pickup is",
         {{kHudChat1, {10, 420, 620, 12}, {8, 12}, kAlignLeft, 7},
          {kHudItemPickup, {16, 412, 0, 0}, {10, 14}, kAlignLeft}},
         {}},
        {"team chat shown for a negative time where the item pickup is",
         {{kHudChat1, {10, 420, 620, 12}, {8, 12}, kAlignLeft, -1},
          {kHudItemPickup, {16, 412, 0, 0}, {10, 14}, kAlignLeft}},
         {}},
        {"team chat shown for a frame where the item pickup is",
         {{kHudChat1, {10, 420, 620, 12}, {8, 12}, kAlignLeft, 8},
          {kHudItemPickup, {16, 412, 0, 0}, {10, 14}, kAlignLeft}},
         {{kTeam, kHudChat1, kHudItemPickup}}},
        {"a team overlay line of time 1 ms still lists the team mates",
         {{kHudTeam1, {0, 0, 640, 11}, {6, 11}, kAlignRight, 1},
          {kHudFps, {600, 4, 0, 0}, {16, 16}, kAlignLeft}},
         {{kTeam, kHudFps, kHudTeam1}}},
        {"a count in characters larger than the screen",
         {{kHudStatusBarArmorCount,
           {490, -2147483172, 0, 0},
           {2147483647, 2147483647},
           kAlignRight},
          {kHudFps, {100, 100, 0, 0}, {16, 16}, kAlignLeft}},
         {}},
        {"a count in characters as large as the screen",
         {{kHudStatusBarArmorCount, {640, 0, 0, 0}, {320, 480}, kAlignRight},
          {kHudFps, {100, 100, 0, 0}, {16, 16}, kAlignLeft}},
         {{kOne, kHudFps, kHudStatusBarArmorCount}, {kTeam, kHudFps, kHudStatusBarArmorCount}}},
        {"overlapping each other wholly beyond the right edge of the screen",
         {{kHudFps, {650, 100, 0, 0}, {16, 16}, kAlignLeft},
          {kHudPlayerSpeed, {660, 100, 0, 0}, {16, 16}, kAlignLeft}},
         {}},
        {"overlapping each other wholly below the bottom edge of the screen",
         {{kHudFps, {100, 480, 0, 0}, {16, 16}, kAlignLeft},
          {kHudStatusBarHealthIcon, {100, 490, 32, 32}, {16, 16}, kAlignLeft}},
         {}},
        {"the team chat's long rect over a text its lines do not reach",
         {{kHudChat1, {10, 420, 620, 12}, {8, 12}, kAlignLeft},
          {kHudFps, {400, 420, 0, 0}, {16, 16}, kAlignLeft}},
         {}},
        {"an icon and a text",
         {{kHudStatusBarHealthIcon, {100, 100, 32, 32}, {16, 16}, kAlignLeft},
          {kHudStatusBarHealthCount, {110, 100, 0, 0}, {16, 16}, kAlignLeft}},
         {{kOne, kHudStatusBarHealthCount, kHudStatusBarHealthIcon},
          {kTeam, kHudStatusBarHealthCount, kHudStatusBarHealthIcon}}},
        {"a text beside an icon's shape, inside its rect",
         {{kHudStatusBarHealthIcon, {100, 100, 32, 32}, {16, 16}, kAlignLeft},
          {kHudStatusBarHealthCount, {130, 100, 0, 0}, {16, 16}, kAlignLeft}},
         {}},
        {"a text on the empty part of a bar",
         {{kHudStatusBarArmorBar, {100, 200, 200, 20}, {16, 16}, kAlignLeft},
          {kHudFps, {210, 202, 0, 0}, {16, 16}, kAlignLeft}},
         {}},
        {"a text on the filled part of a bar",
         {{kHudStatusBarArmorBar, {100, 200, 200, 20}, {16, 16}, kAlignLeft},
          {kHudFps, {180, 202, 0, 0}, {16, 16}, kAlignLeft}},
         {{kOne, kHudFps, kHudStatusBarArmorBar}, {kTeam, kHudFps, kHudStatusBarArmorBar}}},
        {"three on one spot: each pair once, in HUD order",
         {{kHudItemPickup, {100, 100, 0, 0}, {16, 16}, kAlignLeft},
          {kHudGameTime, {100, 100, 0, 0}, {16, 16}, kAlignLeft},
          {kHudFps, {100, 100, 0, 0}, {16, 16}, kAlignLeft}},
         {{kOne, kHudFps, kHudGameTime},
          {kOne, kHudFps, kHudItemPickup},
          {kOne, kHudGameTime, kHudItemPickup},
          {kTeam, kHudFps, kHudGameTime},
          {kTeam, kHudFps, kHudItemPickup},
          {kTeam, kHudGameTime, kHudItemPickup}}},
    };
    // Besides geometry, the rows show what removes an element from the check: alpha 0, parts off
    // the 640 by 480 screen, team chat in 1-unit-wide characters, and team chat shown for under 8
    // ms or a negative time. Team-only elements such as TargetStatus are checked only in team
    // games, and a 1 ms team overlay line still counts.
    for (const auto& row : rows) {
        // A fresh converter for each row, so only that row's pieces are placed.
        CKonwerter converter;
        for (const HudPiece& piece : row.pieces) Place(converter, piece, kShadowed);
        const std::vector<HudOverlap> found = CheckHud(converter.hudElements);
        // Found and expected pairs are compared as ordered name lists, so the one-on-one pairs
        // must come before the team pairs.
        EXPECT_EQ(Names(found, converter), Names(row.expected, converter))
            << row.why << "\nfound: " << Describe(found, converter);
    }
}

TEST(HudCheckTest, BoxesAreTheDrawnCellsAndShapes) {
    CKonwerter converter;
    Place(converter, {kHudFps, {200, 100, 0, 0}, {16, 16}, kAlignRight}, kShadowed);
    Place(converter, {kHudPlayerSpeed, {220, 104, 0, 0}, {16, 16}, kAlignCenter}, kShadowed);
    Place(converter, {kHudStatusBarHealthIcon, {180, 90, 40, 40}, {16, 16}, kAlignLeft}, kShadowed);
    // DrawHud and FindOverlaps are called directly for one situation, so the boxes of each pair
    // can be inspected.
    const std::vector<HudOverlap> found =
        FindOverlaps(DrawHud(converter.hudElements, kOne), converter.hudElements, kOne);
    // The three pairs are FPS with PlayerSpeed, FPS with the icon, and PlayerSpeed with the icon,
    // in that order.
    ASSERT_EQ(found.size(), 3u) << Describe(found, converter);
    // Compares each box field as a double and labels any failure with the element it belongs to.
    const auto expectBox = [](const HudBox& box, std::array<double, 4> expected, const char* what) {
        EXPECT_DOUBLE_EQ(box.x, expected[0]) << what;
        EXPECT_DOUBLE_EQ(box.y, expected[1]) << what;
        EXPECT_DOUBLE_EQ(box.width, expected[2]) << what;
        EXPECT_DOUBLE_EQ(box.height, expected[3]) << what;
    };
    // "125" ending at 200; "320" centred on 220; the cross in the middle
    // eight tenths of its rect.
    EXPECT_EQ(found[0].situation, kOne);
    EXPECT_EQ(found[0].first, kHudFps);
    EXPECT_EQ(found[0].second, kHudPlayerSpeed);
    // Right-aligned "125" at 200 is three 16-unit cells, so it starts at 152 and is 48 wide.
    // Centred "320" on 220 is also 48 wide and starts at 196. The icon's 40-unit rect loses 4 on
    // each side, giving a 32 by 32 box at (184,94).
    expectBox(found[0].firstBox, {152, 100, 48, 16}, "FPS");
    expectBox(found[0].secondBox, {196, 104, 48, 16}, "PlayerSpeed");
    EXPECT_EQ(found[2].first, kHudPlayerSpeed);
    EXPECT_EQ(found[2].second, kHudStatusBarHealthIcon);
    expectBox(found[2].secondBox, {184, 94, 32, 32}, "StatusBar_HealthIcon");

    // Off the screen, a box is cut at its edge.
    CKonwerter edge;
    Place(edge, {kHudFps, {620, 470, 0, 0}, {16, 16}, kAlignLeft}, kShadowed);
    Place(edge, {kHudGameTime, {600, 470, 0, 0}, {16, 16}, kAlignLeft}, kShadowed);
    const std::vector<HudOverlap> cut =
        FindOverlaps(DrawHud(edge.hudElements, kOne), edge.hudElements, kOne);
    ASSERT_EQ(cut.size(), 1u) << Describe(cut, edge);
    // FPS at (620,470) would be 48 by 16 but is cut to 20 by 10 at the 640 by 480 edge. GameTime's
    // five cells from 600 would reach 680 and are cut to 40 wide.
    expectBox(cut[0].firstBox, {620, 470, 20, 10}, "FPS");
    expectBox(cut[0].secondBox, {600, 470, 40, 10}, "GameTime");
}

// The example config the project ships.
constexpr const char* kExample = VANTORIX_TEST_DATA "/../../examples/osp.cfg";

// The bundled example: its team chat runs through the item pickup in a
// team game, and its one-on-one HUD is clean.
TEST(HudCheckTest, ExampleTeamChatRunsThroughTheItemPickup) {
    TempDir dir;
    CKonwerter converter;
    // Converts the example text into dir, as a full conversion would, then checks the resulting
    // HUD.
    testing_util::ConvertText(converter, dir, ReadFile(kExample), "example");
    const std::vector<HudOverlap> found = CheckHud(converter.hudElements);
    std::vector<std::pair<int, int>> team;
    for (const HudOverlap& overlap : found) {
        EXPECT_EQ(overlap.situation, kTeam) << Describe(found, converter);
        team.emplace_back(overlap.first, overlap.second);
    }
    // The unary plus makes each element id an int, so the pair's type matches the pairs collected
    // in team. The check passes if the chat's third line and the item pickup are among the team
    // overlaps.
    EXPECT_NE(std::find(team.begin(), team.end(), std::make_pair(+kHudChat3, +kHudItemPickup)),
              team.end())
        << Describe(found, converter);
    // rfind with position 0 can match only at the start, so this checks that the sentence begins
    // with the quoted text.
    EXPECT_EQ(
        OverlapSentence(found, OverlapHint::kShowHud)
            .rfind("In a team game your new HUD draws the team chat over the item pickup message",
                   0),
        0u)
        << OverlapSentence(found, OverlapHint::kShowHud);
}

// The driver keeps the check of the HUD it wrote in the result, for the
// report and both front ends: the same pairs as the check, for a config
// too large to run as well, and nothing once a conversion fails.
TEST(HudCheckTest, TheResultHoldsTheOverlapsOfTheHudWritten) {
    // One conversion per row: the source text, the size limit passed as execLimit, the status
    // expected from Parsuj, and whether any overlaps should be kept.
    struct Row {
        const char* what;
        const char* source;  // null: no source file at all
        std::uintmax_t execLimit;
        ConversionStatus status;
        bool overlaps;
    };
    // A comment line of 20000 characters makes this source end in kTooLarge, yet its row expects
    // the team chat overlaps to be kept.
    const std::string tooLarge =
        "seta cg_teamchatheight \"4\"\n//" + std::string(20000, 'x') + "\n";
    // A status bar size of 50 digits by 50 digits must still convert and leave no overlaps.
    const std::string hugeStatusBar =
        "seta cf_statusbar \"" + std::string(50, '1') + "x" + std::string(50, '1') + "\"\n";
    const Row rows[] = {
        {"team chat through the item pickup", "seta cg_teamchatheight \"4\"\n", kExecBufferSize,
         ConversionStatus::kDone, true},
        {"OSP's defaults", "", kExecBufferSize, ConversionStatus::kDone, false},
        {"team chat hidden by characters of 1 x 1",
         "seta cg_teamchatheight \"4\"\nseta cf_teamchat \"1x1\"\n", kExecBufferSize,
         ConversionStatus::kDone, false},
        {"team chat hidden by a display time of 1 ms",
         "seta cg_teamchatheight \"4\"\nseta cg_teamchattime \"1\"\n", kExecBufferSize,
         ConversionStatus::kDone, false},
        {"a status bar size of 50 digits", hugeStatusBar.c_str(), kExecBufferSize,
         ConversionStatus::kDone, false},
        {"too large for the game", tooLarge.c_str(), kExecBufferSize, ConversionStatus::kTooLarge,
         true},
        {"no source", nullptr, kExecBufferSize, ConversionStatus::kFailed, false},
    };
    TempDir dir;
    CKonwerter converter;
    // The paths are set once. Each row rewrites or removes osp.cfg, so the null row converts with
    // no source file at all.
    converter.SetPaths(dir / "osp.cfg", dir / "out.cfg");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove(dir / "osp.cfg");
        if (row.source != nullptr) testing_util::WriteFile(dir / "osp.cfg", row.source);
        ConversionOptions options;
        options.execLimit = row.execLimit;
        // After a conversion that found overlaps, so that none are left over.
        converter.Parsuj(options);
        ASSERT_EQ(converter.result.status, row.status) << converter.result.error;
        const std::vector<HudOverlap>& kept = converter.result.hudOverlaps;
        EXPECT_EQ(!kept.empty(), row.overlaps) << Describe(kept, converter);
        // For a failed conversion only the empty result is checked. Otherwise the kept pairs must
        // equal a fresh CheckHud of the elements written.
        if (row.status != ConversionStatus::kFailed) {
            EXPECT_EQ(Names(kept, converter), Names(CheckHud(converter.hudElements), converter));
        }
    }
}

TEST(HudCheckTest, MarkedElementsEachOnceInHudOrder) {
    CKonwerter converter;
    Place(converter, {kHudItemPickup, {100, 100, 0, 0}, {16, 16}, kAlignLeft}, kShadowed);
    Place(converter, {kHudGameTime, {100, 100, 0, 0}, {16, 16}, kAlignLeft}, kShadowed);
    Place(converter, {kHudFps, {100, 100, 0, 0}, {16, 16}, kAlignLeft}, kShadowed);
    Place(converter, {kHudTargetStatus, {300, 300, 0, 0}, {12, 12}, kAlignLeft}, kShadowed);
    Place(converter, {kHudPlayerSpeed, {310, 300, 0, 0}, {16, 16}, kAlignLeft}, kShadowed);
    // Three elements share one spot, and TargetStatus and PlayerSpeed collide only in team games,
    // because TargetStatus is team-only.
    const std::vector<HudOverlap> found = CheckHud(converter.hudElements);
    const auto elements = [&found](HudSituation situation) {
        std::vector<int> out;
        for (const MarkedElement& marked : MarkedElements(found, situation)) {
            out.push_back(marked.element);
        }
        return out;
    };
    // The elements are placed as ItemPickup, GameTime, FPS, yet they come out as FPS, GameTime,
    // ItemPickup: HUD order, each element once, however many pairs it is in.
    EXPECT_EQ(elements(kOne), (std::vector<int>{kHudFps, kHudGameTime, kHudItemPickup}));
    EXPECT_EQ(elements(kTeam), (std::vector<int>{kHudFps, kHudGameTime, kHudItemPickup,
                                                 kHudPlayerSpeed, kHudTargetStatus}));
    const std::vector<MarkedElement> team = MarkedElements(found, kTeam);
    EXPECT_DOUBLE_EQ(team[4].box.x, 300);
    // TargetStatus's sample text "100 50" is six cells of 12, so its box is 72 wide.
    EXPECT_DOUBLE_EQ(team[4].box.width, 72);  // "100 50" in cells of 12
}

// Builds an overlap with empty boxes. The sentence uses only the situation and the two elements.
HudOverlap At(HudSituation situation, int first, int second) {
    return {situation, first, second, {}, {}};
}

// The rows show how pairs are grouped. A pair found in both situations reads "In every game".
// Pairs sharing a first phrase share one "over" list, so the chat lines merge into "the team chat"
// and the pickup icon into "the item pickup message". The five-pair row names the team chat's
// three objects and counts its other two pairs as "2 more". Two chat lines read "the lines of the
// team chat over each other".
TEST(HudCheckTest, SentenceNamesPairsOfPhrasesOnce) {
    const struct {
        std::vector<HudOverlap> overlaps;
        const char* window;
        const char* command;  // the part after the last "; "
    } rows[] = {
        {{}, "", ""},
        {{At(kTeam, kHudChat1, kHudItemPickup), At(kTeam, kHudChat3, kHudItemPickup),
          At(kTeam, kHudChat3, kHudTargetStatus)},
         "In a team game your new HUD draws the team chat over the item pickup message and the "
         "target status; Show HUD shows where.",
         "--preview-team shows where."},
        {{At(kOne, kHudFps, kHudGameTime), At(kTeam, kHudFps, kHudGameTime)},
         "In every game your new HUD draws the FPS over the timer; Show HUD shows where.",
         "--preview shows where."},
        {{At(kOne, kHudFps, kHudGameTime)},
         "In a one-on-one game your new HUD draws the FPS over the timer; Show HUD shows where.",
         "--preview shows where."},
        {{At(kOne, kHudFps, kHudGameTime), At(kTeam, kHudFps, kHudGameTime),
          At(kTeam, kHudChat2, kHudItemPickup)},
         "In every game your new HUD draws the FPS over the timer; in a team game, the team chat "
         "over the item pickup message; Show HUD shows where.",
         "--preview and --preview-team show where."},
        {{At(kTeam, kHudChat1, kHudItemPickup), At(kTeam, kHudGameTime, kHudTeam4)},
         "In a team game your new HUD draws the team chat over the item pickup message and the "
         "timer over the team overlay; Show HUD shows where.",
         "--preview-team shows where."},
        {{At(kTeam, kHudChat1, kHudItemPickup), At(kTeam, kHudChat1, kHudTargetName),
          At(kTeam, kHudGameTime, kHudTeam4)},
         "In a team game your new HUD draws the team chat over the item pickup message and the "
         "target name, and the timer over the team overlay; Show HUD shows where.",
         "--preview-team shows where."},
        {{At(kTeam, kHudChat1, kHudItemPickup), At(kTeam, kHudChat1, kHudTargetName),
          At(kTeam, kHudChat2, kHudTargetStatus), At(kTeam, kHudGameTime, kHudTeam4),
          At(kTeam, kHudTeam1, kHudWeaponList)},
         "In a team game your new HUD draws the team chat over the item pickup message, the "
         "target name and the target status, and 2 more; Show HUD shows where.",
         "--preview-team shows where."},
        {{At(kTeam, kHudChat1, kHudItemPickup), At(kTeam, kHudChat1, kHudItemPickupIcon),
          At(kTeam, kHudChat2, kHudItemPickupIcon), At(kTeam, kHudItemPickupIcon, kHudTargetName)},
         "In a team game your new HUD draws the team chat over the item pickup message and the "
         "item pickup message over the target name; Show HUD shows where.",
         "--preview-team shows where."},
        {{At(kOne, kHudItemPickup, kHudItemPickupIcon),
          At(kTeam, kHudItemPickup, kHudItemPickupIcon)},
         "In every game your new HUD draws the item pickup message over its icon; Show HUD shows "
         "where.",
         "--preview shows where."},
        {{At(kOne, kHudStatusBarArmorCount, kHudStatusBarArmorIcon)},
         "In a one-on-one game your new HUD draws the armor count over the armor icon; Show HUD "
         "shows where.",
         "--preview shows where."},
        {{At(kTeam, kHudChat1, kHudChat2), At(kTeam, kHudChat1, kHudItemPickup)},
         "In a team game your new HUD draws the lines of the team chat over each other and the "
         "team chat over the item pickup message; Show HUD shows where.",
         "--preview-team shows where."},
    };
    for (const auto& row : rows) {
        const std::string window = OverlapSentence(row.overlaps, OverlapHint::kShowHud);
        EXPECT_EQ(window, row.window);
        const std::string command = OverlapSentence(row.overlaps, OverlapHint::kPreview);
        // lead is the window sentence up to and including its last "; ". The preview sentence must
        // equal it with only the tail changed, naming --preview, --preview-team or both by
        // situation.
        const std::string lead = window.substr(0, window.rfind("; ") + 2);
        // An empty overlap list gives an empty sentence in both forms.
        EXPECT_EQ(command, window.empty() ? "" : lead + row.command) << window;
    }
}

TEST(HudCheckTest, PhrasesForEveryElementAGameShows) {
    // Every element a game shows, from just after the template up to the count, needs a phrase
    // without underscores.
    for (int element = kHudTemplate + 1; element < kHudElementCount; ++element) {
        const std::string phrase = ElementPhrase(element);
        EXPECT_FALSE(phrase.empty()) << element;
        EXPECT_EQ(phrase.find('_'), std::string::npos) << phrase;
    }
    EXPECT_EQ(ElementPhrase(kHudChat5), "the team chat");
    EXPECT_EQ(ElementPhrase(kHudTeam8), "the team overlay");
    EXPECT_EQ(ElementPhrase(kHudItemPickup), "the item pickup message");
    EXPECT_EQ(ElementPhrase(kHudTargetStatus), "the target status");
    // An index one past the last element gives an empty phrase.
    EXPECT_EQ(ElementPhrase(kHudElementCount), "");
}

}  // namespace
