/*
 * Checks two things: DrawHud, which turns the converter's HUD records into a list of draw
 * operations for a 640 by 480 picture in a one-on-one or a team situation, and HudPictureSvg,
 * which writes those operations out as SVG. Most tests place one or a few elements in a fresh
 * CKonwerter, draw the HUD, and use OpsOf to keep only the chosen element's operations. Those
 * operations are then compared with hand-worked positions, colours, counts or kinds. Text is
 * measured in cells of fontsize per character of the element's sample text, and shapes are
 * measured against their rect. The last two tests parse the SVG string, including the overlap
 * outlines built from CheckHud's findings.
 */
#include "hud_picture/hud_drawing.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "hud_picture/hud_check.h"
#include "hud_pieces.h"
#include "test_util.h"

namespace {

using testing_util::HudPiece;
using testing_util::Place;

// The operations that draw one element.
std::vector<DrawOp> OpsOf(const std::vector<DrawOp>& ops, int element) {
    // Keeps the draw order of the full list, so index 0 is the element's first operation; the
    // background and shadow checks rely on that.
    std::vector<DrawOp> out;
    for (const DrawOp& op : ops) {
        if (op.element == element) out.push_back(op);
    }
    return out;
}

// The element's text as drawn in its own colour, not its shadow.
const DrawOp* TextOf(const std::vector<DrawOp>& ops) {
    // Returns a pointer into ops, valid only while that vector lives. When several such texts
    // exist, the first one wins; nullptr means the element drew no unshadowed text.
    for (const DrawOp& op : ops) {
        if (op.kind == DrawKind::kText && !op.shadow) return &op;
    }
    return nullptr;
}

// Used where the number of operations matters, such as no text at alpha 0 or two texts when there
// is a shadow.
int CountKind(const std::vector<DrawOp>& ops, DrawKind kind) {
    int count = 0;
    for (const DrawOp& op : ops) count += op.kind == kind ? 1 : 0;
    return count;
}

// Builds the failure message from the record as placed, so a failing row shows its name, rect,
// fontsize and textalign.
std::string Describe(const CKonwerter& converter, int element) {
    const CHUD& r = converter.hudElements[element];
    return r.name + " rect " + std::to_string(r.rect[0]) + " " + std::to_string(r.rect[1]) + " " +
           std::to_string(r.rect[2]) + " " + std::to_string(r.rect[3]) + " fontsize " +
           std::to_string(r.fontsize[0]) + "x" + std::to_string(r.fontsize[1]) + " align " +
           std::to_string(r.textalign);
}

// Each expected anchor is worked out from the sample text's length times fontsize[0]. For example,
// right-aligned "125" at 638 in 16-wide cells starts at 638 − 48 = 590, and centred "12:34" in
// 7-wide cells starts at 320 − 17.5 = 302.5. In the 48 × 24 rect at 542, "12" is 32 wide, so
// centred gives 542 + 8 = 550 and right gives 590 − 32 = 558. Its y is 405 + (24 − 16) / 2 = 409,
// and a rect only 8 high gives 100 − 4 = 96, above the rect.
TEST(HudDrawingTest, TextPlacedFromRectAndTextalignInCellsOfFontsize) {
    const struct {
        HudPiece element;
        double x, y;
    } rows[] = {
        // Anchors: L starts at x, C centres on x, R ends at x; y is the top.
        {{kHudFps, {638, 4, 0, 0}, {16, 16}, kAlignRight}, 590, 4},  // "125"
        {{kHudFps, {10, 100, 0, 0}, {8, 12}, kAlignLeft}, 10, 100},
        {{kHudPlayerSpeed, {320, 212, 0, 0}, {10, 10}, kAlignCenter}, 305, 212},  // "320"
        {{kHudGameTime, {320, 30, 0, 0}, {7, 9}, kAlignCenter}, 302.5, 30},       // "12:34"
        // In a rect: between its sides, centred between its top and bottom.
        {{kHudScoreOwn, {542, 405, 48, 24}, {16, 16}, kAlignLeft}, 542, 409},  // "12"
        {{kHudScoreOwn, {542, 405, 48, 24}, {16, 16}, kAlignCenter}, 550, 409},
        {{kHudScoreOwn, {542, 405, 48, 24}, {16, 16}, kAlignRight}, 558, 409},
        {{kHudScoreOwn, {100, 100, 40, 8}, {16, 16}, kAlignRight}, 108, 96},
        // Partly off the screen: still drawn, the game shows the rest.
        {{kHudFps, {630, 4, 0, 0}, {16, 16}, kAlignLeft}, 630, 4},
        {{kHudFps, {-10, 4, 0, 0}, {16, 16}, kAlignLeft}, -10, 4},
        // On the left and the top edge.
        {{kHudFps, {0, 100, 0, 0}, {8, 12}, kAlignLeft}, 0, 100},
        {{kHudFps, {320, 0, 0, 0}, {16, 16}, kAlignCenter}, 296, 0},
        // The smallest and the largest characters a player sees.
        {{kHudFps, {10, 100, 0, 0}, {2, 2}, kAlignLeft}, 10, 100},
        {{kHudFps, {640, 0, 0, 0}, {213, 480}, kAlignRight}, 1, 0},
        {{kHudStatusBarArmorCount, {640, 0, 0, 0}, {320, 480}, kAlignRight}, 0, 0},  // "50"
    };
    for (const auto& row : rows) {
        // A fresh converter for every row, so no placement from an earlier row is still present
        // when this one is drawn.
        CKonwerter converter;
        Place(converter, row.element);
        const std::string where = Describe(converter, row.element.element);
        const std::vector<DrawOp> ops =
            OpsOf(DrawHud(converter.hudElements, HudSituation::kOneOnOne), row.element.element);
        const DrawOp* text = TextOf(ops);
        // ASSERT stops the row before the dereferences below when no text was drawn.
        ASSERT_NE(text, nullptr) << where;
        EXPECT_EQ(text->text, SampleText(row.element.element, HudSituation::kOneOnOne)) << where;
        EXPECT_DOUBLE_EQ(text->x, row.x) << where;
        EXPECT_DOUBLE_EQ(text->y, row.y) << where;
        // Width and height are per-character cell sizes, not the size of the whole string; the
        // team overlay check multiplies width by the text length.
        EXPECT_DOUBLE_EQ(text->width, row.element.fontsize[0]) << where;
        EXPECT_DOUBLE_EQ(text->height, row.element.fontsize[1]) << where;
    }
}

TEST(HudDrawingTest, TextColourAlphaAndShadow) {
    // Sets only the enemy score's rect, colour mode, colour and textstyle on a fresh converter,
    // then returns that element's operations in draw order.
    const auto colours = [](int mode, std::array<float, 4> colour, int textstyle) {
        CKonwerter converter;
        CHUD& record = converter.hudElements[kHudScoreNme];
        record.rect = {590, 405, 48, 24};
        record.colorMode = mode;
        record.color = colour;
        record.textstyle = textstyle;
        return OpsOf(DrawHud(converter.hudElements, HudSituation::kOneOnOne), kHudScoreNme);
    };
    const struct {
        int mode;
        std::array<float, 4> colour;
        DrawColour expected;
    } rows[] = {
        {kColorExplicit, {0.0f, 0.0f, 1.0f, 0.3f}, {0.0f, 0.0f, 1.0f, 0.3f}},
        {kColorExplicit, {1.0f, 0.5f, 0.0f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f}},
        // Own team and enemy: the two team colours, whatever colour the record holds.
        {kColorOwnTeam, {1.0f, 1.0f, 1.0f, 0.2f}, kOwnTeamColour},
        {kColorEnemy, {1.0f, 1.0f, 1.0f, 0.2f}, kEnemyColour},
    };
    for (const auto& row : rows) {
        const std::string where =
            "mode " + std::to_string(row.mode) + " alpha " + std::to_string(row.colour[3]);
        // textstyle 0 here, so exactly one text and no shadow is expected.
        const std::vector<DrawOp> ops = colours(row.mode, row.colour, 0);
        // Guarantees that TextOf finds the text before its colour is read on the next line.
        ASSERT_EQ(CountKind(ops, DrawKind::kText), 1) << where;
        const DrawColour& drawn = TextOf(ops)->colour;
        EXPECT_FLOAT_EQ(drawn.red, row.expected.red) << where;
        EXPECT_FLOAT_EQ(drawn.green, row.expected.green) << where;
        EXPECT_FLOAT_EQ(drawn.blue, row.expected.blue) << where;
        EXPECT_FLOAT_EQ(drawn.alpha, row.expected.alpha) << where;
    }

    // Alpha 0: the text is not drawn, nor its shadow.
    EXPECT_EQ(CountKind(colours(kColorExplicit, {1.0f, 1.0f, 1.0f, 0.0f}, 1), DrawKind::kText), 0);

    // textstyle 1: a black shadow of the same alpha under the text, down and to the right.
    const std::vector<DrawOp> shadowed = colours(kColorExplicit, {1.0f, 1.0f, 0.0f, 0.5f}, 1);
    // Reading index 0 as the shadow and index 1 as the text assumes the shadow is drawn first, so
    // the text paints over it, and that nothing such as a background comes before it.
    ASSERT_EQ(CountKind(shadowed, DrawKind::kText), 2);
    const DrawOp& shadow = shadowed[0];
    const DrawOp& text = shadowed[1];
    EXPECT_TRUE(shadow.shadow);
    EXPECT_FALSE(text.shadow);
    EXPECT_EQ(shadow.text, text.text);
    EXPECT_GT(shadow.x, text.x);
    EXPECT_GT(shadow.y, text.y);
    // For non-negative channels, a zero sum means all three are zero, which checks for black in
    // one line.
    EXPECT_FLOAT_EQ(shadow.colour.red + shadow.colour.green + shadow.colour.blue, 0.0f);
    EXPECT_FLOAT_EQ(shadow.colour.alpha, 0.5f);
}

// Each row is tried on a text element and on a decoration element. A background counts only if it
// is the element's first operation and covers the rect exactly: 542, 405, 48 by 24.
TEST(HudDrawingTest, BackgroundFilledOnlyWithFillAndAlpha) {
    const struct {
        bool fill;
        std::array<float, 4> bgcolor;
        bool drawn;
    } rows[] = {
        {true, {0.0f, 0.0f, 0.0f, 0.5f}, true},
        {true, {1.0f, 1.0f, 1.0f, 1.0f}, true},
        {false, {0.0f, 0.0f, 0.0f, 0.5f}, false},  // a bgcolor without fill shows nothing
        {true, {0.0f, 0.0f, 0.0f, 0.0f}, false},   // a transparent fill neither
    };
    for (const auto& row : rows) {
        for (int element : {kHudScoreOwn, kHudPreDecorate4}) {
            CKonwerter converter;
            CHUD& record = converter.hudElements[element];
            record.rect = {542, 405, 48, 24};
            record.fill = row.fill;
            record.bgcolor = row.bgcolor;
            const std::vector<DrawOp> ops =
                OpsOf(DrawHud(converter.hudElements, HudSituation::kOneOnOne), element);
            const std::string where = record.name + " fill " + std::to_string(row.fill) +
                                      " alpha " + std::to_string(row.bgcolor[3]);
            // A rect anywhere else in the list, or of another size, is not taken as the
            // background.
            const bool filled = !ops.empty() && ops[0].kind == DrawKind::kRect && ops[0].x == 542 &&
                                ops[0].y == 405 && ops[0].width == 48 && ops[0].height == 24;
            EXPECT_EQ(filled, row.drawn) << where;
            if (filled) {
                // Red and alpha are enough to tell the two filled rows apart.
                EXPECT_FLOAT_EQ(ops[0].colour.red, row.bgcolor[0]) << where;
                EXPECT_FLOAT_EQ(ops[0].colour.alpha, row.bgcolor[3]) << where;
            }
        }
    }
}

// Every row must leave the element with no operations at all in both situations. The rows cover
// placement off the 640 × 480 screen, empty or negative sizes, characters too small or larger than
// the screen, display times (the fifth HudPiece field, in ms) under a frame or negative, and
// states neither sample situation has.
TEST(HudDrawingTest, ElementsTheGameWouldNotShowAreAbsent) {
    const struct {
        const char* why;
        HudPiece element;
    } rows[] = {
        {"left at the template: right-aligned on x 0",
         {kHudFps, {0, 0, 0, 0}, {16, 16}, kAlignRight}},
        {"off the right edge", {kHudFps, {640, 4, 0, 0}, {16, 16}, kAlignLeft}},
        {"above the top", {kHudGameTime, {320, -20, 0, 0}, {16, 16}, kAlignCenter}},
        {"below the bottom", {kHudFps, {100, 480, 0, 0}, {16, 16}, kAlignLeft}},
        {"a text rect with one side 0", {kHudScoreOwn, {100, 200, 0, 30}, {16, 16}, kAlignRight}},
        {"an icon without area", {kHudStatusBarArmorIcon, {469, 432, 0, 0}, {16, 16}, kAlignRight}},
        {"an icon of negative size",
         {kHudStatusBarAmmoIcon, {100, 436, -40, 40}, {16, 16}, kAlignRight}},
        {"a lagometer without area", {kHudNetGraph, {592, 432, 48, 0}, {16, 16}, kAlignRight}},
        {"text of cells without size", {kHudFps, {638, 4, 0, 0}, {0, 16}, kAlignRight}},
        {"text of 1 x 1 characters", {kHudChat1, {10, 420, 620, 12}, {1, 1}, kAlignLeft}},
        {"text of characters 1 unit wide", {kHudFps, {638, 4, 0, 0}, {1, 16}, kAlignRight}},
        {"text of characters 1 unit high", {kHudFps, {638, 4, 0, 0}, {16, 1}, kAlignRight}},
        {"text of characters larger than the screen",
         {kHudStatusBarArmorCount,
          {490, -2147483172, 0, 0},
          {2147483647, 2147483647},
          kAlignRight}},
        {"text of characters wider than the screen",
         {kHudFps, {640, 0, 0, 0}, {641, 16}, kAlignRight}},
        {"text of characters higher than the screen",
         {kHudFps, {0, 0, 0, 0}, {16, 481}, kAlignLeft}},
        {"a team chat line shown for 1 ms",
         {kHudChat1, {10, 420, 620, 12}, {8, 12}, kAlignLeft, 1}},
        {"a message shown for under a frame",
         {kHudItemPickup, {16, 412, 0, 0}, {10, 14}, kAlignLeft, 7}},
        {"a message shown for a negative time",
         {kHudFragMessage, {320, 105, 0, 0}, {16, 24}, kAlignCenter, -3000}},
        {"an icon wholly below the bottom edge",
         {kHudStatusBarHealthIcon, {100, 480, 32, 32}, {16, 16}, kAlignLeft}},
        {"only when spectating", {kHudSpecMessage, {320, 440, 0, 0}, {16, 16}, kAlignCenter}},
        {"only in the warm-up", {kHudWarmupInfo, {320, 30, 0, 0}, {14, 14}, kAlignCenter}},
        {"only during a vote", {kHudVoteMessageArena, {320, 74, 0, 0}, {10, 14}, kAlignCenter}},
        {"a fifth team overlay row", {kHudTeam5, {0, 44, 640, 11}, {6, 11}, kAlignRight}},
    };
    for (const auto& row : rows) {
        for (HudSituation situation : {HudSituation::kOneOnOne, HudSituation::kTeam}) {
            CKonwerter converter;
            Place(converter, row.element);
            // Empty means nothing at all for the element: no text, no shadow and no background.
            EXPECT_TRUE(
                OpsOf(DrawHud(converter.hudElements, situation), row.element.element).empty())
                << row.why << " (" << SituationName(situation) << ")";
        }
    }

    // A HUD of template elements only is the backdrop alone.
    CKonwerter converter;
    // A default converter holds only template records, which the first row shows are hidden. So
    // every operation must belong to kBackdrop, and the message names any element that still
    // appears.
    for (HudSituation situation : {HudSituation::kOneOnOne, HudSituation::kTeam}) {
        for (const DrawOp& op : DrawHud(converter.hudElements, situation)) {
            EXPECT_EQ(op.element, kBackdrop) << converter.hudElements[op.element].name;
        }
    }
}

TEST(HudDrawingTest, LeftTargetNamesShowOnTheLeftEdge) {
    // ch_crosshairnamesleft 1 puts the name of the player under the crosshair
    // at the very left of the screen.
    testing_util::TempDir dir;
    CKonwerter converter;
    // ConvertText runs the converter on one config line in a temporary directory, filling
    // hudElements as a real conversion would.
    testing_util::ConvertText(converter, dir, "seta ch_crosshairnamesleft 1\n", "out");
    // Checks the premise first; if the conversion did not move the target name to x 0, the drawing
    // check below would prove nothing.
    ASSERT_EQ(converter.hudElements[kHudTargetName].rect[0], 0);
    for (HudSituation situation : {HudSituation::kOneOnOne, HudSituation::kTeam}) {
        // Labels any failure inside the loop with the situation's name.
        SCOPED_TRACE(SituationName(situation));
        const std::vector<DrawOp> ops =
            OpsOf(DrawHud(converter.hudElements, situation), kHudTargetName);
        const DrawOp* name = TextOf(ops);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text, SampleText(kHudTargetName, situation));
        EXPECT_DOUBLE_EQ(name->x, 0);
    }
}

