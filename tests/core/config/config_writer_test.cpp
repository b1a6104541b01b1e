#include <gtest/gtest.h>

#include <string>

#include "CKonwerter.h"
#include "test_util.h"

namespace {

using testing_util::ReadFile;
using testing_util::TempDir;
using testing_util::WriteFile;

// The section appended for a source that assigns nothing, destination name T.
const char kDefaultSection[] =
    "\n"
    "\n"
    "//Vantorix Config Converter\n"
    "seta cg_altlightning \"0\"\n"
    "seta cg_ammowarning \"0\"\n"
    "seta cg_drawcrosshair \"4\"\n"
    "seta cg_enemycolors \"7\"\n"
    "seta cg_railcorewidth \"6\"\n"
    "seta cg_railringstep \"32\"\n"
    "seta cg_railringwidth \"5\"\n"
    "seta cg_railstyle \"5\"\n"
    "seta cg_smoke_sg \"1\"\n"
    "seta cg_smokeradius_rl \"4\"\n"
    "seta cg_smokeradius_gl \"6\"\n"
    "seta ch_crosshaircolor \"y\"\n"
    "seta ch_drawweaponselect \"0\"\n"
    "seta ch_selfonteamoverlay \"0\"\n"
    "seta color \"47776\"\n"
    "seta m_accel \"0\"\n"
    "seta rate \"25000\"\n"
    "seta cl_timenudge \"0\"\n"
    "seta cg_nudge \"0\"\n"
    "seta cl_packetdup \"0\"\n"
    "seta cg_xerpclients \"1\"\n"
    "seta cg_optimisebw \"1\"\n"
    "seta cg_laghax \"-1\"\n"
    "seta cg_predict \"1\"\n"
    "seta ch_file \"T_hud\"\n"
    "wait 10\n"
    "reloadhud\n"
    "vid_restart";

class ConfigWriterTest : public ::testing::Test {
protected:
    // Converts a source into T.cfg and returns the destination config.
    std::string Convert(const std::string& source) {
        return testing_util::ConvertText(k, dir, source, "T");
    }

    TempDir dir;
    CKonwerter k;
};

TEST_F(ConfigWriterTest, SourceThatSetsNothing) {
    EXPECT_EQ(Convert(""), kDefaultSection);
    EXPECT_EQ(Convert("bind a b\n"), std::string("bind a b\n") + kDefaultSection);
}

// The value of one "seta" line of the written section.
std::string Written(const std::string& config, const std::string& name) {
    const std::string key = "\nseta " + name + " \"";
    const size_t at = config.find(key);
    if (at == std::string::npos) return "<absent>";
    const size_t start = at + key.size();
    return config.substr(start, config.find('"', start) - start);
}

TEST_F(ConfigWriterTest, WhatTheSourceAssignsAndWhatIsFixed) {
    const std::string config = Convert(
        "seta RATE 30000\n"
        "seta snaps 40\n"
        "seta cg_nudge 5\n"
        "seta cg_ammowarning 1\n"
        "seta color1 2\n"
        "seta color1 3\n"
        "seta cg_laghax 0\n"
        "seta ch_file \"mine\"\n");
    EXPECT_EQ(Written(config, "rate"), "25000");
    EXPECT_EQ(Written(config, "snaps"), "<absent>");
    EXPECT_EQ(config.find("snaps"), std::string::npos) << "snaps is neither copied nor written";
    EXPECT_EQ(Written(config, "cg_nudge"), "0");
    EXPECT_EQ(Written(config, "cg_laghax"), "-1");
    EXPECT_EQ(Written(config, "cg_ammowarning"), "1");
    EXPECT_EQ(Written(config, "color"), "37776");
    EXPECT_EQ(Written(config, "ch_file"), "T_hud");
    EXPECT_EQ(config.find("RATE"), std::string::npos);
}

TEST_F(ConfigWriterTest, EveryFixedValueReplacesWhatTheSourceAssigned) {
    struct Row {
        const char* name;
        const char* written;
    };
    const Row rows[] = {
        {"cg_altlightning", "0"}, {"ch_selfonteamoverlay", "0"},
        {"rate", "25000"},        {"cl_timenudge", "0"},
        {"cg_nudge", "0"},        {"cl_packetdup", "0"},
        {"cg_xerpclients", "1"},  {"cg_optimisebw", "1"},
        {"cg_laghax", "-1"},      {"cg_predict", "1"},
    };
    for (const Row& row : rows) {
        const std::string config = Convert(std::string("seta ") + row.name + " 7777\n");
        EXPECT_EQ(Written(config, row.name), row.written) << row.name;
        EXPECT_EQ(config.find("7777"), std::string::npos) << row.name;
    }
}

TEST_F(ConfigWriterTest, ValuesAreWrittenAsStored) {
    const std::string config =
        Convert("seta cg_ammowarning \"\"\nseta cl_mouseaccel \"0.5 fast\"\n");
    EXPECT_NE(config.find("\nseta cg_ammowarning \"\"\n"), std::string::npos);
    EXPECT_NE(config.find("\nseta m_accel \"0.5 fast\"\n"), std::string::npos);
}

TEST_F(ConfigWriterTest, RunningTwiceGivesTheSameFile) {
    const std::string first = Convert("seta color1 2\nseta a b");
    EXPECT_EQ(Convert("seta color1 2\nseta a b"), first);
    EXPECT_EQ(first.substr(first.size() - 12), "\nvid_restart");
}

TEST_F(ConfigWriterTest, OutsideAConversionAppendsToTheFileAsItStands) {
    WriteFile(dir / "T.cfg", "seta a 1" + std::string(kLineEnd));
    k.targetPath = dir / "T.cfg";
    k.targetName = "T";
    k.cpmaVars[kCpmaChFile].value = "T_hud";
    k.ZapiszConfig();
    EXPECT_TRUE(k.result.error.empty());
    EXPECT_EQ(testing_util::ReadText(k.targetPath), std::string("seta a 1\n") + kDefaultSection);
}

}  // namespace
