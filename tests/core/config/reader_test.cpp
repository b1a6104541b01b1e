#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "CKonwerter.h"
#include "account.h"
#include "config/line_grammar.h"
#include "config/source_copier.h"
#include "tables/tables.h"
#include "test_util.h"

namespace {

using namespace std::string_literals;
using testing_util::ReadFile;
using testing_util::TempDir;
using testing_util::WriteFile;

// A source line and how the grammar reads it, as Rozloz gives it: a
// binding's value is its command.
struct GrammarRow {
    std::string line;
    CommandKind kind;
    const char* name;
    const char* value;
};

std::ostream& operator<<(std::ostream& out, const GrammarRow& row) {
    return out << "line [" << row.line << "]";
}

const GrammarRow kWorkedExamples[] = {
    {"seta cg_drawfps \"1\"", kAssignment, "cg_drawfps", "1"},
    {"seta rate \"25000\"", kAssignment, "rate", "25000"},
    {"set CG_NUDGE 5", kAssignment, "CG_NUDGE", "5"},
    {"SETA cg_drawfps 1", kAssignment, "cg_drawfps", "1"},
    {"seta\tch_crosshaircolor\twhite", kAssignment, "ch_crosshaircolor", "white"},
    {"seta cg_teamchattime 3000 // long chat", kAssignment, "cg_teamchattime", "3000"},
    {"seta \"cg_drawtimer\" \"1\"", kAssignment, "cg_drawtimer", "1"},
    {"seta cg_drawtimer", kAssignment, "cg_drawtimer", ""},
    {"seta color \"7\"", kAssignment, "color", "7"},
    {"bind mouse1 +attack", kBindLine, "mouse1", "+attack"},
    {"// seta rate \"25000\"", kOtherLine, "", ""},
    {"", kOtherLine, "", ""},
    // Keywords must be followed by a blank.
    {"seta ", kAssignment, "", ""},
    {"seta", kOtherLine, "", ""},
    {"sets x 1", kAssignment, "x", "1"},
    {"setu x 1", kAssignment, "x", "1"},
    {"Seta x 1", kAssignment, "x", "1"},
    {"SET x 1", kAssignment, "x", "1"},
    {"  \t", kOtherLine, "", ""},
    {"   seta   name   value", kAssignment, "name", "value"},
    // Quoted values keep spaces, stop at a tab or the closing quote.
    {"seta name \"Big Bad Wolf\" tail", kAssignment, "name", "Big Bad Wolf"},
    {"seta name \"open to the end", kAssignment, "name", "open to the end"},
    {"seta name \"a\tb\"", kAssignment, "name", "a"},
    {"seta name a\"b", kAssignment, "name", "a\"b"},
    {"seta \"cg_fov\"110", kAssignment, "cg_fov", "110"},
    {"seta cg_fov\"110\"", kAssignment, "cg_fov", "110"},
    // A binding's command: opening quote skipped, closing one dropped,
    // inner quotes become blanks.
    {"bind q \"say \"hi\" all\"", kBindLine, "q", "say  hi  all"},
    {"bind TAB \"+scores\"", kBindLine, "TAB", "+scores"},
    {"bind x", kBindLine, "x", ""},
};

// The game runs "seta", "set", "sets" and "setu" in any letter case, and a
// line that starts with a variable's name followed by a value, as assignments.
const GrammarRow kKeywordsAndNames[] = {
    // Assignment keywords in any letter case, names of any table or none.
    {"SETA cg_drawfps \"1\"", kAssignment, "cg_drawfps", "1"},
    {"sEtA\tCG_DrawFPS\t1", kAssignment, "CG_DrawFPS", "1"},
    {"Set rate 15000", kAssignment, "rate", "15000"},
    {"SET\t\"rate\" \"15000\"", kAssignment, "rate", "15000"},
    {"sets cg_drawtimer 1", kAssignment, "cg_drawtimer", "1"},
    {"SETU model \"xaero/pm\"", kAssignment, "model", "xaero/pm"},
    {"setU myvar \"a b\"", kAssignment, "myvar", "a b"},
    {"  SETA   rate   9000  // mine", kAssignment, "rate", "9000"},
    {"SETA ", kAssignment, "", ""},
    {"SETA", kOtherLine, "", ""},
    {"SETS", kOtherLine, "", ""},
    {"setab rate 1", kOtherLine, "", ""},
    {"setx rate 1", kOtherLine, "", ""},
    {"se rate 1", kOtherLine, "", ""},
    // "bind" only in lower case.
    {"BIND x +attack", kOtherLine, "", ""},
    {"Bind x +attack", kOtherLine, "", ""},
    // A line that starts with a known name, a blank and a value.
    {"cg_drawcrosshair \"7\"", kAssignment, "cg_drawcrosshair", "7"},
    {"r_railWidth \"16\"", kAssignment, "r_railWidth", "16"},
    {"CH_CROSSHAIRCOLOR white", kAssignment, "CH_CROSSHAIRCOLOR", "white"},
    {"model\t\"xaero/pm\"", kAssignment, "model", "xaero/pm"},
    {"rate\t \t15000 // mine", kAssignment, "rate", "15000"},
    {"  \tCg_DrawFPS  1", kAssignment, "Cg_DrawFPS", "1"},
    {"cg_ammowarning \"\"", kAssignment, "cg_ammowarning", ""},
    {"color \"1 2\tx\"", kAssignment, "color", "1 2"},
    {"snaps 40", kAssignment, "snaps", "40"},
    {"rate /5", kAssignment, "rate", "/5"},
    {"rate \"//\"", kAssignment, "rate", "//"},
    // A known name alone, or followed by blanks or a comment, prints the
    // variable in the game.
    {"cg_drawfps", kOtherLine, "", ""},
    {"cg_drawfps \t ", kOtherLine, "", ""},
    {"cg_drawfps // show the fps", kOtherLine, "", ""},
    {"CG_DRAWFPS\t//", kOtherLine, "", ""},
    // A first word that is no name of the tables, or has a quote in it.
    {"sensitivity 4", kOtherLine, "", ""},
    {"cg_drawfpsx 1", kOtherLine, "", ""},
    {"cg_drawfp 1", kOtherLine, "", ""},
    {"\"cg_drawfps\" 1", kOtherLine, "", ""},
    {"cg_drawfps\"1\"", kOtherLine, "", ""},
    {"// rate 1", kOtherLine, "", ""},
    {"vstr rate", kOtherLine, "", ""},
    {"exec rate.cfg", kOtherLine, "", ""},
    {"bind rate 1", kBindLine, "rate", "1"},
};

// Every row of the grammar's tables.
std::vector<GrammarRow> GrammarRows() {
    std::vector<GrammarRow> rows(std::begin(kWorkedExamples), std::end(kWorkedExamples));
    rows.insert(rows.end(), std::begin(kKeywordsAndNames), std::end(kKeywordsAndNames));
    return rows;
}

void ExpectRozlozReads(const CKonwerter& k, const GrammarRow& row) {
    const CCommand command = k.Rozloz(row.line);
    EXPECT_EQ(command.kind, row.kind) << row;
    EXPECT_EQ(command.name, row.name) << row;
    EXPECT_EQ(command.value, row.value) << row;
}

TEST(RozlozTest, WorkedExamples) {
    CKonwerter k;
    for (const GrammarRow& row : kWorkedExamples) ExpectRozlozReads(k, row);
}

TEST(RozlozTest, KeywordsInAnyLetterCaseAndLinesStartingWithAKnownNameAssign) {
    CKonwerter k;
    for (const GrammarRow& row : kKeywordsAndNames) ExpectRozlozReads(k, row);
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool Known(VariableSlots slots) {
    return slots.osp >= 0 || slots.cpma >= 0;
}

// What a conversion stores from a line read whole: the variable's places in
// the tables and its value, or nothing.
std::string Stored(std::string_view line) {
    const ConfigLine read = ReadConfigLine(line);
    if (read.kind != kAssignment || !Known(read.slots)) return "nothing";
    return "ospVars[" + std::to_string(read.slots.osp) + "], cpmaVars[" +
           std::to_string(read.slots.cpma) + "] = [" + std::string(read.value) + "]";
}

TEST(ReadConfigLineTest, AnAssignmentSaysWhereItsVariableStandsAndNoOtherLineDoes) {
    for (const GrammarRow& row : GrammarRows()) {
        const ConfigLine read = ReadConfigLine(row.line);
        EXPECT_EQ(read.kind, row.kind) << row;
        EXPECT_EQ(read.name, row.name) << row;
        if (row.kind != kBindLine) {
            EXPECT_EQ(read.value, row.value) << row;
        }
        const VariableSlots expected =
            row.kind == kAssignment ? FindVariable(row.name) : VariableSlots{};
        EXPECT_EQ(read.slots.osp, expected.osp) << row;
        EXPECT_EQ(read.slots.cpma, expected.cpma) << row;
    }
}

// Every name of the tables, as the tables hold it and in capitals.
std::vector<std::string> TableNames() {
    const CKonwerter k;
    std::vector<std::string> names;
    for (const CCommand& variable : k.ospVars) names.push_back(variable.name);
    for (const CCommand& variable : k.cpmaVars) names.push_back(variable.name);
    const size_t count = names.size();
    for (size_t i = 0; i < count; ++i) names.push_back(Upper(names[i]));
    return names;
}

// The quick look the conversion takes at a line's first bytes may let any
// line through to the grammar, but never one that assigns a variable of the
// tables.
TEST(MayAssignKnownVariableTest, NeverTurnsAwayAnAssignmentOfAVariableOfTheTables) {
    std::vector<std::string> lines;
    for (const GrammarRow& row : GrammarRows()) lines.push_back(row.line);
    // Every name in every way an assignment starts.
    const struct {
        const char* before;
        const char* after;
    } forms[] = {
        {"seta ", " \"1\""}, {"seta\t", "\t1"},    {"seta  ", " 1"},  {"seta \"", "\" 1"},
        {"set ", " 1"},      {"set\t", " 1"},      {"SET ", " 1"},    {"Seta ", " 1"},
        {"sets ", " 1"},     {"SETU\t", " 1"},     {"  seta ", " 1"}, {"\tset ", " 1"},
        {"", " 1"},          {"", "\t\"1\" // x"}, {"  ", " 1"},      {"\t", "\t1"},
    };
    for (const std::string& name : TableNames()) {
        for (const auto& form : forms) {
            const std::string line = form.before + name + form.after;
            EXPECT_NE(Stored(line), "nothing") << "line [" << line << "]";
            lines.push_back(line);
        }
    }
    for (const std::string& line : lines) {
        if (Stored(line) == "nothing") continue;
        EXPECT_TRUE(MayAssignKnownVariable(line)) << "line [" << line << "]";
    }
}

// The start of a line too long to hold whole settles what the conversion
// stores once its first word, its name and, for a variable of the tables,
// its value have ended before the start does.
TEST(LineStartSettlesTest, OnceTheWordsThatDecideHaveEnded) {
    const std::string longest(kLongestVariableName, 'x');
    const struct {
        std::string start;
        bool settles;
    } rows[] = {
        {"// a comment", true},
        {"bind x \"+attack", true},
        {"seta cg_option \"on", true},  // a variable of neither table
        {"seta rate \"25", false},      // the value runs on
        {"seta rate \"25\"", true},
        {"seta rate 25\t", true},
        {"seta rate 25", false},
        {"seta rate ", false},  // the value has not begun
        {"seta \"rate\"", false},
        {"seta rat", false},  // the name may grow into one of the tables
        {"seta " + longest, false},
        {"seta " + longest + "x", true},  // too long for a name of the tables
        {"", false},
        {"  \t", false},
        {"s", false},
        {"seta", false},  // may become a keyword
        {"SET", false},
        {"rate", false},  // a value may follow
        {longest, false},
        {longest + "x", true},
        {"rate\"1", true},  // a word with a double quote in it is no name
        {"rate ", false},
        {"rate /", false},  // may become a comment
        {"rate //", true},
        {"rate 1", false},
        {"Rate 1 ", true},
        {"  cg_drawfps\t\"1\"", true},
        {"cg_drawfpsx ", true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(LineStartSettles(row.start), row.settles) << "start [" << row.start << "]";
    }
}

// Whatever follows a start that settles, the line stores what the start
// stores read as a line of its own.
TEST(LineStartSettlesTest, NothingAfterASettledStartChangesWhatIsStored) {
    const char* const continuations[] = {" ",   "1",    " 1",  "\"",  "\" 2",   "/",
                                         "/ 3", "// 4", "\t5", "x 6", "a \"7\""};
    for (const GrammarRow& row : GrammarRows()) {
        const std::string& line = row.line;
        for (size_t length = 0; length <= line.size(); ++length) {
            const std::string start = line.substr(0, length);
            if (!LineStartSettles(start)) continue;
            const std::string stored = Stored(start);
            EXPECT_EQ(Stored(line), stored) << "start [" << start << "] of " << row;
            for (const char* more : continuations) {
                EXPECT_EQ(Stored(start + more), stored)
                    << "start [" << start << "] then [" << more << "]";
            }
        }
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

    // Every form of assignment stores, and the last one wins.
    store("Cg_DrawFPS 2");
    EXPECT_EQ(k.ospVars[kOspCgDrawFps].value, "2");
    store("SETU cg_drawfps 3");
    store("cg_drawfps // prints the value");
    EXPECT_EQ(k.ospVars[kOspCgDrawFps].value, "3");
    store("cg_nudge \"7\"");
    EXPECT_EQ(k.cpmaVars[kCpmaCgNudge].value, "7");
}

TEST(ZapisywarkaTest, OtherLinesChangeNothing) {
    CKonwerter k;
    for (const char* line : {"bind rate 1", "// seta rate 1", "", "BIND rate 1", "seta unknown 1",
                             "rate", "rate // 1", "rates 1", "sensitivity 1"}) {
        k.Zapisywarka(k.Rozloz(line));
    }
    CKonwerter fresh;
    for (int i = 0; i < kOspVarCount; ++i) EXPECT_EQ(k.ospVars[i].value, fresh.ospVars[i].value);
    for (int i = 0; i < kCpmaVarCount; ++i) EXPECT_EQ(k.cpmaVars[i].value, fresh.cpmaVars[i].value);
}

TEST(FindVariableTest, FindsEveryTableNameInAnyLetterCaseAndNothingElse) {
    CKonwerter k;
    // The quick test on a name's first bytes never rules a table name out.
    auto mayBe = [](const std::string& name) {
        return MayBeVariableName((name + " \"1\"  ").c_str());
    };
    for (int i = 0; i < kOspVarCount; ++i) {
        const std::string& name = k.ospVars[i].name;
        EXPECT_EQ(FindVariable(name).osp, i) << name;
        EXPECT_EQ(FindVariable(Upper(name)).osp, i) << name;
        EXPECT_TRUE(mayBe(name) && mayBe(Upper(name))) << name;
    }
    for (int i = 0; i < kCpmaVarCount; ++i) {
        const std::string& name = k.cpmaVars[i].name;
        EXPECT_EQ(FindVariable(name).cpma, i) << name;
        EXPECT_EQ(FindVariable(Upper(name)).cpma, i) << name;
        EXPECT_TRUE(mayBe(name) && mayBe(Upper(name))) << name;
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
        const std::string written = testing_util::ConvertText(k, dir, source, "dst", account);
        const size_t section = written.rfind("\n\n//Vantorix Config Converter\n");
        EXPECT_NE(section, std::string::npos);
        return written.substr(0, section);
    }

    TempDir dir;
    CKonwerter k;
    ConversionAccount* account = nullptr;  // where the conversions keep their account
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
                      "\tseta\tch_crosshaircolor\twhite\n"
                      "Rate 15000\n"
                      "  cg_NUDGE\t\"5\"\n"
                      "setu m_accel 1\n"
                      "rate\n"
                      "rate // the rate\n"
                      "ratex 1\n"
                      "color1 7\n"),
              "seta cg_drawfps \"1\"\n"
              "seta color1 \"7\"\n"
              "bind rate +attack\n"
              "// seta rate \"25000\"\n"
              "\n"
              "   seta cg_teamchattime 3000 // long chat\n"
              "rate\n"
              "rate // the rate\n"
              "ratex 1\n"
              "color1 7\n");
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

// The game stops reading a config at its first NUL byte: a source holding
// one anywhere is refused, with where the NUL is.
TEST_F(CopyTest, ASourceWithANulByteAnywhereIsRefused) {
    const std::string far(100000, 'x');
    const struct {
        std::string source;
        const char* where;
    } rows[] = {
        {"\0seta a 1\n"s, "at byte 1 "},
        {"seta a 1\0seta rate 2\nb\n"s, "at byte 9 "},
        {"// " + far + "\nseta cg_drawfps 7\n\0"s, "at byte 100023 "},
        {"seta cg_drawfps 5\r\n// " + far + "\0 junk\r\n"s, "at byte 100023 "},
    };
    k.SetPaths(dir / "osp.cfg", dir / "dst.cfg");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        WriteFile(k.sourcePath, row.source);
        k.Parsuj();
        EXPECT_EQ(k.result.status, ConversionStatus::kFailed);
        EXPECT_NE(k.result.error.find("is not a game config: it holds a NUL byte " +
                                      std::string(row.where) +
                                      "(the game stops reading a config there). Nothing was "
                                      "written."),
                  std::string::npos)
            << k.result.error;
        EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(k.targetPath)));
    }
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
        // Lines that start with a variable's name or a keyword in capitals.
        {"rate \"" + tail + "\"", false},
        {"RATE 1 // " + tail, false},
        {"Cg_DrawFPS 2 // " + tail, true},
        {"SETU rate " + tail, false},
        {blanks + "Rate 9", false},
        {"rate" + blanks + "9" + blanks, false},
        {"rate" + blanks + "/" + tail, false},
        {"rate // " + tail, true},
        {"rate" + blanks + "// " + tail, true},
        {"rate" + blanks, true},
        {"cg_drawfpsx 1 " + tail, true},
        {tail + " 1", true},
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
    Convert("Cg_DrawFPS \"" + tail + "\"\n");
    EXPECT_EQ(k.ospVars[kOspCgDrawFps].value, tail);
    Convert("rate" + blanks + "/" + tail + "\n");
    EXPECT_EQ(k.ospVars[kOspRate].value, "/" + tail);
    // A CR LF end runs across the reads of a long line.
    EXPECT_EQ(Convert("// " + tail + "\rseta rate 1\r\n\r"), "// " + tail + "\n\n");
}

