// The conversion as a whole: a config too large for one exec written as a
// chain of parts, the remarks about a source that is no config, and the
// copy rule for a name of both tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "account.h"
#include "config/config_parts.h"
#include "naming.h"
#include "report.h"
#include "test_util.h"

namespace {

using testing_util::ReadFile;
using testing_util::TempDir;
using testing_util::WriteFile;

// A source of `count` comment lines, each `length` bytes on disk with its
// line end, numbered so that no two are alike.
std::string Lines(int count, size_t length) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string line = "// line " + std::to_string(i) + " ";
        line.resize(length - kLineEnd.size(), 'x');
        text += line + "\n";
    }
    return text;
}

// The text the parts of a config run, in order, without the header line of
// each part after the first and the exec line that ends each part but the
// last: what the game runs when the player execs the first.
std::string Unsplit(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string part = ReadFile(parts[i]);
        if (i > 0) {
            const size_t header = part.find('\n');
            EXPECT_EQ(part.rfind("//Vantorix Config Converter: part " + std::to_string(i + 1), 0),
                      0u)
                << parts[i];
            part.erase(0, header + 1);
        }
        if (i + 1 < parts.size()) {
            const std::string exec = "exec " + ExecNameOf(parts[i + 1]) + std::string(kLineEnd);
            EXPECT_EQ(part.size() >= exec.size() ? part.substr(part.size() - exec.size()) : "",
                      exec)
                << parts[i] << " does not end by executing the next part";
            part.resize(part.size() - exec.size());
        }
        text += part;
    }
    return text;
}

class ConfigPartsTest : public testing::Test {
protected:
    // Converts a source text into out.cfg with the given exec limit, into
    // the account where there is one.
    void Convert(const std::string& source, std::uintmax_t limit,
                 ConversionAccount* account = nullptr) {
        WriteFile(dir_ / "in.cfg", source);
        k_.SetPaths(dir_ / "in.cfg", dir_ / "out.cfg");
        ConversionOptions options;
        options.execLimit = limit;
        k_.Parsuj(options, account);
    }
    // The bytes of out.cfg as one file (no limit) for a source text.
    std::string Whole(const std::string& source) {
        Convert(source, 0);
        EXPECT_TRUE(k_.result.Converted()) << k_.result.error;
        return ReadFile(dir_ / "out.cfg");
    }
    // The bytes the CPMA section adds to a source that ends with a line end.
    size_t SectionBytes() { return Whole("").size(); }

    TempDir dir_;
    CKonwerter k_;
};

TEST_F(ConfigPartsTest, SplitAtTheLimitRunsTheSameLinesInTheSameOrder) {
    const size_t section = SectionBytes();
    struct Row {
        const char* what;
        std::string source;
        size_t parts;  // 1: one file, as without a limit
    };
    const Row rows[] = {
        {"one byte under the limit", Lines(1, 16383 - section), 1},
        {"exactly at the limit", Lines(1, 16384 - section), 2},
        {"a source ending without a line end", Lines(40, 500) + "seta name \"x\"", 2},
        {"many parts", Lines(200, 1000), 13},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string whole = Whole(row.source);
        Convert(row.source, kExecBufferSize);
        ASSERT_EQ(k_.result.status, ConversionStatus::kDone) << k_.result.error;
        const std::vector<std::string>& parts = k_.result.configParts;
        ASSERT_EQ(parts.size(), row.parts);
        EXPECT_EQ(parts.front(), dir_ / "out.cfg");
        for (size_t i = 1; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i], dir_ / ("out_" + std::to_string(i + 1) + ".cfg"));
        }
        for (const std::string& part : parts) {
            EXPECT_LE(std::filesystem::file_size(PathFromUtf8(part)), 16383u) << part;
        }
        EXPECT_EQ(k_.result.configBytes, whole.size());
        if (row.parts == 1) {
            EXPECT_EQ(ReadFile(parts.front()), whole) << "a config that fits is unchanged";
        } else {
            EXPECT_EQ(Unsplit(parts), whole);
        }
        // The CPMA section and its closing commands stay together in the last part.
        const std::string last = ReadFile(parts.back());
        const size_t sectionAt = last.find("//Vantorix Config Converter" + std::string(kLineEnd));
        ASSERT_NE(sectionAt, std::string::npos);
        EXPECT_EQ(last.size() - sectionAt,
                  whole.size() - whole.find("//Vantorix Config Converter" + std::string(kLineEnd)));
    }
}

