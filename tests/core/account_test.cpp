#include "account.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "naming.h"
#include "test_util.h"

namespace {

using testing_util::TempDir;
using testing_util::WriteFile;

// A small config: a bind, a copied OSP setting, the player's own rate (a
// fixed CPMA value), a CPMA-only variable, a second crosshair setting that
// wins over the first, and a last line without a line end.
constexpr const char* kSource =
    "bind w +forward\n"              // 1
    "seta cg_drawFPS \"1\"\r\n"      // 2
    "seta rate \"15000\"\n"          // 3
    "\n"                             // 4
    "seta cg_ammowarning \"1\"\n"    // 5
    "seta cg_drawcrosshair \"3\"\n"  // 6
    "set cg_drawcrosshair 14\n"      // 7
    "seta name \"player\"";          // 8

class AccountTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(dir_ / "osp.cfg", kSource);
        k_.sourcePath = dir_ / "osp.cfg";
        k_.targetPath = dir_ / "osp_cpma.cfg";
        k_.targetName = "osp_cpma";
        k_.Parsuj(ConversionOptions(), &account_);
        ASSERT_EQ(k_.result.status, ConversionStatus::kDone);
    }

    const SectionValue& Section(const std::string& name) const {
        const auto found = std::find_if(account_.section.begin(), account_.section.end(),
                                        [&](const SectionValue& v) { return v.name == name; });
        EXPECT_NE(found, account_.section.end()) << name;
        return *found;
    }

    TempDir dir_;
    CKonwerter k_;
    ConversionAccount account_;
};

TEST_F(AccountTest, EveryAssignmentOfAKnownVariableHasItsLineAndFate) {
    EXPECT_EQ(account_.lineCount, 8u) << "a last line without a line end still counts";
    struct Row {
        std::uint64_t line;
        LineFate fate;
        const char* variable;
    };
    const Row rows[] = {
        {2, LineFate::kCopied, "cg_drawfps"},
        {3, LineFate::kTakenOver, "rate"},
        {5, LineFate::kTakenOver, "cg_ammowarning"},
        {6, LineFate::kTakenOver, "cg_drawcrosshair"},
        {7, LineFate::kTakenOver, "cg_drawcrosshair"},
    };
    ASSERT_EQ(account_.lines.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].variable);
        EXPECT_EQ(account_.lines[i].line, rows[i].line);
        EXPECT_EQ(account_.lines[i].fate, rows[i].fate);
        EXPECT_EQ(account_.lines[i].variable, rows[i].variable);
    }
    EXPECT_EQ(account_.lines[1].text, "seta rate \"15000\"");
    EXPECT_TRUE(account_.lines[0].text.empty()) << "copied lines keep no text";
}

TEST_F(AccountTest, SectionValuesSayWhereTheyCameFrom) {
    ASSERT_EQ(account_.section.size(), static_cast<size_t>(kCpmaVarCount - 1))
        << "snaps is not written";
    EXPECT_EQ(account_.section.front().name, "cg_altlightning") << "in the order of the section";

    const SectionValue& crosshair = Section("cg_drawcrosshair");
    EXPECT_EQ(crosshair.how, SectionSource::kTranslated);
    EXPECT_EQ(crosshair.value, "4");
    ASSERT_EQ(crosshair.from.size(), 1u);
    EXPECT_EQ(crosshair.from[0].variable, "cg_drawcrosshair");
    EXPECT_EQ(crosshair.from[0].value, "14");
    EXPECT_EQ(crosshair.from[0].line, 7u) << "the line that set it last";

    const SectionValue& rate = Section("rate");
    EXPECT_EQ(rate.how, SectionSource::kFixed);
    EXPECT_EQ(rate.value, "25000");
    EXPECT_EQ(rate.own.value, "15000");
    EXPECT_EQ(rate.own.line, 3u);

    const SectionValue& ammo = Section("cg_ammowarning");
    EXPECT_EQ(ammo.how, SectionSource::kKept);
    EXPECT_EQ(ammo.value, "1");
    EXPECT_EQ(ammo.own.line, 5u);

    const SectionValue& railStep = Section("cg_railringstep");
    EXPECT_EQ(railStep.how, SectionSource::kTranslated);
    ASSERT_EQ(railStep.from.size(), 1u);
    EXPECT_EQ(railStep.from[0].variable, "r_railsegmentlength");
    EXPECT_EQ(railStep.from[0].line, 0u) << "kept its default";

    EXPECT_EQ(Section("cg_smoke_sg").how, SectionSource::kKept)
        << "trails on: smoke not translated";
    EXPECT_EQ(Section("ch_file").how, SectionSource::kFixed);
    EXPECT_EQ(Section("ch_file").value, "osp_cpma_hud");
}

TEST_F(AccountTest, HudInputsAndFiles) {
    const auto fps =
        std::find_if(account_.hudInputs.begin(), account_.hudInputs.end(),
                     [](const SettingOrigin& s) { return s.variable == "cg_drawfps"; });
    ASSERT_NE(fps, account_.hudInputs.end());
    EXPECT_EQ(fps->value, "1");
    EXPECT_EQ(fps->line, 2u);
    EXPECT_EQ(ExecNameOf(k_.result.Config()), "osp_cpma");
    EXPECT_EQ(k_.result.Config(), k_.targetPath);
    EXPECT_EQ(k_.result.hudFile, k_.HudFilePath());
}

