/*
 * Tests the text a conversion report shows the player. MakeReport turns a ConversionResult into
 * styled segments, and PlainText joins their text. OneFileSizeRemark, KeptCopiesText,
 * GameExplainText and BufferSizeText each yield a single sentence or phrase. Some tests build a
 * result by hand through Converted, which borrows CKonwerter's path derivation and then sets
 * fields directly. Others run CKonwerter::Parsuj on files written into a TempDir, so sizes and
 * statuses come from a real conversion. Checks compare whole texts, prefixes, suffixes and the
 * sequence of segment styles, so a change to any sentence's wording or colour surfaces here.
 */
#include "report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "naming.h"
#include "test_util.h"

namespace {

using testing_util::TempDir;
using testing_util::WriteFile;

// The result of a successful conversion of a source into a destination
// (derived from the source when empty).
ConversionResult Converted(const std::string& source, const std::string& destination) {
    // SetPaths must run before targetPath and HudFilePath are read, since both derive from the
    // paths given here. With an empty destination, the names come from the source: "my.cfg" gives
    // my_cpma.cfg and my_hud.cfg.
    CKonwerter k;
    k.SetPaths(source, destination);
    ConversionResult result;
    result.status = ConversionStatus::kDone;
    // A single part stands for a conversion that needed no split.
    result.configParts = {k.targetPath};
    result.hudFile = k.HudFilePath();
    return result;
}

// How many bytes the CPMA section adds to a source of one unended line.
size_t ConfigSectionBytes(CKonwerter& k) {
    // Overwriting the source with one byte leaves configBytes as that byte plus what the
    // conversion adds. The caller relies on this size not depending on the options it later passes
    // to Parsuj.
    WriteFile(k.sourcePath, "x");
    k.Parsuj();
    // Subtracting the one source byte leaves the section's own size. The cast lets callers
    // subtract the result from a size_t count.
    return static_cast<size_t>(k.result.configBytes) - 1;
}

TEST(ReportTest, NoSourceChosen) {
    // With no SetPaths call there is no source, so Parsuj fails, and the report is that one red
    // sentence.
    CKonwerter k;
    k.Parsuj();
    EXPECT_EQ(k.result.status, ConversionStatus::kFailed);
    const Report report = MakeReport(k.result);
    ASSERT_EQ(report.segments.size(), 1u);
    EXPECT_EQ(report.segments[0].style, ReportStyle::kRed);
    EXPECT_EQ(report.segments[0].text, "Choose the source file!");
}

TEST(ReportTest, DoneNamesTheFilesInTheirColours) {
    // The empty destination makes every name in the report follow the source's stem "my".
    const Report report = MakeReport(Converted("/q3/my.cfg", ""));
    // Folders are written as the player's system writes them.
    const std::string sep(kFolderSeparator);
    EXPECT_EQ(PlainText(report),
              "Done!\n"
              "Now type \\exec my_cpma in the console.\n"
              "Make sure that:\n"
              "- my_cpma.cfg file is in the baseq3 directory\n"
              "- my_hud.cfg file is in the baseq3" +
                  sep +
                  "hud directory and there is no other file with "
                  "the same name in the cpma" +
                  sep + "hud directory or just copy the my_hud.cfg file to the cpma" + sep +
                  "hud directory");
    // Navy for the names and commands, red for the instruction, black for the rest.
    std::string styles;
    // Each segment maps to one letter, and any style other than navy or red counts as 'B'. A split
    // or merged segment therefore changes the string's length and fails too.
    for (const ReportSegment& s : report.segments) {
        styles += s.style == ReportStyle::kNavy ? 'N' : s.style == ReportStyle::kRed ? 'R' : 'B';
    }
    EXPECT_EQ(styles, "NRNNRBNBNBBNB");
}

TEST(ReportTest, HandPickedDestinationIsNamedAsWritten) {
    // A hand-picked destination is used as given: the exec command drops ".cfg" and adds no
    // "_cpma".
    const std::string text = PlainText(MakeReport(Converted("/q3/my.cfg", "/q3/new.cfg")));
    EXPECT_NE(text.find("Now type \\exec new in the console.\n"), std::string::npos);
    EXPECT_NE(text.find("- new.cfg file is in the baseq3 directory\n"), std::string::npos);
}

// One file whatever its size is the player's choice: the usual report, the
// command to type and the folders, then from the game's own buffer (16384
// bytes) one remark on the file's size and the engines whose buffer holds it.
TEST(ReportTest, OneFileChosenOnPurposeIsDoneWithARemarkOnItsSize) {
    // The remark is start, the size, then held or none, depending on whether the 128 KB buffer
    // still holds the file.
    const std::string start = "The config is written as one file of ";
    const std::string held =
        ", as you chose: ioquake3's exec buffer of 128 KB holds it, but id's and CPMA's "
        "clients' of 16 KB do not.";
    const std::string none =
        ", as you chose: no engine's buffer holds it, neither ioquake3's exec buffer of 128 KB "
        "nor id's and CPMA's clients' of 16 KB.";
    struct Row {
        size_t bytes;
        std::string remark;  // the report's last line; empty for none
    };
    // The sizes are chosen at the edges of the two buffers. 16383 is one byte below the game's
    // buffer, so no remark. 16384 gets one. 131071 bytes is still held, and prints as 128.0 KB
    // because 131071/1024 = 127.999 rounds up. 131072 is held by no engine. 18330/1024 = 17.90,
    // hence 17.9 KB.
    const Row rows[] = {
        {16383, ""},
        {16384, start + "16384 bytes (16.0 KB)" + held},
        {18330, start + "18330 bytes (17.9 KB)" + held},
        {131071, start + "131071 bytes (128.0 KB)" + held},
        {131072, start + "131072 bytes (128.0 KB)" + none},
    };
    // The usual report ends here, so rows without a remark must end exactly with this.
    const std::string folders =
        "file to the cpma" + std::string(kFolderSeparator) + "hud directory";
    TempDir dir;
    CKonwerter k;
    ConversionOptions oneFile;
    // An execLimit of 0 asks for one file whatever its size, which is why every row expects
    // exactly one config part.
    oneFile.execLimit = 0;
    // The same CKonwerter and source file serve every row, each row rewriting the source before
    // parsing.
    k.SetPaths(dir / "my.cfg");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes);
        // ConfigSectionBytes runs as the argument is computed, before this write, so its one-byte
        // probe cannot clobber the padding. The source is sized so that the padding plus the
        // section totals exactly row.bytes. Like the probe, it has no line end.
        WriteFile(k.sourcePath, std::string(row.bytes - ConfigSectionBytes(k), 'x'));
        k.Parsuj(oneFile);
        ASSERT_EQ(k.result.configBytes, row.bytes);
        EXPECT_EQ(k.result.status, ConversionStatus::kDone);
        EXPECT_EQ(k.result.configParts.size(), 1u);
        const std::string text = PlainText(MakeReport(k.result));
        // rfind from position 0 matches only at the start, making this a prefix test.
        EXPECT_EQ(text.rfind("Done!\nNow type \\exec my_cpma in the console.\n", 0), 0u) << text;
        const std::string end = row.remark.empty() ? folders : folders + "\n" + row.remark;
        // The assertion keeps the subtraction below from wrapping around when the text is shorter
        // than expected.
        ASSERT_GE(text.size(), end.size());
        EXPECT_EQ(text.substr(text.size() - end.size()), end) << text;
        // The helper must return exactly the report's last line, or empty below the game's buffer.
        EXPECT_EQ(OneFileSizeRemark(k.result), row.remark);
    }
}