TEST_F(ConfigPartsTest, APartFilledToTheLastByte) {
    // Lines chosen so that whole lines and the exec line fill the first part
    // to 16,383 bytes exactly.
    const size_t exec = std::string("exec out_2").size() + kLineEnd.size();
    int count = 10;
    while ((16383 - exec) % count != 0) ++count;
    const size_t length = (16383 - exec) / static_cast<size_t>(count);
    Convert(Lines(count, length) + Lines(5, 100), kExecBufferSize);
    ASSERT_EQ(k_.result.configParts.size(), 2u) << k_.result.error;
    EXPECT_EQ(std::filesystem::file_size(PathFromUtf8(k_.result.configParts[0])), 16383u);
}

TEST_F(ConfigPartsTest, TheLastPartIsFilledToTheLastByte) {
    // One long line in each part but the last, whose header, line and section
    // take 16,383 bytes exactly: it holds the rest, with no part after it,
    // also as the last part there may be.
    const size_t section = SectionBytes();
    for (const int parts : {2, kMaxConfigParts}) {
        SCOPED_TRACE(parts);
        const size_t header =
            ("//Vantorix Config Converter: part " + std::to_string(parts) + " of out.cfg").size() +
            kLineEnd.size();
        Convert(Lines(parts - 1, 10000) + Lines(1, 16383 - header - section), kExecBufferSize);
        EXPECT_EQ(k_.result.status, ConversionStatus::kDone) << k_.result.tooLargeAdvice;
        EXPECT_EQ(k_.result.configParts.size(), static_cast<size_t>(parts)) << k_.result.error;
        EXPECT_EQ(std::filesystem::file_size(PathFromUtf8(k_.result.configParts.back())), 16383u);
    }
}

TEST_F(ConfigPartsTest, TheSectionMovesWholeIntoTheLastPart) {
    // The copied lines end a few bytes short of a part: the section does not
    // fit behind them, so the last part holds the section alone.
    const size_t exec = std::string("exec out_2").size() + kLineEnd.size();
    const std::string source = Lines(1, 16383 - exec - 100);
    Convert(source, kExecBufferSize);
    ASSERT_EQ(k_.result.configParts.size(), 2u);
    const std::string first = ReadFile(k_.result.configParts[0]);
    EXPECT_EQ(first.find("seta "), std::string::npos) << "a section line ran in the first part";
    const std::string last = ReadFile(k_.result.configParts[1]);
    EXPECT_NE(last.find("vid_restart"), std::string::npos);
}

TEST_F(ConfigPartsTest, WhatCannotBeSplitIsWrittenAsOneFileWithAdvice) {
    struct Row {
        const char* what;
        std::string source;
        const char* advice;
    };
    const Row rows[] = {
        {"a line longer than a part", Lines(1, 20000), "Line 1 of the converted config is"},
        {"more than 16 parts", Lines(300, 1000), "parts of 16383 bytes"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string whole = Whole(row.source);
        Convert(row.source, kExecBufferSize);
        EXPECT_EQ(k_.result.status, ConversionStatus::kTooLarge);
        EXPECT_EQ(k_.result.configParts, std::vector<std::string>{dir_ / "out.cfg"});
        EXPECT_EQ(ReadFile(dir_ / "out.cfg"), whole);
        EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(dir_ / "out_2.cfg")));
        const std::string report = PlainText(MakeReport(k_.result));
        EXPECT_EQ(report.rfind("WARNING: CPMA Config size is greater than 16KB!\n"
                               "You will not be able to run it.\n",
                               0),
                  0u)
            << report;
        EXPECT_NE(report.find(row.advice), std::string::npos) << report;
    }
}

