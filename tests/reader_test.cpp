#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "CKonwerter.h"
#include "account.h"
#include "tables.h"
#include "test_util.h"

namespace {

using namespace std::string_literals;
using testing_util::ReadFile;
using testing_util::TempDir;
using testing_util::WriteFile;

TEST(RozlozTest, WorkedExamples) {
    CKonwerter k;
    const struct {
        std::string line;
        int kind;
        const char* name;
        const char* value;
    } rows[] = {
        {"seta cg_drawfps \"1\"", 1, "cg_drawfps", "1"},
        {"seta rate \"25000\"", 1, "rate", "25000"},
        {"set CG_NUDGE 5", 1, "CG_NUDGE", "5"},
        {"SETA cg_drawfps 1", 2, "", ""},
        {"seta\tch_crosshaircolor\twhite", 1, "ch_crosshaircolor", "white"},
        {"seta cg_teamchattime 3000 // long chat", 1, "cg_teamchattime", "3000"},
        {"seta \"cg_drawtimer\" \"1\"", 1, "cg_drawtimer", "1"},
        {"seta cg_drawtimer", 1, "cg_drawtimer", ""},
        {"seta color \"7\"", 1, "color", "7"},
        {"bind mouse1 +attack", 0, "mouse1", "+attack"},
        {"// seta rate \"25000\"", 2, "", ""},
        {"", 2, "", ""},
        // Keywords must be lower case and followed by a blank.
        {"seta ", 1, "", ""},
        {"seta", 2, "", ""},
        {"sets x 1", 2, "", ""},
        {"setu x 1", 2, "", ""},
        {"Seta x 1", 2, "", ""},
        {"SET x 1", 2, "", ""},
        {"  \t", 2, "", ""},
        {"   seta   name   value", 1, "name", "value"},
        // Quoted values keep spaces, stop at a tab or the closing quote.
        {"seta name \"Big Bad Wolf\" tail", 1, "name", "Big Bad Wolf"},
        {"seta name \"open to the end", 1, "name", "open to the end"},
        {"seta name \"a\tb\"", 1, "name", "a"},
        {"seta name a\"b", 1, "name", "a\"b"},
        {"seta \"cg_fov\"110", 1, "cg_fov", "110"},
        {"seta cg_fov\"110\"", 1, "cg_fov", "110"},
        // A binding's command: opening quote skipped, closing one dropped,
        // inner quotes become blanks.
        {"bind q \"say \"hi\" all\"", 0, "q", "say  hi  all"},
        {"bind TAB \"+scores\"", 0, "TAB", "+scores"},
        {"bind x", 0, "x", ""},
    };
    for (const auto& row : rows) {
        const CCommand command = k.Rozloz(row.line);
        EXPECT_EQ(command.kind, row.kind) << "line [" << row.line << "]";
        EXPECT_EQ(command.name, row.name) << "line [" << row.line << "]";
        EXPECT_EQ(command.value, row.value) << "line [" << row.line << "]";
    }
}

TEST(LowCaseTest, LowersOnlyAToZAndStopsAtNul) {
    CKonwerter k;
    EXPECT_EQ(k.LowCase("CG_DrawFPS"), "cg_drawfps");
    EXPECT_EQ(k.LowCase("\xC4\x84Z[@]"), "\xC4\x84z[@]");
    EXPECT_EQ(k.LowCase(std::string("AB\0CD", 5)), "ab");
}

TEST(ZapisywarkaTest, StoresAssignmentsOfKnownVariables) {
    CKonwerter k;
    auto store = [&k](const std::string& line) { k.Zapisywarka(k.Rozloz(line)); };
    store("seta RATE 30000");
    store("seta snaps 40");
    store("seta cg_nudge 5");
    store("seta cg_ammowarning 1");
    store("seta color1 2");
    store("seta color1 3");
    store("seta cg_drawfps Yes");
    store("seta CG_DrawFPS2 9");
    EXPECT_EQ(k.ospVars[kOspRate].value, "30000");
    EXPECT_EQ(k.cpmaVars[kCpmaRate].value, "25000") << "the OSP table is searched first";
    EXPECT_EQ(k.ospVars[kOspSnaps].value, "40");
    EXPECT_EQ(k.cpmaVars[kCpmaCgNudge].value, "5");
    EXPECT_EQ(k.cpmaVars[kCpmaCgAmmoWarning].value, "1");
    EXPECT_EQ(k.ospVars[kOspColor1].value, "3") << "the last assignment wins";
    EXPECT_EQ(k.ospVars[kOspCgDrawFps].value, "Yes");

    store("seta cg_ammowarning \"\"");
    EXPECT_EQ(k.cpmaVars[kCpmaCgAmmoWarning].value, "");
}

TEST(ZapisywarkaTest, OtherLinesChangeNothing) {
    CKonwerter k;
    for (const char* line :
         {"bind rate 1", "// seta rate 1", "", "SETA rate 1", "seta unknown 1"}) {
        k.Zapisywarka(k.Rozloz(line));
    }
    CKonwerter fresh;
    for (int i = 0; i < kOspVarCount; ++i) EXPECT_EQ(k.ospVars[i].value, fresh.ospVars[i].value);
    for (int i = 0; i < kCpmaVarCount; ++i) EXPECT_EQ(k.cpmaVars[i].value, fresh.cpmaVars[i].value);
}

TEST(FindVariableTest, FindsEveryTableNameInAnyLetterCaseAndNothingElse) {
    CKonwerter k;
    auto upper = [](std::string name) {
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
    };
    // The quick test on a name's first bytes never rules a table name out.
    auto mayBe = [](const std::string& name) {
        return MayBeVariableName((name + " \"1\"  ").c_str());
    };
    for (int i = 0; i < kOspVarCount; ++i) {
        const std::string& name = k.ospVars[i].name;
        EXPECT_EQ(FindVariable(name).osp, i) << name;
        EXPECT_EQ(FindVariable(upper(name)).osp, i) << name;
        EXPECT_TRUE(mayBe(name) && mayBe(upper(name))) << name;
    }
    for (int i = 0; i < kCpmaVarCount; ++i) {
        const std::string& name = k.cpmaVars[i].name;
        EXPECT_EQ(FindVariable(name).cpma, i) << name;
        EXPECT_EQ(FindVariable(upper(name)).cpma, i) << name;
        EXPECT_TRUE(mayBe(name) && mayBe(upper(name))) << name;
    }
    // Names one byte away from a table name, among them bytes that differ
    // from a name's "_" or digit only in the bit that tells case apart.
    for (const std::string& other :
         {"rat"s, "rates"s, "rata"s, "cg_drawfp"s, "cg_drawfps "s,
          "cg\x7F"
          "drawfps"s,
          "color\x11"s, "colo\x12"s, "cg_railcorewidtI"s, "cg_railringwidth_"s, "snaps\0"s,
          "ch_teamcrosshairhealtH1"s, ""s, "m_accel\x80"s}) {
        const VariableSlots slots = FindVariable(other);
        EXPECT_TRUE(slots.osp < 0 && slots.cpma < 0) << other;
    }
}

// Converts a source text and returns the copied part of the destination
// config, that is everything before the appended CPMA section.
class CopyTest : public ::testing::Test {
protected:
    std::string Convert(const std::string& source) {
        const std::string written = testing_util::ConvertText(k, dir, source, "dst");
        const size_t section = written.rfind("\n\n//Vantorix Config Converter\n");
        EXPECT_NE(section, std::string::npos);
        return written.substr(0, section);
    }