// Warnings are placed by status. After a done conversion they follow "Done!" and precede the
// instructions. After a too-large one they follow the warning and any advice. The kept copies
// close the report in both cases.
TEST(ReportTest, RemarksFollowDoneAndKeptCopiesCloseTheReport) {
    const std::string remark =
        "The source file \"/q3/my.cfg\" is empty: the converted config holds only the CPMA "
        "settings.";
    const std::string remarks = remark + "\na second remark";
    const std::string kept = "Your earlier my_cpma.cfg is kept beside it as x.bak.";
    struct Row {
        const char* what;
        ConversionStatus status;
        const char* advice;
        std::string start;  // the report's first lines
        std::string end;    // its last lines
    };
    // Without advice, a too-large report's warning ends with "run it.". With advice, the advice
    // sentence takes that place, just before the remarks.
    const Row rows[] = {
        {"converted", ConversionStatus::kDone, "", "Done!\n" + remarks + "\nNow type ",
         " directory\n" + kept},
        {"too large", ConversionStatus::kTooLarge, "",
         "WARNING: ", "run it.\n" + remarks + "\n" + kept},
        {"too large, with advice", ConversionStatus::kTooLarge, "Remove about 100 bytes.",
         "WARNING: ", "Remove about 100 bytes.\n" + remarks + "\n" + kept},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ConversionResult result = Converted("/q3/my.cfg", "");
        result.status = row.status;
        result.tooLargeAdvice = row.advice;
        result.warnings = {remark, "a second remark"};
        // Each kept pair is the earlier file and its copy; the report names only their file names.
        result.kept = {{"/q3/my_cpma.cfg", "/q3/x.bak"}};
        const Report report = MakeReport(result);
        const std::string text = PlainText(report);
        EXPECT_EQ(text.substr(0, row.start.size()), row.start) << text;
        // When the text is too short, the whole text is compared instead, so substr never runs out
        // of range and the failure shows the full report.
        EXPECT_EQ(text.size() >= row.end.size() ? text.substr(text.size() - row.end.size()) : text,
                  row.end)
            << text;
        // Remarks in red, as the warnings are; where the copies are in black.
        for (const ReportSegment& segment : report.segments) {
            // Only segments holding "a second remark" contain this word; the kept sentence does
            // not.
            if (segment.text.find("remark") != std::string::npos) {
                EXPECT_EQ(segment.style, ReportStyle::kRed) << segment.text;
            }
            if (segment.text.find("kept") != std::string::npos) {
                EXPECT_EQ(segment.style, ReportStyle::kBlack) << segment.text;
            }
        }
    }
}