TEST_F(ConfigPartsTest, StalePartsOfOursGoForeignFilesStay) {
    Convert(Lines(100, 1000), kExecBufferSize);
    ASSERT_EQ(k_.result.configParts.size(), 7u);
    // A file of the player's own under a part's name is never removed.
    WriteFile(dir_ / "out_9.cfg", "bind x +attack\n");
    Convert(Lines(40, 1000), kExecBufferSize);
    ASSERT_EQ(k_.result.configParts.size(), 3u);
    for (int number = 4; number <= 7; ++number) {
        EXPECT_FALSE(std::filesystem::exists(
            PathFromUtf8(dir_ / ("out_" + std::to_string(number) + ".cfg"))))
            << number;
    }
    EXPECT_EQ(ReadFile(dir_ / "out_9.cfg"), "bind x +attack\n");
    // A config that fits again leaves no part behind.
    WriteFile(dir_ / "out_2.cfg.keep", "");
    Convert(Lines(2, 100), kExecBufferSize);
    EXPECT_EQ(k_.result.configParts.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(dir_ / "out_2.cfg")));
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(dir_ / "out_3.cfg")));
    EXPECT_TRUE(std::filesystem::exists(PathFromUtf8(dir_ / "out_9.cfg")));
}

// out.txt and out.cfg share the names of their parts: the header of a part
// names the config it belongs to, and only a part of the config being written
// is taken for stale.
TEST_F(ConfigPartsTest, APartOfAnotherConfigStays) {
    WriteFile(dir_ / "in.cfg", Lines(20, 1000));
    k_.SetPaths(dir_ / "in.cfg", dir_ / "out.txt");
    k_.Parsuj();
    ASSERT_EQ(k_.result.configParts.size(), 2u) << k_.result.error;
    ASSERT_EQ(k_.result.configParts[1], dir_ / "out_2.cfg");
    const std::string partOfTxt = ReadFile(dir_ / "out_2.cfg");
    Convert(Lines(2, 100), kExecBufferSize);
    ASSERT_EQ(k_.result.configParts.size(), 1u) << k_.result.error;
    EXPECT_EQ(ReadFile(dir_ / "out_2.cfg"), partOfTxt) << "the part of out.txt was removed";

    struct Row {
        const char* header;
        bool removed;
    };
    const Row rows[] = {
        {"//Vantorix Config Converter: part 2 of out.cfg", true},
        {"//Vantorix Config Converter: part 2 of out.txt", false},
        {"//Vantorix Config Converter: part 2 of other.cfg", false},
        {"//Vantorix Config Converter: part 2 of xout.cfg", false},
        {"//Vantorix Config Converter: part 2 of out.cfg.old", false},
        {"//Vantorix Config Converter: part 2", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.header);
        const std::string part = std::string(row.header) + "\nbind x +attack\n";
        WriteFile(dir_ / "out_2.cfg", part);
        Convert(Lines(2, 100), kExecBufferSize);
        ASSERT_EQ(k_.result.status, ConversionStatus::kDone) << k_.result.error;
        if (row.removed) {
            EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(dir_ / "out_2.cfg")));
        } else {
            EXPECT_EQ(ReadFile(dir_ / "out_2.cfg"), part);
        }
    }
}

TEST_F(ConfigPartsTest, AFailureHalfWayLeavesEveryFileAsItWas) {
    Convert(Lines(40, 1000), kExecBufferSize);
    ASSERT_EQ(k_.result.configParts.size(), 3u);
    std::vector<std::string> before;
    for (const char* name : {"out.cfg", "out_2.cfg", "out_3.cfg", "hud/out_hud.cfg"}) {
        before.push_back(ReadFile(dir_ / name));
    }
    // A directory where the fourth part must go.
    std::filesystem::create_directory(PathFromUtf8(dir_ / "out_4.cfg"));
    Convert(Lines(60, 1000) + "seta cg_drawcrosshair 7\n", kExecBufferSize);
    EXPECT_EQ(k_.result.status, ConversionStatus::kFailed);
    EXPECT_NE(k_.result.error.find("out_4.cfg"), std::string::npos) << k_.result.error;
    size_t i = 0;
    for (const char* name : {"out.cfg", "out_2.cfg", "out_3.cfg", "hud/out_hud.cfg"}) {
        EXPECT_EQ(ReadFile(dir_ / name), before[i++]) << name;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        EXPECT_EQ(entry.path().filename().string().rfind(".out", 0), std::string::npos)
            << "temporary file left: " << entry.path();
    }
}

