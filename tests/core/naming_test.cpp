#include "naming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_name_rules.h"

namespace {

using testing_util::DestinationNameRow;
using testing_util::kDestinationNames;
using testing_util::kSourceFolders;
using testing_util::kSourceNames;
using testing_util::SourceNameRow;

// A name of `count` letters b.
std::string Letters(size_t count) {
    return std::string(count, 'b');
}

// A name of `count` letters ż, two bytes each in UTF-8.
std::string TwoByteLetters(size_t count) {
    std::string name;
    for (size_t i = 0; i < count; ++i) name += "\xc5\xbc";
    return name;
}

// A source's other names: the destination proposed for it, the name of its
// HUD file and ch_file, and its name as a destination and as a config to exec.
TEST(FileNameRulesTest, OnlyAnExtensionIsCut) {
    for (const char* folder : kSourceFolders) {
        for (const SourceNameRow& row : kSourceNames) {
            const std::string path = std::string(folder) + row.source;
            SCOPED_TRACE(path);
            EXPECT_EQ(DerivedTargetPath(path), std::string(folder) + row.proposed);
            EXPECT_EQ(BaseNameOf(path), row.name);
            EXPECT_EQ(HudFileName(BaseNameOf(path)), std::string(row.name) + "_hud.cfg");
            EXPECT_EQ(HudSetting(BaseNameOf(path)), std::string(row.name) + "_hud");
            EXPECT_EQ(WithCfgExtension(path), std::string(folder) + row.withCfg);
            EXPECT_EQ(ExecNameOf(path), row.execName);
        }
    }
}

// One HUD file for one source and destination, whichever front end names
// them, and the destination written for the one picked.
TEST(HudBaseNameTest, TheProposedNameGivesTheSourcesOtherNamesTheirOwn) {
    for (const DestinationNameRow& row : kDestinationNames) {
        SCOPED_TRACE(std::string(row.source) + " into " + row.destination);
        const ConversionNames names = NamesFor(row.source, row.destination);
        EXPECT_EQ(names.targetName, row.name);
        EXPECT_EQ(HudFileName(names.targetName), std::string(row.name) + "_hud.cfg");
        EXPECT_EQ(HudSetting(names.targetName), std::string(row.name) + "_hud");
        if (*row.destination == '\0') continue;
        EXPECT_EQ(WithCfgExtension(row.destination), row.written);
        EXPECT_EQ(NamesFor(row.source, row.written).targetName, row.name);
    }
}

// The game adds ".cfg" after exec only to a name without a dot, so a config
// whose name holds another dot is run by its whole file name.
TEST(ExecNameTest, CfgIsLeftOutOnlyWhereTheGameAddsItBack) {
    struct Row {
        const char* configPath;
        const char* execName;
    };
    const Row rows[] = {
        {"/q3/baseq3/my.cfg", "my"},
        {"/q3/my config.cfg", "my config"},  // quoted only on the console
        {"/q3/my.old.cfg", "my.old.cfg"},    // "exec my.old" opens "my.old"
        {"/q3/my.old_2.cfg", "my.old_2.cfg"},
        {"/q3/.hidden.cfg", ".hidden.cfg"},  // ".hidden" has a dot for the game
        {"/q3/v1.2", "v1.2"},
        {"/q3/config.txt", "config.txt"},
        {"/q3/OSP.CFG", "OSP.CFG"},  // the game adds ".cfg", not ".CFG"
        {"/q3.d/osp_cpma.cfg", "osp_cpma"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.configPath);
        EXPECT_EQ(ExecNameOf(row.configPath), row.execName);
    }
}

// The path the game opens for an exec name: ".cfg" is added to a name
// without a dot, and only the bytes of the name count, never its quotes.
TEST(GamePathTest, ExecAddsCfgToANameWithoutADot) {
    struct Row {
        const char* execName;
        const char* path;
    };
    const Row rows[] = {
        {"my", "my.cfg"},       {"my config", "my config.cfg"}, {"my.old", "my.old"},
        {".hidden", ".hidden"}, {"config.txt", "config.txt"},   {"dir.d/name", "dir.d/name.cfg"},
        {"", ".cfg"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.execName);
        EXPECT_EQ(GamePathOfExec(row.execName), row.path);
    }
}

TEST(GamePathTest, EveryFileTheGameOpensInTheOrderTheyRun) {
    const std::vector<GamePath> paths = GamePathsOf("/q3/baseq3/my config.cfg", "my config", 3);
    ASSERT_EQ(paths.size(), 4u);
    const GamePath expected[] = {
        {"the config", "my config.cfg"},
        {"part 2", "my config_2.cfg"},
        {"part 3", "my config_3.cfg"},
        {"the HUD file", "hud/my config_hud.cfg"},
    };
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(paths[i].file, expected[i].file);
        EXPECT_EQ(paths[i].path, expected[i].path);
    }
}

