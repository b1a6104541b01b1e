/*
 * Checks the SVG preview of a HUD: PreviewBoxOf turns a record's rect into a box, and
 * HudPreviewSvg writes a standalone SVG of the 640 by 480 screen. The SVG draws only the records
 * that IsPlacedElement reports as differing from the template. Team colour modes give fixed stroke
 * colours. Each HudPreviewTest starts from a fresh CKonwerter's hudElements, changes a few
 * records, renders them, and searches the text for one element's group by its id, "hud-" followed
 * by its index.
 */
#include "hud_picture/hud_preview.h"

#include <gtest/gtest.h>

#include <string>

#include "CKonwerter.h"
#include "hud_picture/hud_drawing.h"
#include "hud_picture/svg_text.h"

namespace {

// Each search restarts one byte after the last match, so overlapping matches are each counted.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Sets only the rect, the font size and the alignment; every other field stays as a
// default-constructed CHUD has it.
CHUD Element(std::array<int, 4> rect, std::array<int, 2> fontsize, int textalign) {
    CHUD record;
    record.rect = rect;
    record.fontsize = fontsize;
    record.textalign = textalign;
    return record;
}

TEST(PreviewBoxTest, RectOrSampleTextByAlignment) {
    const struct {
        CHUD record;
        PreviewBox expected;
    } rows[] = {
        // A box keeps its rect whatever its alignment and font size.
        {Element({592, 432, 48, 48}, {16, 16}, kAlignRight), {592, 432, 48, 48}},
        {Element({4, 48, 76, 1}, {10, 10}, kAlignCenter), {4, 48, 76, 1}},
        // A text anchor is three characters wide and one character high.
        {Element({10, 100, 0, 0}, {8, 12}, kAlignLeft), {10, 100, 24, 12}},
        {Element({320, 60, 0, 0}, {16, 16}, kAlignCenter), {296, 60, 48, 16}},
        {Element({638, 4, 0, 0}, {16, 16}, kAlignRight), {590, 4, 48, 16}},
        {Element({320, 0, 0, 0}, {7, 9}, kAlignCenter), {309.5, 0, 21, 9}},
        // Only one side 0 is a box, not an anchor.
        {Element({100, 200, 0, 30}, {16, 16}, kAlignRight), {100, 200, 0, 30}},
        // Negative sizes turn around the edge, so that the SVG box stays valid.
        {Element({100, 200, -40, -10}, {16, 16}, kAlignLeft), {60, 190, 40, 10}},
    };
    // A worked case: a centred anchor at x 320 with font 7 by 9 is 3 × 7 = 21 wide, so x = 320 −
    // 21 / 2 = 309.5. A right-aligned one at 638 with font 16 starts at 638 − 48 = 590. Half
    // pixels are why the box holds doubles compared with EXPECT_DOUBLE_EQ.
    for (const auto& row : rows) {
        const PreviewBox box = PreviewBoxOf(row.record);
        const std::string where =
            "rect " + std::to_string(row.record.rect[0]) + " " +
            std::to_string(row.record.rect[1]) + " " + std::to_string(row.record.rect[2]) + " " +
            std::to_string(row.record.rect[3]) + " align " + std::to_string(row.record.textalign);
        EXPECT_DOUBLE_EQ(box.x, row.expected.x) << where;
        EXPECT_DOUBLE_EQ(box.y, row.expected.y) << where;
        EXPECT_DOUBLE_EQ(box.width, row.expected.width) << where;
        EXPECT_DOUBLE_EQ(box.height, row.expected.height) << where;
    }
}

TEST(HudPreviewTest, DrawsOnlyElementsThatDifferFromTheTemplate) {
    CKonwerter converter;
    // A freshly made converter has nothing placed, so its SVG holds no element group at all.
    EXPECT_EQ(
        Count(HudPreviewSvg(converter.hudElements, converter.hudFileName), "class=\"element\""),
        0u);

    // Values shared by the template and every element change no element block,
    // and the template itself is never drawn.
    for (CHUD& record : converter.hudElements) {
        // Every record, template included, gets the same font and rect, so no record differs from
        // the template.
        record.font = kFontThreeWave;
        record.rect = {1, 2, 3, 4};
    }
    for (int index = 0; index < kHudElementCount; ++index) {
        EXPECT_FALSE(IsPlacedElement(converter.hudElements, index)) << "index " << index;
    }

    // Any property that reaches the HUD file makes the element placed, even
    // one that does not move it.
    converter.hudElements[kHudConsole].textstyle = 0;
    // Neither of these changes the rect, yet each one alone is enough to make its record placed.
    converter.hudElements[kHudPreDecorate3].image = "gfx/2d/lag.jpg";
    EXPECT_TRUE(IsPlacedElement(converter.hudElements, kHudConsole));
    EXPECT_TRUE(IsPlacedElement(converter.hudElements, kHudPreDecorate3));
    const std::string svg = HudPreviewSvg(converter.hudElements, converter.hudFileName);
    EXPECT_EQ(Count(svg, "class=\"element\""), 2u);
    EXPECT_NE(svg.find("id=\"hud-" + std::to_string(kHudConsole) + "\""), std::string::npos);
    EXPECT_NE(svg.find("id=\"hud-" + std::to_string(kHudPreDecorate3) + "\""), std::string::npos);
    // The template's name never reaches the SVG.
    EXPECT_EQ(svg.find("!DEFAULT"), std::string::npos);
}

TEST(HudPreviewTest, TeamColoursAndBackgrounds) {
    CKonwerter converter;
    CHUD& own = converter.hudElements[kHudScoreOwn];
    own.rect = {542, 405, 48, 24};
    own.colorMode = kColorOwnTeam;
    own.bgcolor = {0.0f, 0.0f, 0.0f, 0.5f};
    CHUD& enemy = converter.hudElements[kHudScoreNme];
    enemy.rect = {590, 405, 48, 24};
    enemy.colorMode = kColorEnemy;
    CHUD& plain = converter.hudElements[kHudWeaponList];
    plain.rect = {8, 52, 80, 16};
    plain.color = {0.0f, 0.0f, 1.0f, 0.3f};
    plain.bgcolor = {1.0f, 1.0f, 1.0f, 0.0f};  // transparent: no fill

    const std::string svg = HudPreviewSvg(converter.hudElements, converter.hudFileName);
    // Cuts one element's group out of the SVG, from its opening tag to the first closing tag after
    // it. A missing group gives an empty string, which the ASSERTs below stop on before any search
    // runs inside it.
    const auto drawing = [&svg](int index) {
        const size_t start = svg.find("<g id=\"hud-" + std::to_string(index) + "\"");
        if (start == std::string::npos) return std::string();
        return svg.substr(start, svg.find("</g>", start) - start);
    };
    const std::string ownDrawing = drawing(kHudScoreOwn);
    const std::string enemyDrawing = drawing(kHudScoreNme);
    const std::string plainDrawing = drawing(kHudWeaponList);
    ASSERT_FALSE(ownDrawing.empty());
    ASSERT_FALSE(enemyDrawing.empty());
    ASSERT_FALSE(plainDrawing.empty());

    EXPECT_NE(ownDrawing.find("fill=\"#000000\" fill-opacity=\"0.5\""), std::string::npos)
        << ownDrawing;
    EXPECT_NE(plainDrawing.find("fill=\"none\""), std::string::npos) << plainDrawing;
    EXPECT_NE(plainDrawing.find("stroke=\"#0000ff\""), std::string::npos) << plainDrawing;
    // Own and enemy team colours are two different fixed colours, whatever
    // explicit colour the record still holds.
    const auto stroke = [](const std::string& text) {
        const size_t at = text.find("stroke=\"");
        // 8 skips the `stroke="` prefix, and 7 takes a "#rrggbb" colour.
        return at == std::string::npos ? std::string() : text.substr(at + 8, 7);
    };
    EXPECT_NE(stroke(ownDrawing), stroke(enemyDrawing));
    EXPECT_NE(stroke(ownDrawing), "#ffffff");
    EXPECT_NE(stroke(enemyDrawing), "#ffffff");
}

TEST(HudPreviewTest, TeamOutlinesInThePlayersPictureTeamColours) {
    CKonwerter converter;
    converter.hudElements[kHudScoreOwn].rect = {542, 405, 48, 24};
    converter.hudElements[kHudScoreOwn].colorMode = kColorOwnTeam;
    converter.hudElements[kHudScoreNme].rect = {590, 405, 48, 24};
    converter.hudElements[kHudScoreNme].colorMode = kColorEnemy;
    const std::string svg = HudPreviewSvg(converter.hudElements, converter.hudFileName);
    const auto stroke = [&svg](int index) {
        const size_t start = svg.find("<g id=\"hud-" + std::to_string(index) + "\"");
        // If the group is missing, start is npos, so this search also fails and the lambda returns
        // an empty string, which the EXPECTs then reject.
        const size_t at = svg.find("stroke=\"", start);
        return at == std::string::npos ? std::string() : svg.substr(at + 8, 7);
    };
    EXPECT_EQ(stroke(kHudScoreOwn),
              SvgColour(kOwnTeamColour.red, kOwnTeamColour.green, kOwnTeamColour.blue));
    EXPECT_EQ(stroke(kHudScoreNme),
              SvgColour(kEnemyColour.red, kEnemyColour.green, kEnemyColour.blue));
}

TEST(HudPreviewTest, StandaloneSvgOfTheVirtualScreen) {
    CKonwerter converter;
    converter.hudFileName = "a&b<c>_hud.cfg";
    const std::string svg = HudPreviewSvg(converter.hudElements, converter.hudFileName);
    // rfind from position 0 returns 0 only when the text starts with the XML prolog followed by
    // the svg tag.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_NE(svg.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 640 480\""), std::string::npos);
    // The file name in the SVG has &, < and > escaped, and its raw form appears nowhere.
    EXPECT_NE(svg.find("a&amp;b&lt;c&gt;_hud.cfg"), std::string::npos);
    EXPECT_EQ(svg.find("a&b"), std::string::npos);
    // The last 7 bytes are the closing tag and its newline, so nothing follows the drawing.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