TEST_F(ConfigPartsTest, TheAccountNamesTheParts) {
    ConversionAccount account;
    Convert(Lines(40, 1000), kExecBufferSize, &account);
    EXPECT_EQ(k_.result.status, ConversionStatus::kDone);
    EXPECT_EQ(k_.result.Config(), dir_ / "out.cfg");
    EXPECT_EQ(k_.result.configParts.size(), 3u);
    const std::string explained = ExplainText(k_.result, account);
    EXPECT_NE(explained.find("split into 3 parts"), std::string::npos) << explained;
    EXPECT_NE(explained.find("  out_3.cfg\n"), std::string::npos) << explained;
    const std::string report = PlainText(MakeReport(k_.result));
    EXPECT_NE(report.find("- out.cfg, out_2.cfg and out_3.cfg files are in the baseq3 directory\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Now type \\exec out in the console."), std::string::npos) << report;
}

// `text` written `times` times over.
std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(SourceRemarkTest, ASourceThatIsNoConfigIsRefusedAndAnEmptyOneRemarked) {
    struct Row {
        const char* what;
        std::string bytes;
        const char* remark;   // a remark that does not stop the conversion; empty: none
        const char* refusal;  // why the conversion is refused; empty: it is not
    };
    const Row rows[] = {
        {"a config", "seta cg_drawfps 1\r\n// comment\tx\n", "", ""},
        {"empty", "", "is empty", ""},
        {"NUL bytes", std::string("seta a 1\n\0\0\0x", 13), "",
         "it holds a NUL byte at byte 10 (the game stops reading a config there)"},
        // An ELF program's first bytes.
        {"a program",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0",
                     8) +
             std::string(200, '\x01'),
         "", "it holds a NUL byte at byte 8"},
        {"a program without NUL", std::string(200, '\x01') + "ELF", "",
         "most of its first bytes are not text"},
        {"Latin-1 and UTF-8 letters", "seta name \"J\xf6rg \xc5\x81ukasz\"\n", "", ""},
        // A fifth of the bytes control characters, none of them NUL.
        {"a fifth control bytes", Repeated("seta\x02", 100), "",
         "most of its first bytes are not text"},
        // Tabs and form feeds are white space in a config, however many.
        {"tabs and form feeds", Repeated("\t\tseta a 1\f\f\n", 40), "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        WriteFile(dir / "x.cfg", row.bytes);
        CKonwerter k;
        ConversionAccount account;
        k.SetPaths(dir / "x.cfg");
        k.Parsuj(ConversionOptions(), &account);
        const std::string report = PlainText(MakeReport(k.result));
        if (*row.refusal != '\0') {
            ASSERT_EQ(k.result.status, ConversionStatus::kFailed);
            EXPECT_EQ(
                report.find("The source file \"" + dir / "x.cfg" + "\" is not a game config: "), 0u)
                << report;
            EXPECT_NE(report.find(row.refusal), std::string::npos) << report;
            EXPECT_NE(report.find("Nothing was written."), std::string::npos) << report;
            EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(k.targetPath)));
            EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(k.HudFilePath())));
            continue;
        }
        ASSERT_EQ(k.result.status, ConversionStatus::kDone) << k.result.error;
        std::string explained = ExplainText(k.result, account);
        if (*row.remark == '\0') {
            EXPECT_TRUE(k.result.warnings.empty()) << k.result.warnings.front();
            EXPECT_EQ(explained.find("The source file"), std::string::npos) << explained;
            continue;
        }
        ASSERT_EQ(k.result.warnings.size(), 1u);
        EXPECT_NE(k.result.warnings[0].find(row.remark), std::string::npos);
        EXPECT_NE(k.result.warnings[0].find(dir / "x.cfg"), std::string::npos);
        // Right after "Done!", before what to type.
        EXPECT_EQ(report.find("Done!\n" + k.result.warnings[0] + "\nNow type"), 0u) << report;
        // The explanation wraps the remark at blanks.
        std::replace(explained.begin(), explained.end(), '\n', ' ');
        EXPECT_NE(explained.find(row.remark), std::string::npos) << explained;
    }
}

TEST(CopyRuleTest, TheFirstCpmaVariableIsTakenOverToo) {
    // cg_altlightning stands first among the CPMA variables and in the OSP
    // table too: the section sets it, so the source's line is not copied.
    TempDir dir;
    CKonwerter k;
    const std::string config =
        testing_util::ConvertText(k, dir, "seta cg_altlightning \"1\"\nseta cg_drawfps 1\n", "out");
    EXPECT_EQ(config.find("seta cg_altlightning \"1\""), std::string::npos) << config;
    EXPECT_EQ(config.rfind("seta cg_drawfps 1\n", 0), 0u) << config;
}