    TempDir dir;
    CKonwerter k;
};

TEST_F(CopyTest, DropsAssignmentsOfCpmaVariablesOnly) {
    EXPECT_EQ(Convert("seta cg_drawfps \"1\"\n"
                      "seta rate \"25000\"\n"
                      "set CG_NUDGE 5\n"
                      "SETA rate 1\n"
                      "seta color \"7\"\n"
                      "seta color1 \"7\"\n"
                      "bind rate +attack\n"
                      "// seta rate \"25000\"\n"
                      "\n"
                      "   seta cg_teamchattime 3000 // long chat\n"
                      "\tseta\tch_crosshaircolor\twhite\n"),
              "seta cg_drawfps \"1\"\n"
              "SETA rate 1\n"
              "seta color1 \"7\"\n"
              "bind rate +attack\n"
              "// seta rate \"25000\"\n"
              "\n"
              "   seta cg_teamchattime 3000 // long chat\n");
}

TEST_F(CopyTest, LastLineWithAndWithoutLineEnd) {
    EXPECT_EQ(Convert("seta a 1\nseta b 2"), "seta a 1\nseta b 2");
    EXPECT_EQ(Convert("seta a 1\nseta b 2\n"), "seta a 1\nseta b 2\n");
    EXPECT_EQ(Convert("seta a 1\nseta rate 2"), "seta a 1\n");
    EXPECT_EQ(Convert(""), "");
    EXPECT_EQ(Convert("\n"), "\n");
}

TEST_F(CopyTest, SectionFollowsTheLastLineEvenWithoutLineEnd) {
    Convert("seta a 1");
    const std::string written = testing_util::ReadText(k.targetPath);
    EXPECT_EQ(written.substr(0, 40), "seta a 1\n\n//Vantorix Config Converter\nse");
}

TEST_F(CopyTest, StoresWhatItReads) {
    Convert("seta CG_DrawFPS 1\nseta cg_drawtimer 1 \n");
    EXPECT_EQ(k.ospVars[kOspCgDrawFps].value, "1");
    EXPECT_EQ(k.ospVars[kOspCgDrawTimer].value, "1");
}

TEST_F(CopyTest, WindowsLineEndsReadLikeUnixOnes) {
    const std::string unix = Convert("seta cg_drawfps 1\nseta rate 1\nbind x \"y\"\n");
    const std::string windows = Convert("seta cg_drawfps 1\r\nseta rate 1\r\nbind x \"y\"\r\n");
    EXPECT_EQ(windows, unix);
    EXPECT_EQ(k.ospVars[kOspCgDrawFps].value, "1");
}

TEST_F(CopyTest, CarriageReturnAloneEndsALineAsInTheGame) {
    EXPECT_EQ(Convert("seta cg_drawfps 1\rseta rate 9\rbind x y\r"),
              "seta cg_drawfps 1\nbind x y\n");
    EXPECT_EQ(k.ospVars[kOspCgDrawFps].value, "1");
    EXPECT_EQ(k.ospVars[kOspRate].value, "9");
    EXPECT_EQ(Convert("a\r\r\nb\rc"), "a\n\nb\nc");
    // A CR at the end of one read and a LF at the start of the next are one line end.
    const std::string line(65535, 'x');
    EXPECT_EQ(Convert(line + "\r\nseta rate 1\r\nz"), line + "\nz");
    EXPECT_EQ(Convert(line + "\rseta rate 1\r"), line + "\n");
}

TEST_F(CopyTest, ByteOrderMarkIsSkipped) {
    EXPECT_EQ(Convert("\xEF\xBB\xBFseta cg_drawfps 1\n"), "seta cg_drawfps 1\n");
    EXPECT_EQ(k.ospVars[kOspCgDrawFps].value, "1");
    EXPECT_EQ(Convert("\xEF\xBB\xBFseta rate 1\nx\n"), "x\n");
    // Only at the very start.
    EXPECT_EQ(Convert("x\n\xEF\xBB\xBFseta a 1\n"), "x\n\xEF\xBB\xBFseta a 1\n");
}

TEST_F(CopyTest, LinesOfAnyLengthAreCopiedWhole) {
    for (size_t length : {499u, 500u, 70000u, 200000u}) {
        std::string line = "seta cg_drawfps 1 //";
        line.resize(length, 'x');
        EXPECT_EQ(Convert(line + "\nseta b 2\n"), line + "\nseta b 2\n") << length;
        EXPECT_EQ(k.ospVars[kOspCgDrawFps].value, "1") << length;
    }
    std::string longValue(100000, 'v');
    Convert("seta model \"" + longValue + "\"\n");
    EXPECT_EQ(k.ospVars[kOspModel].value, longValue);
}

TEST_F(CopyTest, TextAfterNulIsNeitherParsedNorCopied) {
    EXPECT_EQ(Convert("seta a 1\0seta rate 2\nb\n"s), "seta a 1\nb\n");
    EXPECT_EQ(Convert("seta cg_drawfps 7\0 junk\n"s), "seta cg_drawfps 7\n");
    EXPECT_EQ(k.ospVars[kOspCgDrawFps].value, "7");
}

// A line longer than the read buffer is copied or dropped whole once its
// start settles which, and the lines after it are read as usual.
TEST_F(CopyTest, LongLinesAreCopiedOrDroppedWhole) {
    const std::string tail(300000, 'x');
    const std::string blanks(300000, ' ');
    const struct {
        std::string line;
        bool copied;
    } rows[] = {
        {"// " + tail, true},
        {"bind x \"" + tail + "\"", true},
        {"seta cg_option \"" + tail + "\"", true},
        {"seta " + tail + " 1", true},  // a name no table has
        {"seta cg_drawfps 1 // " + tail, true},
        {"seta rate 1 // " + tail, false},
        {"seta rate \"" + tail + "\"", false},
        {blanks + "seta rate 9", false},
        {"seta" + blanks + "rate" + blanks + "9" + blanks, false},
        {"set" + blanks, true},
        {blanks, true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Convert("a\n" + row.line + "\nb\n"),
                  row.copied ? "a\n" + row.line + "\nb\n" : "a\nb\n")
            << row.line.substr(0, 12) << " ... " << row.line.size() << " bytes";
        EXPECT_EQ(Convert(row.line), row.copied ? row.line : "") << "as the last line";
    }
    Convert("seta rate \"" + tail + "\" 1\n");
    EXPECT_EQ(k.ospVars[kOspRate].value, tail);
    Convert("seta" + blanks + "rate" + blanks + "9\n");
    EXPECT_EQ(k.ospVars[kOspRate].value, "9");
    // A NUL's cut and a CR LF end run across the reads of a long line.
    EXPECT_EQ(Convert("seta cg_drawfps 5\0"s + tail + "\r\nb\r\n"), "seta cg_drawfps 5\nb\n");
    EXPECT_EQ(k.ospVars[kOspCgDrawFps].value, "5");
    EXPECT_EQ(Convert("// " + tail + "\rseta rate 1\r\n\r"), "// " + tail + "\n\n");
}

TEST_F(CopyTest, AccountNumbersLinesAcrossLongLinesAndLineEndsOfEveryKind) {
    ConversionAccount account;
    k.account = &account;
    const std::string tail(300000, 'x');
    Convert("// " + tail + "\nseta rate 5\r\n" + tail + "\rseta cg_drawfps 1\n\nseta snaps 3");
    ASSERT_EQ(account.lines.size(), 3u);
    EXPECT_EQ(account.lines[0].line, 2u);
    EXPECT_EQ(account.lines[0].fate, LineFate::TakenOver);
    EXPECT_EQ(account.lines[1].line, 4u);
    EXPECT_EQ(account.lines[1].fate, LineFate::Copied);
    EXPECT_EQ(account.lines[2].line, 6u);
    EXPECT_EQ(account.lineCount, 6u);
}

TEST_F(CopyTest, SameSourceGivesTheSameDestination) {
    const std::string source = "seta color1 2\nbind a b\nseta cg_drawfps 1";
    Convert(source);
    const std::string first = ReadFile(k.targetPath);
    Convert(source);
    EXPECT_EQ(ReadFile(k.targetPath), first);
}

}  // namespace