TEST_F(AccountTest, ExplainNamesTheOverriddenValueFirstAndFitsEightyColumns) {
    const std::string text = ExplainText(k_.result, account_);
    const size_t rate = text.find("your rate \"15000\" (line 3) is set to \"25000\"");
    ASSERT_NE(rate, std::string::npos) << text;
    EXPECT_LT(rate, text.find("line 5: seta cg_ammowarning")) << text;
    EXPECT_NE(text.find("4 lines were copied unchanged."), std::string::npos) << text;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
        start = end + 1;
    }
}

// Every pair of elements the HUD draws over each other, one-on-one first,
// each element with its box; a pair too long for a line takes two.
TEST_F(AccountTest, ExplainListsEveryOverlapWithBothBoxes) {
    using S = HudSituation;
    struct Row {
        const char* what;
        std::vector<HudOverlap> overlaps;
        const char* expected;
    };
    const Row rows[] = {
        {"none", {}, "\nYour new HUD draws no element over another.\n"},
        {"one pair",
         {{S::kTeam, kHudChat3, kHudItemPickup, {10, 412, 192, 10}, {16, 412, 110, 14}}},
         "\nElements your new HUD draws over each other, each with the box it takes\n"
         "(x y width height on the game's 640 x 480 screen):\n"
         "  in a team game:\n"
         "    Chat3 (10 412 192 10) and ItemPickup (16 412 110 14)\n"},
        {"both situations, a pair on two lines",
         {{S::kOneOnOne,
           kHudStatusBarArmorCount,
           kHudStatusBarHealthCount,
           {123.5, 456.25, 100, 24},
           {200, 456, 100.75, 24}},
          {S::kTeam, kHudFps, kHudTeam1, {590, 48, 48, 16}, {420, 40, 220, 12}},
          {S::kTeam, kHudFps, kHudTeam2, {590, 48, 48, 16}, {420, 52, 220, 12}}},
         "  in a one-on-one game:\n"
         "    StatusBar_ArmorCount (123.5 456.25 100 24)\n"
         "      and StatusBar_HealthCount (200 456 100.75 24)\n"
         "  in a team game:\n"
         "    FPS (590 48 48 16) and Team1 (420 40 220 12)\n"
         "    FPS (590 48 48 16) and Team2 (420 52 220 12)\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ConversionResult result = k_.result;
        result.hudOverlaps = row.overlaps;
        const std::string text = ExplainText(result, account_);
        const size_t at = text.find(row.expected);
        ASSERT_NE(at, std::string::npos) << text;
        // After the HUD's settings, before the count of copied lines.
        EXPECT_GT(at, text.find("The HUD was built from these OSP settings:")) << text;
        EXPECT_LT(at, text.find("lines were copied unchanged.")) << text;
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
            EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
            start = end + 1;
        }
    }
}

TEST(AccountFailureTest, AFailedConversionSaysWhyAndWritesNothing) {
    TempDir dir;
    CKonwerter k;
    ConversionAccount account;
    k.sourcePath = dir / "missing.cfg";
    k.targetPath = dir / "out.cfg";
    k.targetName = "out";
    k.Parsuj(ConversionOptions(), &account);
    EXPECT_EQ(k.result.status, ConversionStatus::kFailed);
    EXPECT_NE(k.result.error.find("missing.cfg"), std::string::npos);
    EXPECT_TRUE(k.result.Config().empty());
    EXPECT_TRUE(account.section.empty());
    EXPECT_EQ(ExplainText(k.result, account),
              "Nothing was converted, so there is nothing to explain.\n");
}

TEST(ConversionStatusTest, OneFileChosenOnPurposeIsDoneAtAnySize) {
    // Written as one file (no parts), as --exec-limit 0 asks: the player's
    // choice, done on either side of the game's buffer.
    TempDir dir;
    CKonwerter k;
    ConversionAccount account;
    ConversionOptions options;
    options.execLimit = 0;
    k.SetPaths(dir / "in.cfg", dir / "out.cfg");
    WriteFile(k.sourcePath, "");
    k.Parsuj(options, &account);
    const size_t section = static_cast<size_t>(k.result.configBytes);
    for (const size_t bytes : {size_t{16383}, size_t{16384}}) {
        std::string line(bytes - section - kLineEnd.size(), 'x');
        line.replace(0, 2, "//");
        WriteFile(k.sourcePath, line + "\n");
        k.Parsuj(options, &account);
        ASSERT_EQ(k.result.configBytes, bytes);
        EXPECT_EQ(k.result.status, ConversionStatus::kDone) << bytes;
        EXPECT_STREQ(StatusText(k.result.status), "done") << bytes;
    }
    // By default the same sizes are split; what cannot be split is too large.
    options.execLimit = kExecBufferSize;
    WriteFile(k.sourcePath, "//" + std::string(20000, 'x') + "\n");
    k.Parsuj(options, &account);
    EXPECT_EQ(k.result.status, ConversionStatus::kTooLarge);
    EXPECT_STREQ(StatusText(k.result.status), "too large");
}

TEST(AccountExplainTest, AFixedValueTheSourceAlreadyHadIsNoReplacement) {
    TempDir dir;
    CKonwerter k;
    ConversionAccount account;
    k.SetPaths(dir / "in.cfg");
    WriteFile(k.sourcePath, "seta rate \"25000\"\nseta cl_timenudge \"-20\"\n");
    k.Parsuj(ConversionOptions(), &account);
    const std::string explained = ExplainText(k.result, account);
    EXPECT_EQ(explained.find("your rate"), std::string::npos) << explained;
    EXPECT_NE(explained.find("your cl_timenudge \"-20\" (line 2) is set to \"0\""),
              std::string::npos)
        << explained;
}

}  // namespace