// Each row states whether the element shows in one-on-one and in team. Team overlay rows, team
// chat, team counts, flag status, the team icon, the target status and the second power-up appear
// only in team, while FPS, own score and the health count show in both.
TEST(HudDrawingTest, TeamElementsOnlyInTheTeamSituation) {
    const struct {
        HudPiece element;
        bool oneOnOne;
        bool team;
    } rows[] = {
        {{kHudTeam1, {0, 0, 640, 11}, {6, 11}, kAlignRight}, false, true},
        {{kHudTeam4, {0, 33, 640, 11}, {6, 11}, kAlignRight}, false, true},
        {{kHudChat1, {10, 420, 620, 12}, {8, 12}, kAlignLeft}, false, true},
        {{kHudChat1, {10, 420, 620, 12}, {8, 12}, kAlignLeft, 8}, false, true},  // a frame
        {{kHudTeam1, {0, 0, 640, 11}, {6, 11}, kAlignRight, 1}, false, true},    // not timed
        {{kHudTeamCountOwn, {542, 381, 48, 24}, {16, 16}, kAlignRight}, false, true},
        {{kHudFlagStatusNme, {590, 381, 48, 24}, {16, 16}, kAlignRight}, false, true},
        {{kHudTeamIconOwn, {300, 300, 24, 24}, {16, 16}, kAlignRight}, false, true},
        {{kHudTargetStatus, {320, 182, 0, 0}, {12, 12}, kAlignCenter}, false, true},
        {{kHudPowerUp2Icon, {592, 281, 48, 48}, {16, 16}, kAlignRight}, false, true},
        {{kHudFps, {638, 4, 0, 0}, {16, 16}, kAlignRight}, true, true},
        {{kHudScoreOwn, {542, 405, 48, 24}, {16, 16}, kAlignRight}, true, true},
        {{kHudStatusBarHealthCount, {358, 443, 0, 0}, {32, 32}, kAlignRight}, true, true},
    };
    for (const auto& row : rows) {
        CKonwerter converter;
        Place(converter, row.element);
        const int element = row.element.element;
        const std::string where = converter.hudElements[element].name;
        EXPECT_EQ(!OpsOf(DrawHud(converter.hudElements, HudSituation::kOneOnOne), element).empty(),
                  row.oneOnOne)
            << where;
        EXPECT_EQ(!OpsOf(DrawHud(converter.hudElements, HudSituation::kTeam), element).empty(),
                  row.team)
            << where;
    }

    // A team overlay row: name, health, armor and location, right-aligned on the screen.
    CKonwerter converter;
    Place(converter, {kHudTeam1, {0, 0, 640, 11}, {6, 11}, kAlignRight});
    const std::vector<DrawOp> ops =
        OpsOf(DrawHud(converter.hudElements, HudSituation::kTeam), kHudTeam1);
    const DrawOp* row = TextOf(ops);
    ASSERT_NE(row, nullptr);
    // Right-aligned on the screen: x plus the character count times the cell width comes to 640,
    // so the last character ends at the right edge.
    EXPECT_DOUBLE_EQ(row->x + row->width * static_cast<double>(row->text.size()), 640);
    // The sample row's health or armor carries the value 100.
    EXPECT_NE(row->text.find("100"), std::string::npos) << row->text;
}