// The stale parts a conversion removes are found by one look at the folder:
// every number up to the last a config is split into, and nothing but the
// files this program wrote as parts of this config under their exact names.
TEST(StalePartsTest, OnlyOurPartsOfThisConfigUnderTheirNamesGo) {
    TempDir dir;
    auto header = [](int number, const std::string& config) {
        return "//Vantorix Config Converter: part " + std::to_string(number) + " of " + config +
               "\nbind x +attack\n";
    };
    for (int number = 2; number <= kMaxConfigParts; ++number) {
        WriteFile(dir / ("out_" + std::to_string(number) + ".cfg"), header(number, "out.cfg"));
    }
    const struct {
        const char* name;
        std::string bytes;
    } kept[] = {
        {"out_17.cfg", header(17, "out.cfg")},      // past the last part
        {"out_02.cfg", header(2, "out.cfg")},       // not a part's name
        {"out_2.cfg.old", header(2, "out.cfg")},    // not a part's name
        {"other_2.cfg", header(2, "other.cfg")},    // a part of another config
        {"my_out_3.cfg", header(3, "my_out.cfg")},  // a part of another config
    };
    for (const auto& file : kept) WriteFile(dir / file.name, file.bytes);
    CKonwerter k;
    WriteFile(dir / "in.cfg", "seta cg_drawfps 1\n");
    k.SetPaths(dir / "in.cfg", dir / "out.cfg");
    k.Parsuj();
    ASSERT_EQ(k.result.status, ConversionStatus::kDone) << k.result.error;
    for (int number = 2; number <= kMaxConfigParts; ++number) {
        EXPECT_FALSE(
            std::filesystem::exists(PathFromUtf8(dir / ("out_" + std::to_string(number) + ".cfg"))))
            << "part " << number << " left";
    }
    for (const auto& file : kept) EXPECT_EQ(ReadFile(dir / file.name), file.bytes) << file.name;
}

// A part the conversion would write must not be the source, under any name
// that reaches it; a file that is no part of the destination may be.
TEST(StalePartsTest, APartThatIsTheSourceStopsTheConversion) {
    const struct {
        const char* what;
        const char* source;   // in the scratch directory
        const char* refused;  // the part named in the message; empty: converted
    } rows[] = {
        {"the second part", "out_2.cfg", "out_2.cfg"},
        {"the last part", "out_16.cfg", "out_16.cfg"},
        {"through a hard link", "elsewhere/hard.cfg", "out_11.cfg"},
        {"past the last part", "out_17.cfg", ""},
        {"another config's part", "other_2.cfg", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        std::filesystem::create_directory(dir.path() / "elsewhere");
        WriteFile(dir / row.source, "seta cg_drawfps 1\n");
        if (std::string(row.source) == "elsewhere/hard.cfg") {
            std::filesystem::create_hard_link(PathFromUtf8(dir / row.source),
                                              PathFromUtf8(dir / "out_11.cfg"));
        }
        CKonwerter k;
        k.SetPaths(dir / row.source, dir / "out.cfg");
        k.Parsuj();
        if (std::string(row.refused).empty()) {
            EXPECT_EQ(k.result.status, ConversionStatus::kDone) << k.result.error;
            continue;
        }
        EXPECT_EQ(k.result.status, ConversionStatus::kFailed);
        EXPECT_EQ(k.result.error, "The config part \"" + dir / row.refused +
                                      "\" would replace the source file. Choose another "
                                      "destination.");
        EXPECT_EQ(ReadFile(dir / row.source), "seta cg_drawfps 1\n");
        EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(dir / "out.cfg")));
    }
}