// Every path the game opens for a destination holds at most 63 bytes: 59
// letters and ".cfg" run, 60 are cut. The HUD file's "hud/NAME_hud.cfg"
// binds a picked name at 51 bytes; a part's "_N.cfg" binds only a config
// whose HUD file has a shorter name.
TEST(GamePathTest, ThePathsTheGameWouldCut) {
    struct Row {
        const char* what;
        std::string targetPath;
        std::string targetName;
        int parts;
        std::string cut;  // the path the message names; empty: every path fits
        size_t bytes;     // its size
    };
    const auto picked = [](const std::string& destination) {
        return NamesFor("/q3/osp.cfg", destination);
    };
    const std::vector<Row> rows = {
        {"58 letters", "/q3/" + Letters(58) + ".cfg", "h", 1, "", 0},
        {"59 letters", "/q3/" + Letters(59) + ".cfg", "h", 1, "", 0},
        {"60 letters", "/q3/" + Letters(60) + ".cfg", "h", 1, Letters(60) + ".cfg", 64},
        {"59 letters without extension", "/q3/" + Letters(59), "h", 1, "", 0},
        {"60 letters without extension", "/q3/" + Letters(60), "h", 1, Letters(60) + ".cfg", 64},
        {"59 letters .txt", "/q3/" + Letters(59) + ".txt", "h", 1, "", 0},
        {"60 letters .txt", "/q3/" + Letters(60) + ".txt", "h", 1, Letters(60) + ".txt", 64},
        {"58 letters .conf", "/q3/" + Letters(58) + ".conf", "h", 1, "", 0},
        {"59 letters .conf", "/q3/" + Letters(59) + ".conf", "h", 1, Letters(59) + ".conf", 64},
        {"HUD of a picked 51", picked(Letters(51)).targetPath, picked(Letters(51)).targetName, 1,
         "", 0},
        {"HUD of a picked 52", picked(Letters(52)).targetPath, picked(Letters(52)).targetName, 1,
         "hud/" + Letters(52) + "_hud.cfg", 64},
        {"HUD of a picked 59", picked(Letters(59)).targetPath, picked(Letters(59)).targetName, 1,
         "hud/" + Letters(59) + "_hud.cfg", 71},
        {"HUD of 52 with a short config", "/q3/c.cfg", Letters(52), 1,
         "hud/" + Letters(52) + "_hud.cfg", 64},
        {"16 parts of 56", "/q3/" + Letters(56) + ".cfg", "h", 16, "", 0},
        {"16 parts of 57: the first part cut", "/q3/" + Letters(57) + ".cfg", "h", 16,
         Letters(57) + "_10.cfg", 64},
        {"9 parts of 57", "/q3/" + Letters(57) + ".cfg", "h", 9, "", 0},
        {"10 parts of 57", "/q3/" + Letters(57) + ".cfg", "h", 10, Letters(57) + "_10.cfg", 64},
        {"57 letters in two parts", "/q3/" + Letters(57) + ".cfg", "h", 2, "", 0},
        {"58 letters in two parts", "/q3/" + Letters(58) + ".cfg", "h", 2, Letters(58) + "_2.cfg",
         64},
        {"derived from 51, 16 parts", NamesFor("/q3/" + Letters(51) + ".cfg").targetPath,
         Letters(51), 16, "", 0},
        {"derived from 52", NamesFor("/q3/" + Letters(52) + ".cfg").targetPath, Letters(52), 1,
         "hud/" + Letters(52) + "_hud.cfg", 64},
        {"a blank, 51 bytes", picked("my config" + Letters(42)).targetPath,
         picked("my config" + Letters(42)).targetName, 1, "", 0},
        {"a blank, 52 bytes", picked("my config" + Letters(43)).targetPath,
         picked("my config" + Letters(43)).targetName, 1,
         "hud/my config" + Letters(43) + "_hud.cfg", 64},
        {"another dot, 51 bytes", picked(Letters(47) + ".old.cfg").targetPath,
         picked(Letters(47) + ".old.cfg").targetName, 16, "", 0},
        {"another dot, 52 bytes", picked(Letters(48) + ".old.cfg").targetPath,
         picked(Letters(48) + ".old.cfg").targetName, 1, "hud/" + Letters(48) + ".old_hud.cfg", 64},
        // Bytes, not letters: 25 two-byte letters and one more byte fit, 26 do not.
        {"25 two-byte letters and one", picked(TwoByteLetters(25) + "b").targetPath,
         picked(TwoByteLetters(25) + "b").targetName, 1, "", 0},
        {"26 two-byte letters", picked(TwoByteLetters(26)).targetPath,
         picked(TwoByteLetters(26)).targetName, 1, "hud/" + TwoByteLetters(26) + "_hud.cfg", 64},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string error = GamePathError(row.targetPath, row.targetName, row.parts);
        if (row.cut.empty()) {
            EXPECT_EQ(error, "");
            continue;
        }
        EXPECT_NE(error.find(", \"" + row.cut + "\", has " + std::to_string(row.bytes) + " bytes"),
                  std::string::npos)
            << error;
    }
}