// Where every point of an operation lies inside the rect.
bool Inside(const DrawOp& op, const std::array<int, 4>& rect) {
    const auto in = [&rect](double x, double y) {
        return x >= rect[0] && x <= rect[0] + rect[2] && y >= rect[1] && y <= rect[1] + rect[3];
    };
    if (op.kind == DrawKind::kRect) return in(op.x, op.y) && in(op.x + op.width, op.y + op.height);
    for (const DrawPoint& point : op.points) {
        if (!in(point.x, point.y)) return false;
    }
    return op.kind != DrawKind::kText;
}

// Each row sets only the rect and checks two things: how many operations of the expected kind are
// drawn, and that every operation of any kind stays within the rect.
TEST(HudDrawingTest, IconsBarsAndLagometerAsShapesInTheirRect) {
    const struct {
        int element;
        std::array<int, 4> rect;
        DrawKind kind;
        int count;
    } rows[] = {
        {kHudStatusBarHealthIcon, {286, 420, 60, 60}, DrawKind::kPolygon, 1},  // a cross
        {kHudStatusBarArmorIcon, {469, 432, 48, 48}, DrawKind::kPolygon, 1},   // a shield
        {kHudStatusBarAmmoIcon, {100, 436, 40, 40}, DrawKind::kRect, 2},       // a box and its lid
        {kHudPowerUp1Icon, {592, 329, 48, 48}, DrawKind::kPolygon, 1},         // a disc
        {kHudNetGraph, {592, 98, 48, 48}, DrawKind::kPolyline, 2},             // two graphs
        {kHudAttackerIcon, {576, 146, 64, 64}, DrawKind::kPolygon, 1},         // a head
    };
    for (const auto& row : rows) {
        CKonwerter converter;
        converter.hudElements[row.element].rect = row.rect;
        const std::vector<DrawOp> ops =
            OpsOf(DrawHud(converter.hudElements, HudSituation::kOneOnOne), row.element);
        const std::string where = converter.hudElements[row.element].name;
        EXPECT_EQ(CountKind(ops, row.kind), row.count) << where;
        // Every operation is checked, backgrounds included, not only those of the expected kind.
        for (const DrawOp& op : ops) EXPECT_TRUE(Inside(op, row.rect)) << where;
    }
    // The cross of the health icon has twelve corners.
    CKonwerter converter;
    converter.hudElements[kHudStatusBarHealthIcon].rect = {286, 420, 60, 60};
    const std::vector<DrawOp> cross =
        OpsOf(DrawHud(converter.hudElements, HudSituation::kOneOnOne), kHudStatusBarHealthIcon);
    // The cross must be a single polygon, so its point count is its corner count.
    ASSERT_EQ(cross.size(), 1u);
    EXPECT_EQ(cross[0].points.size(), 12u);
}

