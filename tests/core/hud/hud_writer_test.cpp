/*
 * Tests how HUD records become text and files. HUD2String writes one record as its name followed
 * by a braced block. A record named exactly "!DEFAULT" writes every property it has; any other
 * record writes only the properties that differ from the template record at kHudTemplate, in a
 * fixed order. HudFileText joins all blocks, each followed by an empty line. ZapiszHUD stores that
 * text and writes it into a "hud" directory beside targetPath. Each test builds its own
 * CKonwerter, so no state carries between tests.
 */
#include "hud/hud_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "CKonwerter.h"
#include "files/files.h"
#include "test_util.h"

namespace {

using testing_util::ReadFile;
using testing_util::TempDir;
using testing_util::WriteFile;
namespace fs = std::filesystem;

// The template's block right after construction. It holds nine properties; time, the flags, model
// and image appear only once they are set, as TemplateWritesEveryPropertyItHas shows.
const char* const kTemplateBlock =
    "!DEFAULT\n"
    "{\n"
    "  rect 0 0 0 0\n"
    "  font ID\n"
    "  fontsize 16 16\n"
    "  color 1.0 1.0 1.0 1.0\n"
    "  bgcolor 0.0 0.0 0.0 0.0\n"
    "  fade 1.0 1.0 1.0 1.0\n"
    "  angles 0 0 0 0\n"
    "  textalign R\n"
    "  textstyle 1\n"
    "}";

// A record equal to the template in every field but its name.
CHUD AsTemplate(const CKonwerter& k, const char* name) {
    // Copying the template and changing only the name gives an element that differs in nothing, so
    // HUD2String writes an empty block for it unless the name is "!DEFAULT".
    CHUD record = k.hudElements[kHudTemplate];
    record.name = name;
    return record;
}

// The file on disk uses kLineEnd while hudText holds plain '\n', so the expected file content is
// rebuilt character by character. For example, with a kLineEnd of "\r\n", "a\nb" becomes "a\r\nb".
std::string WithPlatformLineEnds(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += kLineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

TEST(HudWriterTest, TemplateBlockAfterInit) {
    CKonwerter k;
    // The template block equals kTemplateBlock exactly, with no trailing newline after the closing
    // brace.
    EXPECT_EQ(k.HUD2String(k.hudElements[kHudTemplate]), kTemplateBlock);
}

// Only the five changed properties are written. Font, colours, fade and angles still match the
// template and are left out.
TEST(HudWriterTest, FragMessageOfThePlainHud) {
    CKonwerter k;
    CHUD frag = AsTemplate(k, "FragMessage");
    frag.rect = {320, 105, 0, 0};
    frag.fontsize = {16, 26};
    frag.textalign = kAlignCenter;
    frag.time = 3000;
    frag.monospace = true;
    // The lines come out as rect, fontsize, textalign, time, monospace: the writer's order, not
    // the order the fields were set in.
    EXPECT_EQ(k.HUD2String(frag),
              "FragMessage\n"
              "{\n"
              "  rect 320 105 0 0\n"
              "  fontsize 16 26\n"
              "  textalign C\n"
              "  time 3000\n"
              "  monospace\n"
              "}");
}

TEST(HudWriterTest, EnemyScoreOfThePlainHud) {
    CKonwerter k;
    CHUD score = AsTemplate(k, "Score_NME");
    score.rect = {590, 405, 48, 24};
    // An enemy colour mode is written as the letter E instead of four numbers. An explicit
    // background whose alpha differs from the template's is written as its numbers.
    score.colorMode = kColorEnemy;
    score.bgcolorMode = kColorExplicit;
    score.bgcolor = {0.0f, 0.0f, 0.0f, 0.5f};
    score.fill = true;
    score.monospace = true;
    EXPECT_EQ(k.HUD2String(score),
              "Score_NME\n"
              "{\n"
              "  rect 590 405 48 24\n"
              "  color E\n"
              "  bgcolor 0.0 0.0 0.0 0.5\n"
              "  fill\n"
              "  monospace\n"
              "}");
}

TEST(HudWriterTest, ElementLikeTheTemplateIsAnEmptyBlock) {
    CKonwerter k;
    // Console already equals the template after construction. After ToHUD it and the other listed
    // elements still equal it, so each writes just its name and empty braces.
    EXPECT_EQ(k.HUD2String(k.hudElements[kHudConsole]), "Console\n{\n}");
    k.ToHUD();
    for (int id : {kHudConsole, kHudTeamIconNme, kHudTeamIconOwn, kHudChat1, kHudChat8}) {
        EXPECT_EQ(k.HUD2String(k.hudElements[id]), k.hudElements[id].name + "\n{\n}");
    }
}

// A template with every property set shows the full order: rect, font, fontsize, color, bgcolor,
// fade, angles, textalign, textstyle, time, the four flags, model, image. The own-team mode is
// written as T, and strings are quoted.
TEST(HudWriterTest, TemplateWritesEveryPropertyItHas) {
    CKonwerter k;
    CHUD& base = k.hudElements[kHudTemplate];
    base.font = kFontThreeWave;
    base.colorMode = kColorOwnTeam;
    base.textalign = kAlignCenter;
    base.textstyle = -2;
    base.rect = {-1, 2, 3, 4};
    base.time = 250;
    base.fill = base.monospace = base.doublebar = base.draw3d = true;
    base.model = "m.md3";
    base.image = "i.tga";
    EXPECT_EQ(k.HUD2String(base),
              "!DEFAULT\n"
              "{\n"
              "  rect -1 2 3 4\n"
              "  font THREEWAVE\n"
              "  fontsize 16 16\n"
              "  color T\n"
              "  bgcolor 0.0 0.0 0.0 0.0\n"
              "  fade 1.0 1.0 1.0 1.0\n"
              "  angles 0 0 0 0\n"
              "  textalign C\n"
              "  textstyle -2\n"
              "  time 250\n"
              "  fill\n"
              "  monospace\n"
              "  doublebar\n"
              "  draw3d\n"
              "  model \"m.md3\"\n"
              "  image \"i.tga\"\n"
              "}");
}

// Which properties an element writes, compared with a changed template.
TEST(HudWriterTest, ElementWritesOnlyWhatDiffersFromTheTemplate) {
    // Each row changes the template, then changes a copy of it. Only the difference between the
    // two should reach the block. Captureless lambdas convert to the function pointers stored
    // here.
    const struct {
        const char* rule;
        void (*setTemplate)(CHUD&);
        void (*setElement)(CHUD&);
        const char* lines;  // the lines between "{\n" and "}"
        // clang-format off
    } rows[] = {
        {"explicit colour equal to the template's colour, whatever the template's mode",
         [](CHUD& t) { t.colorMode = kColorOwnTeam; t.color = {0.3f, 0.3f, 0.3f, 0.5f}; },
         [](CHUD& e) { e.colorMode = kColorExplicit; e.color = {0.3f, 0.3f, 0.3f, 0.5f}; }, ""},
        {"explicit colour that differs", [](CHUD&) {},
         [](CHUD& e) { e.color = {1.0f, 1.0f, 1.0f, 0.4f}; }, "  color 1.0 1.0 1.0 0.4\n"},
        {"own team colour", [](CHUD&) {}, [](CHUD& e) { e.colorMode = kColorOwnTeam; },
         "  color T\n"},
        {"enemy colour also set on the template",
         [](CHUD& t) { t.colorMode = kColorEnemy; }, [](CHUD& e) { e.colorMode = kColorEnemy; },
         ""},
        {"own team colour against an enemy template",
         [](CHUD& t) { t.colorMode = kColorEnemy; }, [](CHUD& e) { e.colorMode = kColorOwnTeam; },
         "  color T\n"},
        {"flag set on both is left to the template",
         [](CHUD& t) { t.fill = t.monospace = t.doublebar = t.draw3d = true; },
         [](CHUD& e) { e.fill = e.monospace = e.doublebar = e.draw3d = true; }, ""},
        {"flags in their order", [](CHUD&) {},
         [](CHUD& e) { e.draw3d = e.doublebar = e.monospace = e.fill = true; },
         "  fill\n  monospace\n  doublebar\n  draw3d\n"},
        {"flag cleared on the element is not written",
         [](CHUD& t) { t.fill = true; }, [](CHUD& e) { e.fill = false; }, ""},
        {"model equal to the template's", [](CHUD& t) { t.model = "a.md3"; },
         [](CHUD& e) { e.model = "a.md3"; }, ""},
        {"empty model and image under a template that has them",
         [](CHUD& t) { t.model = "a.md3"; t.image = "b.tga"; },
         [](CHUD& e) { e.model.clear(); e.image.clear(); }, ""},
        {"model and image that differ", [](CHUD&) {},
         [](CHUD& e) { e.model = "x y.md3"; e.image = "gfx/\"q\".tga"; },
         "  model \"x y.md3\"\n  image \"gfx/\"q\".tga\"\n"},
        {"time 0 under a timed template", [](CHUD& t) { t.time = 500; },
         [](CHUD& e) { e.time = 0; }, ""},
        {"time equal to the template's", [](CHUD& t) { t.time = 500; },
         [](CHUD& e) { e.time = 500; }, ""},
        {"time that differs, negative", [](CHUD&) {}, [](CHUD& e) { e.time = -7; },
         "  time -7\n"},
        {"one rect number", [](CHUD&) {}, [](CHUD& e) { e.rect[3] = -183; },
         "  rect 0 0 0 -183\n"},
        {"one fontsize number", [](CHUD&) {}, [](CHUD& e) { e.fontsize[0] = 12; },
         "  fontsize 12 16\n"},
        {"font", [](CHUD&) {}, [](CHUD& e) { e.font = kFontIdBlock; }, "  font IDBLOCK\n"},
        {"ID font under a THREEWAVE template", [](CHUD& t) { t.font = kFontThreeWave; },
         [](CHUD& e) { e.font = kFontId; }, "  font ID\n"},
        {"background is written whatever its mode", [](CHUD&) {},
         [](CHUD& e) { e.bgcolorMode = kColorEnemy; e.bgcolor = {0.0f, 0.0f, 0.0f, 0.3f}; },
         "  bgcolor 0.0 0.0 0.0 0.3\n"},
        {"background mode alone is not written", [](CHUD&) {},
         [](CHUD& e) { e.bgcolorMode = kColorOwnTeam; }, ""},
        {"fade", [](CHUD&) {}, [](CHUD& e) { e.fade[1] = 0.2f; }, "  fade 1.0 0.2 1.0 1.0\n"},
        {"angles", [](CHUD&) {}, [](CHUD& e) { e.angles = {0, 180, 0, 20}; },
         "  angles 0 180 0 20\n"},
        {"alignment and style", [](CHUD&) {},
         [](CHUD& e) { e.textalign = kAlignLeft; e.textstyle = 0; },
         "  textalign L\n  textstyle 0\n"},
        {"all properties in their order", [](CHUD&) {},
         [](CHUD& e) {
             // The fields are set in reverse of the expected output, so the row shows that the
             // writer's order, not assignment order, decides the lines.
             e.image = "i";
             e.model = "m";
             e.draw3d = true;
             e.time = 1;
             e.textstyle = 3;
             e.textalign = kAlignCenter;
             e.angles[0] = 1;
             e.fade[0] = 0.0f;
             e.bgcolor[0] = 1.0f;
             e.colorMode = kColorEnemy;
             e.fontsize[1] = 1;
             e.font = kFontIdBlock;
             e.rect[0] = 1;
         },
         "  rect 1 0 0 0\n  font IDBLOCK\n  fontsize 16 1\n  color E\n"
         "  bgcolor 1.0 0.0 0.0 0.0\n  fade 0.0 1.0 1.0 1.0\n  angles 1 0 0 0\n"
         "  textalign C\n  textstyle 3\n  time 1\n  draw3d\n  model \"m\"\n  image \"i\"\n"},
    };
    // clang-format on
    for (const auto& row : rows) {
        // A fresh converter for each row keeps one row's template change from leaking into the
        // next.
        CKonwerter k;
        // The template is changed before it is copied, so the element starts equal to the changed
        // template and differs only by what setElement does.
        row.setTemplate(k.hudElements[kHudTemplate]);
        CHUD element = k.hudElements[kHudTemplate];
        element.name = "E";
        row.setElement(element);
        EXPECT_EQ(k.HUD2String(element), std::string("E\n{\n") + row.lines + "}") << row.rule;
    }
}

TEST(HudWriterTest, NanColourComponentAlwaysDiffers) {
    CKonwerter k;
    // NaN never compares equal to itself. The copied element's background therefore counts as
    // differing from the template and is written, though both hold the same bits.
    k.hudElements[kHudTemplate].bgcolor[2] = std::nanf("");
    CHUD element = AsTemplate(k, "E");
    EXPECT_NE(k.HUD2String(element).find("  bgcolor 0.0 0.0 "), std::string::npos);
}

// Colours are written one decimal each, rounded as printf's "%.1f" rounds
// the value: ties of the binary value go to even, and values past what a
// float's decimals show keep all their digits.
TEST(HudWriterTest, ColourComponentsAreRoundedAsPrintfRoundsThem) {
    // Ties such as 0.25, values that are inexact in binary such as 0.05, signed zero, huge values
    // and the infinities. Each one must come out exactly as the C library prints it.
    const float values[] = {0.0f,     -0.0f,  0.05f,   0.15f,    0.25f,    0.35f,
                            0.45f,    0.95f,  0.999f,  -0.25f,   -0.05f,   1.25f,
                            2.5f,     1e-8f,  1e7f,    3.4e38f,  -3.4e38f, 1.0f / 3,
                            2.0f / 3, 0.125f, 100.05f, INFINITY, -INFINITY};
    CKonwerter k;
    for (const float value : values) {
        CHUD record = AsTemplate(k, "Fps");
        record.bgcolor = {value, value, 0.5f, value};
        // The expected line is built with snprintf itself. The float is promoted to double for
        // "%.1f", so the writer must match printf for every value listed.
        char expected[256];
        std::snprintf(expected, sizeof expected, "  bgcolor %.1f %.1f %.1f %.1f\n", value, value,
                      0.5f, value);
        EXPECT_NE(k.HUD2String(record).find(expected), std::string::npos)
            << "value " << value << ": " << k.HUD2String(record);
    }
    // A NaN, which no layout makes, is written by its sign alike on every
    // system (the C libraries' printf differ there).
    for (const float value : {std::nanf(""), -std::nanf("")}) {
        CHUD record = AsTemplate(k, "Fps");
        record.bgcolor = {value, 0.5f, 0.5f, 0.5f};
        // Only the sign bit chooses between "nan" and "-nan", so the expected text does not depend
        // on which C library is used.
        const std::string expected =
            std::signbit(value) ? "  bgcolor -nan 0.5 0.5 0.5\n" : "  bgcolor nan 0.5 0.5 0.5\n";
        EXPECT_NE(k.HUD2String(record).find(expected), std::string::npos) << k.HUD2String(record);
    }
}

TEST(HudWriterTest, RecordNamedDefaultIsWrittenAsTheTemplate) {
    CKonwerter k;
    // The full-template form is chosen by the exact name "!DEFAULT". The match is case-sensitive:
    // "!default" is treated as an ordinary element and, being equal to the template, writes an
    // empty block.
    CHUD record = AsTemplate(k, "!DEFAULT");
    EXPECT_EQ(k.HUD2String(record), kTemplateBlock);
    CHUD lowerCase = AsTemplate(k, "!default");
    EXPECT_EQ(k.HUD2String(lowerCase), "!default\n{\n}");
}

TEST(HudWriterTest, ThreeWaveTemplateWithTeamOverlay) {
    CKonwerter k;
    // With the three-wave font and team overlay settings on, ToHUD gives the template the
    // THREEWAVE font. Team1's ID font then differs from the template and is written, and Team1
    // writes time 3000 against the template's unset time.
    k.ospVars[kOspCh3WaveFont].value = "1";
    k.ospVars[kOspCgDrawTeamOverlay].value = "1";
    k.ToHUD();
    const std::string text = HudFileText(k.hudElements);
    EXPECT_EQ(text.find("!DEFAULT\n{\n  rect 0 0 0 0\n  font THREEWAVE\n"), 0u);
    EXPECT_EQ(k.HUD2String(k.hudElements[kHudTeam1]),
              "Team1\n"
              "{\n"
              "  rect 0 0 640 11\n"
              "  font ID\n"
              "  fontsize 6 11\n"
              "  color T\n"
              "  bgcolor 0.0 0.0 0.0 0.3\n"
              "  textstyle 0\n"
              "  time 3000\n"
              "  monospace\n"
              "}");
    // In the file, Console's empty block is still present and followed by an empty line.
    EXPECT_NE(text.find("Console\n{\n}\n\n"), std::string::npos);
}

TEST(HudWriterTest, SevenPreDecorateBlocksFollowTheTemplate) {
    CKonwerter k;
    // A fresh converter's file starts with the template block, then an empty line, then seven
    // empty PreDecorate blocks.
    const std::string text = HudFileText(k.hudElements);
    const std::string empty = "PreDecorate\n{\n}\n\n";
    std::string sevenBlocks;
    for (int i = 0; i < 7; ++i) sevenBlocks += empty;
    // The compared prefix is the template, the "\n\n" after it, and the seven blocks, each ending
    // in "\n\n".
    EXPECT_EQ(text.substr(0, std::string(kTemplateBlock).size() + 2 + sevenBlocks.size()),
              std::string(kTemplateBlock) + "\n\n" + sevenBlocks);
    // The last block, also followed by an empty line.
    const std::string last = "WeaponList\n{\n}\n\n";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

// Whole HUD files for two source configs, written out element by element.
TEST(HudWriterTest, WholeFileForDefaultSettings) {
    CKonwerter k;
    k.targetName = "T";
    // Init followed by ToHUD must reproduce the stored default HUD file byte for byte.
    k.Init();
    k.ToHUD();
    EXPECT_EQ(HudFileText(k.hudElements), ReadFile(VANTORIX_TEST_DATA "/default_hud.cfg"));
}

TEST(HudWriterTest, WholeFileWithoutTheOspHud) {
    CKonwerter k;
    k.targetName = "T";
    k.Init();
    // Turning cg_enableOspHud off gives the plain HUD file instead.
    k.ospVars[kOspCgEnableOspHud].value = "0";
    k.ToHUD();
    EXPECT_EQ(HudFileText(k.hudElements), ReadFile(VANTORIX_TEST_DATA "/plain_hud.cfg"));
}

TEST(HudWriterTest, WritesTheFileIntoAHudDirectoryBesideTheConfig) {
    TempDir dir;
    CKonwerter k;
    k.targetPath = dir / "mine_cpma.cfg";
    k.targetName = "mine_cpma";
    k.ToHUD();
    // ZapiszHUD names the file targetName plus "_hud.cfg", keeps the text in hudText and writes it
    // under "hud" in targetPath's directory, using platform line ends.
    k.ZapiszHUD();
    EXPECT_TRUE(k.result.error.empty());
    EXPECT_EQ(k.hudFileName, "mine_cpma_hud.cfg");
    EXPECT_EQ(k.hudText, HudFileText(k.hudElements));
    const std::string path = (dir.path() / "hud" / "mine_cpma_hud.cfg").string();
    EXPECT_EQ(ReadFile(path), WithPlatformLineEnds(k.hudText));

    // A second run replaces the file.
    k.Init();
    k.ospVars[kOspCgEnableOspHud].value = "0";
    k.ToHUD();
    k.ZapiszHUD();
    EXPECT_EQ(ReadFile(path), WithPlatformLineEnds(ReadFile(VANTORIX_TEST_DATA "/plain_hud.cfg")));

    // Another name for the same destination: the HUD file is named after it.
    k.targetName = "other";
    // ToHUD is not run again here. Only targetName changed, and that alone decides the new file's
    // name.
    k.ZapiszHUD();
    EXPECT_TRUE(fs::exists(dir.path() / "hud" / "other_hud.cfg"));
}

TEST(HudWriterTest, EmptyDestinationWritesNothing) {
    CKonwerter k;
    k.hudFileName = "earlier_hud.cfg";
    k.hudText = "earlier";
    k.targetName = "T";
    // targetPath is never set in this test. ZapiszHUD leaves the earlier name and text untouched
    // and reports no error.
    k.ZapiszHUD();
    EXPECT_EQ(k.hudFileName, "earlier_hud.cfg");
    EXPECT_EQ(k.hudText, "earlier");
    EXPECT_TRUE(k.result.error.empty());
}

TEST(HudWriterTest, FileInTheWayOfTheDirectoryIsReportedAndTheTextKept) {
    TempDir dir;
    // A plain file named "hud" stands where the directory must go.
    WriteFile(dir / "hud", "not a directory");
    CKonwerter k;
    k.targetPath = dir / "mine_cpma.cfg";
    k.targetName = "mine_cpma";
    // ZapiszHUD still sets the file name and text, then reports an error that names the blocked
    // path. The existing file is left unchanged.
    k.ZapiszHUD();
    EXPECT_EQ(k.hudFileName, "mine_cpma_hud.cfg");
    EXPECT_EQ(k.hudText, HudFileText(k.hudElements));
    ASSERT_FALSE(k.result.error.empty());
    EXPECT_NE(k.result.error.find((dir.path() / "hud").string()), std::string::npos)
        << k.result.error;
    EXPECT_EQ(ReadFile(dir / "hud"), "not a directory");
}

}  // namespace