// One copy gets a singular sentence naming the copy. Several are joined with commas, with "and"
// before the last. No copies give an empty string.
TEST(ReportTest, KeptCopiesAreNamedInOneLine) {
    struct Row {
        std::vector<KeptCopy> kept;
        const char* text;
    };
    const Row rows[] = {
        {{}, ""},
        {{{"/q3/hud/my_hud.cfg", "/q3/hud/my_hud.cfg.20261217-131500.bak"}},
         "Your earlier my_hud.cfg is kept beside it as my_hud.cfg.20261217-131500.bak."},
        {{{"/q3/my.cfg", "/q3/my.cfg.1.bak"},
          {"/q3/my_2.cfg", "/q3/my_2.cfg.1.bak"},
          {"/q3/hud/my_hud.cfg", "/q3/hud/my_hud.cfg.1.bak"}},
         "Your earlier files are kept beside them: my.cfg as my.cfg.1.bak, my_2.cfg as "
         "my_2.cfg.1.bak and my_hud.cfg as my_hud.cfg.1.bak."},
    };
    // The helper receives the list alone, without a ConversionResult.
    for (const Row& row : rows) EXPECT_EQ(KeptCopiesText(row.kept), row.text);
}

// The HUD's overlaps add one red line at the very end of a report of a
// conversion, after the remarks about the source; the window's form sends
// the player to Show HUD, the command's to its picture options.
TEST(ReportTest, OverlapsOfTheHudAreTheLastLine) {
    // Each overlap names a situation, then the element drawn on top, then the one beneath it; the
    // two trailing fields are left empty.
    const HudOverlap chatOverPickup{HudSituation::kTeam, kHudChat3, kHudItemPickup, {}, {}};
    const HudOverlap fpsOverTimer{HudSituation::kOneOnOne, kHudFps, kHudGameTime, {}, {}};
    struct Row {
        const char* what;
        ConversionStatus status;
        std::vector<HudOverlap> overlaps;
        std::vector<std::string> warnings;
        OverlapHint hint;
        const char* last;  // the report's last line
    };
    // With both situations, the second clause repeats only "in a team game," and the hint names
    // both preview options, joined with "and".
    const Row rows[] = {
        {"window",
         ConversionStatus::kDone,
         {chatOverPickup},
         {},
         OverlapHint::kShowHud,
         "In a team game your new HUD draws the team chat over the item pickup message; Show HUD "
         "shows where."},
        {"command",
         ConversionStatus::kDone,
         {chatOverPickup},
         {},
         OverlapHint::kPreview,
         "In a team game your new HUD draws the team chat over the item pickup message; "
         "--preview-team shows where."},
        {"command, both situations",
         ConversionStatus::kDone,
         {fpsOverTimer, chatOverPickup},
         {},
         OverlapHint::kPreview,
         "In a one-on-one game your new HUD draws the FPS over the timer; in a team game, the "
         "team chat over the item pickup message; --preview and --preview-team show where."},
        {"after the remarks",
         ConversionStatus::kDone,
         {chatOverPickup},
         {"a remark"},
         OverlapHint::kShowHud,
         "In a team game your new HUD draws the team chat over the item pickup message; Show HUD "
         "shows where."},
        {"too large: the HUD file is written all the same",
         ConversionStatus::kTooLarge,
         {fpsOverTimer},
         {},
         OverlapHint::kShowHud,
         "In a one-on-one game your new HUD draws the FPS over the timer; Show HUD shows where."},
        {"no overlaps", ConversionStatus::kDone, {}, {}, OverlapHint::kShowHud, " directory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ConversionResult result = Converted("/q3/my.cfg", "");
        result.status = row.status;
        result.hudOverlaps = row.overlaps;
        result.warnings = row.warnings;
        const Report report = MakeReport(result, row.hint);
        const std::string text = PlainText(report);
        // If the text had no line break, rfind's npos plus one wraps to 0 and the whole text is
        // taken.
        const std::string last = text.substr(text.rfind('\n') + 1);
        // A suffix comparison, so the no-overlap row only needs the report to end with "
        // directory".
        EXPECT_EQ(last.size() >= std::strlen(row.last)
                      ? last.substr(last.size() - std::strlen(row.last))
                      : last,
                  row.last)
            << text;
        if (row.overlaps.empty()) {
            EXPECT_EQ(text.find("your new HUD"), std::string::npos) << text;
            // Without overlaps, the last segment belongs to the usual report, so the checks on a
            // red overlap line do not apply.
            continue;
        }
        // One line, in red, once.
        EXPECT_EQ(report.segments.back().style, ReportStyle::kRed);
        // The segment carries its own leading line break; that is what places it on a line of its
        // own.
        EXPECT_EQ(report.segments.back().text, "\n" + std::string(row.last));
        // Equal first and last positions mean the sentence appears exactly once.
        EXPECT_EQ(text.find("your new HUD"), text.rfind("your new HUD")) << text;
        for (const std::string& warning : row.warnings) {
            EXPECT_LT(text.find(warning), text.find("your new HUD")) << text;
        }
    }
    // The window's form is the default.
    ConversionResult result = Converted("/q3/my.cfg", "");
    result.hudOverlaps = {chatOverPickup};
    // Leaving out the hint must give the same text as asking for Show HUD.
    EXPECT_EQ(PlainText(MakeReport(result)), PlainText(MakeReport(result, OverlapHint::kShowHud)));
}

// The game's folders after the report's own lines: where the files belong,
// the files that hide ours and, after a put, where the files are; nothing
// for a destination in no installation.
TEST(ReportTest, GameFoldersFollowTheReportsOwnLines) {
    // The source sits in a game folder other than baseq3, giving the game lines a folder to point
    // away from.
    const ConversionResult plain = Converted("/home/p/.q3a/osp/my.cfg", "");
    const std::string put = "/home/p/.q3a/baseq3";
    const std::string hudFolder = put + std::string(kFolderSeparator) + "hud";
    const ShadowingFile hud{"/home/p/.q3a/cpma/hud/my_hud.cfg", put + "/hud/my_hud.cfg"};
    struct Row {
        const char* what;
        GameCheck game;
        OverlapHint hint;
        std::vector<std::pair<ReportStyle, std::string>> after;  // the segments added
    };
    // A default GameCheck adds nothing, as the first row expects.
    GameCheck outside;
    GameCheck elsewhere{true, {}, false, put, false, {}, {}, "", ""};
    GameCheck inGame{true, {}, true, put, false, {hud}, {}, "", ""};
    GameCheck afterPut{
        true, {}, true, put, true, {}, {{hud.file, hud.file + ".20261217-120000.bak"}}, "", ""};
    const Row rows[] = {
        {"a destination in no installation", outside, OverlapHint::kShowHud, {}},
        {"not read under CPMA, the window",
         elsewhere,
         OverlapHint::kShowHud,
         {{ReportStyle::kRed,
           "\nThe game does not read these files here under CPMA: they belong in " + put +
               " and the HUD file in " + hudFolder + " (Put into game puts them there)."}}},
        {"a file that hides ours, the command",
         inGame,
         OverlapHint::kPreview,
         {{ReportStyle::kRed, "\nThe game takes " + hud.file +
                                  " instead of my_hud.cfg: remove or rename it "
                                  "(--replace-shadowing replaces it, keeping a copy)."}}},
        {"after a put that replaced it",
         afterPut,
         OverlapHint::kShowHud,
         {{ReportStyle::kBlack, "\nThe files are now where CPMA reads them: "},
          {ReportStyle::kNavy, "my_cpma.cfg"},
          {ReportStyle::kBlack, " in " + put + ", "},
          {ReportStyle::kNavy, "my_hud.cfg"},
          {ReportStyle::kBlack, " in " + hudFolder + "."},
          {ReportStyle::kBlack, "\nThe game now takes ours instead of " + hud.file +
                                    ", which is kept as my_hud.cfg.20261217-120000.bak."}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ConversionResult result = plain;
        result.game = row.game;
        const Report report = MakeReport(result, row.hint);
        // The same result without game data is the baseline. Game lines may only be appended after
        // it, never alter its segments.
        const Report today = MakeReport(plain, row.hint);
        // Asserting the count first keeps the indexing below in range.
        ASSERT_EQ(report.segments.size(), today.segments.size() + row.after.size());
        // The report's own lines stay as they are.
        for (size_t i = 0; i < today.segments.size(); ++i) {
            EXPECT_EQ(report.segments[i].text, today.segments[i].text);
        }
        for (size_t i = 0; i < row.after.size(); ++i) {
            const ReportSegment& segment = report.segments[today.segments.size() + i];
            EXPECT_EQ(segment.style, row.after[i].first);
            EXPECT_EQ(segment.text, row.after[i].second);
        }
    }
}

// --explain names the kind of installation the game's folders belong to.
TEST(ReportTest, ExplainNamesTheKindOfInstallation) {
    const struct {
        InstallationKind kind;
        const char* folder;
        const char* named;
    } rows[] = {
        {InstallationKind::kHomeFolder, "/home/p/.q3a", "an engine's home folder"},
        {InstallationKind::kCdInstall, "C:\\Quake III Arena", "the CD install"},
        {InstallationKind::kSteam, "/home/p/.steam/steam/steamapps/common/Quake 3 Arena",
         "Steam's Quake 3 Arena"},
        {InstallationKind::kGameFolder, "/opt/quake3", "a game folder"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.named);
        ConversionResult result = Converted("/home/p/my.cfg", "");
        result.game.checked = true;
        result.game.installation.kind = row.kind;
        result.game.installation.folder = row.folder;
        const std::string text = GameExplainText(result);
        // The installation line is indented by two spaces, with the kind's name in parentheses
        // after the folder.
        EXPECT_NE(
            text.find(std::string("  installation: ") + row.folder + " (" + row.named + ")\n"),
            std::string::npos)
            << text;
    }
}

// A line longer than any part cannot be split, so each row must end as kTooLarge, whatever the
// limit.
TEST(ReportTest, TooLargeWarningNamesTheChosenExecBuffer) {
    // A config that cannot be split, as one line longer than any part.
    struct Row {
        std::uintmax_t execLimit;
        size_t lineBytes;
        const char* warning;  // the report's first line
    };
    // The limit is worded by BufferSizeText. kExecBufferSize and 131072 are whole kilobyte counts,
    // shown as "16KB" and "128KB". 20000 is no multiple of 1024, so it stays in bytes.
    const Row rows[] = {
        {kExecBufferSize, 20000, "WARNING: CPMA Config size is greater than 16KB!"},
        {131072, 140000, "WARNING: CPMA Config size is greater than 128KB!"},
        {20000, 30000, "WARNING: CPMA Config size is greater than 20000 bytes!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.execLimit);
        TempDir dir;
        CKonwerter k;
        ConversionOptions options;
        options.execLimit = row.execLimit;
        k.SetPaths(dir / "my.cfg");
        // The padding is a comment line, "//" followed by row.lineBytes characters, so only its
        // length matters to the conversion.
        WriteFile(k.sourcePath, "//" + std::string(row.lineBytes, 'x') + "\n");
        k.Parsuj(options);
        ASSERT_EQ(k.result.status, ConversionStatus::kTooLarge) << k.result.error;
        const std::string text = PlainText(MakeReport(k.result));
        EXPECT_EQ(text.substr(0, text.find('\n')), row.warning) << text;
        // The "You will not be able to run it." sentence must start at the first line break, right
        // after the warning.
        EXPECT_EQ(text.find("\nYou will not be able to run it."), text.find('\n')) << text;
    }
}

TEST(ReportTest, BufferSizesInTheWarning) {
    struct Row {
        std::uintmax_t bytes;
        const char* text;
    };
    // Whole mebibytes take MB, and 1<<30 stays "1024MB", with no larger unit. 1536000 is 1500 ×
    // 1024, not a whole number of mebibytes, so it shows as "1500KB". 1025 divides by neither, so
    // it stays in bytes.
    const Row rows[] = {
        {16384, "16KB"},      {1024, "1KB"},        {131072, "128KB"},   {1048576, "1MB"},
        {1u << 30, "1024MB"}, {1025, "1025 bytes"}, {1536000, "1500KB"},
    };
    for (const Row& row : rows) EXPECT_EQ(BufferSizeText(row.bytes), row.text) << row.bytes;
}

// In a sentence beside a size such as "17.9 KB", the buffers' sizes take the
// same form: a blank before the unit, none where the size is in bytes.
TEST(ReportTest, BufferSizesWithAGapBeforeTheUnit) {
    struct Row {
        std::uintmax_t bytes;
        const char* text;
    };
    const Row rows[] = {
        {16384, "16 KB"},
        {131072, "128 KB"},
        {1048576, "1 MB"},
        {1025, "1025 bytes"},
    };
    // The second argument goes between the number and the unit, but is not added before "bytes".
    for (const Row& row : rows) EXPECT_EQ(BufferSizeText(row.bytes, " "), row.text) << row.bytes;
}

TEST(ReportTest, ErrorsAreShownInRed) {
    ConversionResult result;
    result.status = ConversionStatus::kFailed;
    // No paths are set, since a failed report shows only the error text.
    result.error = "first\nsecond";
    const Report report = MakeReport(result);
    EXPECT_EQ(PlainText(report), "first\nsecond");
    // The error's line break passes through unchanged, and every segment, however the text is
    // split, is red.
    for (const ReportSegment& s : report.segments) EXPECT_EQ(s.style, ReportStyle::kRed);
}

}  // namespace