// The fill scales with the element's sample value: armor 50 fills 100 of a 200-wide bar, ammo 25
// fills 25 of 100, and health 100 fills the whole bar. Right alignment keeps the fill on the
// right, at 375 + 200 − 100 = 475. The upright row fills from the bottom, at 266 + 150 − 75 = 341.
TEST(HudDrawingTest, BarsFilledToTheirSampleFromTheAlignedSide) {
    const struct {
        int element;
        std::array<int, 4> rect;
        int textalign;
        std::array<double, 4> filled;
    } rows[] = {
        {kHudStatusBarArmorBar, {375, 433, 200, 35}, kAlignLeft, {375, 433, 100, 35}},  // 50
        {kHudStatusBarArmorBar, {375, 433, 200, 35}, kAlignRight, {475, 433, 100, 35}},
        {kHudStatusBarAmmoBar, {410, 433, 100, 35}, kAlignLeft, {410, 433, 25, 35}},    // 25
        {kHudStatusBarHealthBar, {65, 433, 200, 35}, kAlignRight, {65, 433, 200, 35}},  // 100
        // Upright: from the bottom.
        {kHudStatusBarArmorBar, {87, 266, 8, 150}, kAlignCenter, {87, 341, 8, 75}},
    };
    for (const auto& row : rows) {
        CKonwerter converter;
        CHUD& record = converter.hudElements[row.element];
        record.rect = row.rect;
        record.textalign = row.textalign;
        const std::vector<DrawOp> ops =
            OpsOf(DrawHud(converter.hudElements, HudSituation::kOneOnOne), row.element);
        const std::string where = Describe(converter, row.element);
        // Exactly one operation: the fill alone, with no background or frame.
        ASSERT_EQ(ops.size(), 1u) << where;
        EXPECT_DOUBLE_EQ(ops[0].x, row.filled[0]) << where;
        EXPECT_DOUBLE_EQ(ops[0].y, row.filled[1]) << where;
        EXPECT_DOUBLE_EQ(ops[0].width, row.filled[2]) << where;
        EXPECT_DOUBLE_EQ(ops[0].height, row.filled[3]) << where;
    }
    // A bar of colour alpha 0, as the status bar formats set it, is not seen.
    CKonwerter converter;
    converter.hudElements[kHudStatusBarHealthBar].rect = {65, 433, 200, 35};
    // A colour of alpha 0 hides the bar entirely, even though its rect is on screen.
    converter.hudElements[kHudStatusBarHealthBar].color = {0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_TRUE(
        OpsOf(DrawHud(converter.hudElements, HudSituation::kOneOnOne), kHudStatusBarHealthBar)
            .empty());
}

// Boxes are found as square rects and ammo as texts with some red, so other operations in the list
// do not affect the check. Every layout must give five boxes and the same ammo strings in list
// order. Only the second box's corner shows which way the list runs.
TEST(HudDrawingTest, WeaponListRunsDownOrAcrossWithAmmo) {
    const struct {
        std::array<int, 4> rect;
        int textalign;
        double secondX, secondY;  // where the second weapon's box starts
    } rows[] = {
        {{8, 52, 80, 16}, kAlignLeft, 9, 69},          // down the side
        {{0, 435, 50, 8}, kAlignLeft, 51, 436},        // across the status bar
        {{320, 380, 56, 13}, kAlignCenter, 265, 381},  // across, centred on the rect
    };
    for (const auto& row : rows) {
        CKonwerter converter;
        CHUD& record = converter.hudElements[kHudWeaponList];
        record.rect = row.rect;
        record.textalign = row.textalign;
        record.fontsize = {8, 8};
        const std::vector<DrawOp> ops =
            OpsOf(DrawHud(converter.hudElements, HudSituation::kOneOnOne), kHudWeaponList);
        const std::string where = Describe(converter, kHudWeaponList);
        std::vector<const DrawOp*> boxes;
        std::vector<std::string> ammo;
        for (const DrawOp& op : ops) {
            if (op.kind == DrawKind::kRect && op.width == op.height) boxes.push_back(&op);
            if (op.kind == DrawKind::kText && op.colour.red > 0) ammo.push_back(op.text);
        }
        ASSERT_EQ(boxes.size(), 5u) << where;
        EXPECT_DOUBLE_EQ(boxes[1]->x, row.secondX) << where;
        EXPECT_DOUBLE_EQ(boxes[1]->y, row.secondY) << where;
        EXPECT_EQ(ammo, (std::vector<std::string>{"100", "10", "25", "80", "10"})) << where;
    }
}

// Checks the SVG wrapper, the escaping of &, < and > in the title and data-name, and the
// per-element groups with ids of the form hud-<index>.
TEST(HudDrawingTest, SvgGroupsEachElementAndStretchesTextToItsCells) {
    CKonwerter converter;
    CHUD& fps = converter.hudElements[kHudFps];
    fps.rect = {638, 4, 0, 0};
    fps.textstyle = 0;
    fps.color = {0.0f, 0.0f, 1.0f, 0.3f};
    converter.hudElements[kHudScoreOwn].rect = {542, 405, 48, 24};
    converter.hudElements[kHudScoreOwn].name = "Score<&>";
    const std::vector<DrawOp> ops = DrawHud(converter.hudElements, HudSituation::kOneOnOne);
    const std::string svg = HudPictureSvg(ops, converter.hudElements, "a&b");

    // rfind with start 0 can only match at position 0, so this checks that the string begins with
    // the XML prolog.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"0 0 640 480\""), std::string::npos);
    EXPECT_NE(svg.find("<title>a&amp;b</title>"), std::string::npos);
    EXPECT_NE(svg.find("<g id=\"backdrop\">"), std::string::npos);
    EXPECT_NE(svg.find("<g id=\"hud-" + std::to_string(kHudFps) +
                       "\" class=\"element\" data-name=\"FPS\">"),
              std::string::npos);
    EXPECT_NE(svg.find("data-name=\"Score&lt;&amp;&gt;\""), std::string::npos);
    // "125" in 16 x 16 cells ending at 638: 0.6 em characters stretched to 16 units.
    EXPECT_NE(svg.find("transform=\"translate(590 17.12) scale(1.66667 1)\" font-size=\"16\" "
                       "fill=\"#0000ff\" fill-opacity=\"0.3\" data-cell=\"16 16\">125</text>"),
              std::string::npos)
        << svg;
    // The document must end with the closing tag and one newline.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

// The team game's picture with its overlaps marked: an outline round each
// element the check names and round nothing the picture does not draw, each
// outline with its whole stroke inside the picture.
TEST(HudDrawingTest, SvgOutlinesOnlyWhatItDrawsInsideThePicture) {
    // Shared pieces: the item pickup overlaps the team chat row, and FPS sits apart from the huge
    // armor count.
    const HudPiece pickup{kHudItemPickup, {16, 412, 0, 0}, {10, 14}, kAlignLeft};
    const HudPiece fps{kHudFps, {100, 100, 0, 0}, {16, 16}, kAlignLeft};
    const struct {
        const char* why;
        std::vector<HudPiece> elements;
        std::vector<std::string> outlined;
    } rows[] = {
        {"team chat over the item pickup",
         {{kHudChat1, {10, 420, 620, 12}, {8, 12}, kAlignLeft}, pickup},
         {"Chat1", "ItemPickup"}},
        {"team chat hidden by characters of 1 x 1",
         {{kHudChat1, {10, 420, 620, 12}, {1, 1}, kAlignLeft}, pickup},
         {}},
        {"team chat hidden by a time of 1 ms",
         {{kHudChat1, {10, 420, 620, 12}, {8, 12}, kAlignLeft, 1}, pickup},
         {}},
        {"a count in characters larger than the screen",
         {{kHudStatusBarArmorCount,
           {490, -2147483172, 0, 0},
           {2147483647, 2147483647},
           kAlignRight},
          fps},
         {}},
        {"two texts wholly off the right edge",
         {{kHudFps, {650, 100, 0, 0}, {16, 16}, kAlignLeft},
          {kHudPlayerSpeed, {650, 100, 0, 0}, {16, 16}, kAlignLeft}},
         {}},
        {"two texts at the right edge",
         {{kHudFps, {640, 100, 0, 0}, {16, 16}, kAlignRight},
          {kHudPlayerSpeed, {640, 104, 0, 0}, {16, 16}, kAlignRight}},
         {"FPS", "PlayerSpeed"}},
        {"two texts in the bottom right corner",
         {{kHudFps, {640, 464, 0, 0}, {16, 16}, kAlignRight},
          {kHudPlayerSpeed, {640, 470, 0, 0}, {16, 16}, kAlignRight}},
         {"FPS", "PlayerSpeed"}},
        {"two texts in the top left corner",
         {{kHudFps, {0, 0, 0, 0}, {16, 16}, kAlignLeft},
          {kHudPlayerSpeed, {0, 4, 0, 0}, {16, 16}, kAlignLeft}},
         {"FPS", "PlayerSpeed"}},
    };
    // Only the first stroke-width of the overlaps group is read. Half of it is how far an
    // outline's stroke reaches past its rect, which the bounds checks below add.
    const std::regex stroke("<g id=\"overlaps\"[^>]* stroke-width=\"([0-9.]+)\"");
    // Captures the name and the four numbers, allowing a sign and an exponent in each.
    const std::regex outline(
        "<rect class=\"overlap\" data-name=\"([^\"]*)\" x=\"([-0-9.e]+)\" "
        "y=\"([-0-9.e]+)\" width=\"([-0-9.e]+)\" height=\"([-0-9.e]+)\"/>");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        CKonwerter converter;
        for (const HudPiece& element : row.elements) Place(converter, element);
        // The check's findings are marked for the team situation, the same situation the picture
        // is drawn in.
        const std::vector<MarkedElement> marked =
            MarkedElements(CheckHud(converter.hudElements), HudSituation::kTeam);
        const std::string svg = HudPictureSvg(DrawHud(converter.hudElements, HudSituation::kTeam),
                                              converter.hudElements, "team", marked);
        std::smatch width;
        const double half =
            std::regex_search(svg, width, stroke) ? std::stod(width[1].str()) / 2 : 0;
        std::vector<std::string> outlined;
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), outline);
             it != std::sregex_iterator(); ++it) {
            const std::smatch& rect = *it;
            const std::string name = rect[1].str();
            outlined.push_back(name);
            // An outline must name an element that the SVG also drew as a group, so hidden
            // elements, such as chat in 1 × 1 characters, can never be outlined.
            EXPECT_NE(svg.find("class=\"element\" data-name=\"" + name + "\""), std::string::npos)
                << name << " outlined but not drawn";
            const double x = std::stod(rect[2].str());
            const double y = std::stod(rect[3].str());
            // The stroke's outer edge, not just the rect, must stay within 0 to kScreenWidth and 0
            // to kScreenHeight.
            EXPECT_GE(x - half, 0) << name;
            EXPECT_GE(y - half, 0) << name;
            EXPECT_LE(x + std::stod(rect[4].str()) + half, kScreenWidth) << name;
            EXPECT_LE(y + std::stod(rect[5].str()) + half, kScreenHeight) << name;
        }
        // The names are compared in order, so the outlines must appear in the order the row lists
        // them.
        EXPECT_EQ(outlined, row.outlined);
        if (!row.outlined.empty()) {
            EXPECT_GT(half, 0) << "no stroke width found";
        }
    }
}

}  // namespace