// The conversion in memory runs the steps of the one on disk: the same bytes
// in each file, the same result, whatever the source and however the config
// is written.
TEST(InMemoryTest, WritesWhatTheConversionOnDiskWrites) {
    // A source of three reads of 64 KiB: a CR LF line end across the end of
    // the first, a CR alone at the end of the second.
    std::string threeReads = "// " + std::string(65535 - 3, 'x') + "\r\n";
    threeReads += std::string(131071 - threeReads.size(), 'y') + "\rseta cg_drawfps 1\n";
    threeReads += "seta rate 1\r\n// end";
    struct Row {
        const char* what;
        std::string source;
        std::uintmax_t limit;
    };
    const Row rows[] = {
        {"a small config", "seta cg_drawfps 1\r\nseta rate \"25000\"\n// end", kExecBufferSize},
        {"empty", "", kExecBufferSize},
        {"a byte order mark", "\xEF\xBB\xBFseta cg_drawfps 1\n", kExecBufferSize},
        {"more than one read", threeReads, 0},
        {"split into parts", Lines(40, 1000) + "seta name \"x\"", kExecBufferSize},
        {"too large to split", Lines(300, 1000), kExecBufferSize},
        {"a line longer than a part", Lines(1, 20000), kExecBufferSize},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        WriteFile(dir / "in.cfg", row.source);
        ConversionOptions options;
        options.execLimit = row.limit;
        CKonwerter disk;
        disk.SetPaths(dir / "in.cfg", dir / "out.cfg");
        disk.Parsuj(options);
        ASSERT_TRUE(disk.result.Converted()) << disk.result.error;

        CKonwerter memory;
        memory.SetPaths(dir / "in.cfg", dir / "out.cfg");
        ConvertedFiles files;
        memory.ConvertInMemory(row.source, files, options);
        const ConversionResult& result = memory.result;
        ASSERT_TRUE(result.Converted()) << result.error;
        EXPECT_EQ(result.status, disk.result.status);
        EXPECT_EQ(result.configParts, disk.result.configParts);
        EXPECT_EQ(result.hudFile, disk.result.hudFile);
        EXPECT_EQ(result.configBytes, disk.result.configBytes);
        EXPECT_EQ(result.tooLargeAdvice, disk.result.tooLargeAdvice);
        EXPECT_EQ(result.warnings, disk.result.warnings);
        ASSERT_EQ(files.configParts.size(), disk.result.configParts.size());
        for (size_t i = 0; i < files.configParts.size(); ++i) {
            EXPECT_EQ(files.configParts[i], ReadFile(disk.result.configParts[i])) << i;
        }
        EXPECT_EQ(files.hud, ReadFile(disk.result.hudFile));
        EXPECT_EQ(memory.hudText, disk.hudText);
        EXPECT_EQ(memory.hudFileName, disk.hudFileName);
    }
}

// A part whose path the game would cut refuses the conversion once the plan
// names the parts, on disk and in memory alike: here the HUD file's name is
// short, and only the parts' names are too long.
TEST(InMemoryTest, ThePathOfEachPartIsCheckedOnDiskAsInMemory) {
    TempDir dir;
    WriteFile(dir / "in.cfg", Lines(40, 1000));
    const std::string name(58, 'n');  // "NAME.txt" fits the game's 63 bytes, "NAME_2.cfg" not
    for (const bool onDisk : {true, false}) {
        SCOPED_TRACE(onDisk ? "on disk" : "in memory");
        CKonwerter k;
        k.SetPaths(dir / "in.cfg", dir / (name + ".txt"));
        k.targetName = "h";
        ConvertedFiles files;
        if (onDisk) {
            k.Parsuj();
        } else {
            k.ConvertInMemory(Lines(40, 1000), files);
        }
        EXPECT_EQ(k.result.status, ConversionStatus::kFailed);
        EXPECT_NE(k.result.error.find("the path of part 2, \"" + name + "_2.cfg\", has 64 bytes"),
                  std::string::npos)
            << k.result.error;
        EXPECT_TRUE(files.configParts.empty());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  1)
            << "a file was written";
    }
}

// The conversion in memory keeps the account as Parsuj does.
TEST(InMemoryTest, KeepsTheAccount) {
    TempDir dir;
    CKonwerter k;
    ConversionAccount account;
    k.SetPaths(dir / "in.cfg", dir / "out.cfg");
    ConvertedFiles files;
    k.ConvertInMemory("seta rate 8000\nseta cg_drawfps 1\nbind x +attack\n", files,
                      ConversionOptions(), &account);
    ASSERT_EQ(k.result.status, ConversionStatus::kDone) << k.result.error;
    EXPECT_EQ(account.lineCount, 3u);
    ASSERT_EQ(account.lines.size(), 2u);
    EXPECT_EQ(account.lines[0].fate, LineFate::kTakenOver);
    EXPECT_EQ(account.lines[1].fate, LineFate::kCopied);
    EXPECT_EQ(k.result.configParts, std::vector<std::string>{dir / "out.cfg"});
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a file was written";
}

}  // namespace