TEST_F(CopyTest, AccountNumbersLinesAcrossLongLinesAndLineEndsOfEveryKind) {
    ConversionAccount kept;
    account = &kept;
    const std::string tail(300000, 'x');
    Convert("// " + tail + "\nseta rate 5\r\n" + tail + "\rseta cg_drawfps 1\n\nseta snaps 3");
    ASSERT_EQ(kept.lines.size(), 3u);
    EXPECT_EQ(kept.lines[0].line, 2u);
    EXPECT_EQ(kept.lines[0].fate, LineFate::kTakenOver);
    EXPECT_EQ(kept.lines[1].line, 4u);
    EXPECT_EQ(kept.lines[1].fate, LineFate::kCopied);
    EXPECT_EQ(kept.lines[2].line, 6u);
    EXPECT_EQ(kept.lineCount, 6u);
}

// A config written by hand, each setting on a line that starts with its
// name (sometimes with a keyword in capitals), converts as the same settings
// written with "seta": the same CPMA section and the same HUD file.
TEST(HandWrittenConfigTest, ConvertsAsTheSameSettingsWrittenWithSeta) {
    const struct {
        const char* name;
        const char* value;
    } settings[] = {
        {"cg_drawCrosshair", "7"},
        {"r_railWidth", "0"},
        {"model", "xaero/pm"},
        {"ch_crosshairColor", "2"},
        {"color1", "2"},
        {"color2", "3"},
        {"cg_enemyColors", "2222"},
        {"cl_mouseAccel", "0.5"},
        {"cg_noProjectileTrail", "1"},
        {"cg_oldRail", "0"},
        {"r_railCoreWidth", "3"},
        {"r_railSegmentLength", "20"},
        {"ch_weaponSwitch", "9"},
        {"cg_drawFPS", "1"},
        {"cg_drawTimer", "1"},
        {"ch_drawSpeed", "1"},
        {"cg_lagometer", "0"},
        {"cf_statusbar", "24x24"},
        {"ch_statusbarFormat", "3"},
        {"cg_drawTeamOverlay", "1"},
        {"cf_teamoverlay", "7x12"},
        {"cg_teamChatHeight", "4"},
        {"cf_teamchat", "6x10"},
        {"cg_drawAttacker", "0"},
        {"cg_ammoWarning", "2"},
        {"rate", "15000"},
        {"snaps", "40"},
    };
    std::string withSeta = "// my config\nbind mouse1 +attack\n";
    std::string byHand = withSeta;
    for (size_t i = 0; i < std::size(settings); ++i) {
        const std::string name = settings[i].name;
        const std::string value = settings[i].value;
        withSeta += "seta " + name + " \"" + value + "\"\n";
        switch (i % 6) {
            case 0: byHand += name + " \"" + value + "\"\n"; break;
            case 1: byHand += name + "\t" + value + "\n"; break;
            case 2: byHand += "  " + Upper(name) + "  " + value + " // mine\n"; break;
            case 3: byHand += "\t" + name + " \"" + value + "\"\t\n"; break;
            case 4: byHand += "SETA " + name + " " + value + "\n"; break;
            default: byHand += "Set " + name + " \"" + value + "\"\n"; break;
        }
    }
    // Lines that set nothing in either config.
    byHand += "cg_drawfps\ncg_drawfps // shows it\nsensitivity 4\n";

    struct Result {
        std::string copied, section, hud;
    };
    auto convert = [](const std::string& source) {
        TempDir dir;
        CKonwerter k;
        const std::string written = testing_util::ConvertText(k, dir, source, "mine");
        const size_t section = written.rfind("\n\n//Vantorix Config Converter\n");
        EXPECT_NE(section, std::string::npos);
        return Result{written.substr(0, section), written.substr(section),
                      testing_util::ReadText(k.HudFilePath())};
    };
    const Result seta = convert(withSeta);
    const Result hand = convert(byHand);
    EXPECT_EQ(hand.section, seta.section);
    EXPECT_EQ(hand.hud, seta.hud);
    // Both keep the same lines: the CPMA variables' assignments are taken over.
    const auto lines = [](const std::string& text) {
        return std::count(text.begin(), text.end(), '\n');
    };
    EXPECT_EQ(lines(hand.copied), lines(seta.copied) + 3);
    EXPECT_EQ(hand.copied.find("15000"), std::string::npos);

    // The settings did reach both: neither is the conversion of no settings.
    const Result none = convert("");
    EXPECT_NE(seta.section, none.section);
    EXPECT_NE(seta.hud, none.hud);
}

TEST_F(CopyTest, SameSourceGivesTheSameDestination) {
    const std::string source = "seta color1 2\nbind a b\nseta cg_drawfps 1";
    Convert(source);
    const std::string first = ReadFile(k.targetPath);
    Convert(source);
    EXPECT_EQ(ReadFile(k.targetPath), first);
}

}  // namespace