// The longest name a picked destination can have, counted before its
// extension: 63 bytes less what the longest of its paths adds to the name.
TEST(GamePathTest, TheLongestNameThatFits) {
    struct Row {
        std::string targetPath;
        int parts;
        size_t longest;
    };
    const std::vector<Row> rows = {
        {"/q3/osp.cfg", 1, 51},  // "hud/" + NAME + "_hud.cfg"
        {"/q3/osp.cfg", 16, 51},
        {"/q3/osp.txt", 1, 51},
        {"/q3/osp", 1, 51},               // the game adds ".cfg"
        {"/q3/osp.twelve_byte", 1, 51},   // as long as "hud/" and "_hud.cfg"
        {"/q3/osp.twelve_bytes", 1, 50},  // the config's own path binds
        {"/q3/b." + Letters(62), 1, 51},  // no room at all: counted before ".cfg"
        {"", 1, 51},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.targetPath);
        EXPECT_EQ(LongestDestinationName(row.targetPath, row.parts), row.longest);
    }
}

TEST(GamePathTest, TheMessageNamesThePathAndTheLongestName) {
    const ConversionNames names = NamesFor("/q3/osp.cfg", "/q3/baseq3/" + Letters(52) + ".cfg");
    EXPECT_EQ(DestinationNameError(names.targetPath, names.targetName),
              "The destination name \"" + Letters(52) +
                  ".cfg\" is too long for the game, which reads at most 63 bytes of a file's "
                  "path: the path of the HUD file, \"hud/" +
                  Letters(52) +
                  "_hud.cfg\", has 64 bytes and would be cut. Choose a name of at most 51 bytes "
                  "before \".cfg\" (a plain letter is one byte).");
    EXPECT_EQ(GamePathError("/q3/" + Letters(57) + ".txt", "h", 10),
              "The destination name \"" + Letters(57) +
                  ".txt\" is too long for the game, which reads at most 63 bytes of a file's "
                  "path: the path of part 10, \"" +
                  Letters(57) +
                  "_10.cfg\", has 64 bytes and would be cut. Choose a name of at most 51 bytes "
                  "before \".txt\" (a plain letter is one byte).");
    // Where two paths are cut, the one furthest over.
    EXPECT_NE(GamePathError("/q3/" + Letters(60) + ".cfg", Letters(60), 1)
                  .find("the path of the HUD file"),
              std::string::npos);
}

// Only what the game opens counts: the folders above the destination do not.
TEST(GamePathTest, TheFolderDoesNotCount) {
    const std::string folder = "/home/player/" + Letters(200) + "/baseq3/";
    const ConversionNames names = NamesFor(folder + "osp.cfg", folder + Letters(51) + ".cfg");
    EXPECT_EQ(DestinationNameError(names.targetPath, names.targetName), "");
    EXPECT_EQ(DestinationNameError(NamesFor(folder + "osp.cfg").targetPath, "osp"), "");
}

// A name with bytes outside printable ASCII is converted with a remark; a
// blank and the signs are printable and need none. Folders do not count.
TEST(UnusualNameTest, OnlyNamesOutsidePrintableAsciiGetTheRemark) {
    struct Row {
        const char* targetPath;
        const char* targetName;
        const char* named;  // the name the remark quotes; null: no remark
    };
    const Row rows[] = {
        {"/q3/osp_cpma.cfg", "osp", nullptr},
        {"/q3/my config.cfg", "my config", nullptr},
        {"/q3/~x-1+(2)!.cfg", "~x-1+(2)!", nullptr},
        {"/q3.d/\xc5\xbc\xc3\xb3\xc5\x82w/osp.cfg", "osp", nullptr},
        {"/q3/\xc5\xbc\xc3\xb3\xc5\x82w_cpma.cfg", "\xc5\xbc\xc3\xb3\xc5\x82w",
         "\xc5\xbc\xc3\xb3\xc5\x82w_cpma.cfg"},
        {"/q3/osp.cfg", "\xc5\xbc\xc3\xb3\xc5\x82w", "\xc5\xbc\xc3\xb3\xc5\x82w_hud.cfg"},
        {"/q3/a\tb.cfg", "a\tb", "a\tb.cfg"},
        {"/q3/a\x7f.cfg", "a\x7f", "a\x7f.cfg"},
#ifndef _WIN32
        // A code page's byte: names reach the converter as UTF-8 on Windows.
        {"/q3/caf\xe9.cfg", "caf\xe9", "caf\xe9.cfg"},
#endif
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.targetPath);
        const std::string remark = UnusualNameRemark(row.targetPath, row.targetName);
        if (row.named == nullptr) {
            EXPECT_EQ(remark, "");
        } else {
            EXPECT_EQ(remark, std::string("The name \"") + row.named +
                                  "\" holds characters outside plain ASCII, which the game's "
                                  "console and file system may not find on every system; "
                                  "plain letters, digits and _ always work.");
        }
    }
}

}  // namespace
