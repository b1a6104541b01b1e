#include "CKonwerter.h"

#include <gtest/gtest.h>

#include <climits>

#include "config/translation.h"

namespace {

bool SameFields(const CHUD& a, const CHUD& b) {
    return a.rect == b.rect && a.font == b.font && a.fontsize == b.fontsize &&
           a.colorMode == b.colorMode && a.color == b.color && a.bgcolorMode == b.bgcolorMode &&
           a.bgcolor == b.bgcolor && a.fadeMode == b.fadeMode && a.fade == b.fade &&
           a.textalign == b.textalign && a.textstyle == b.textstyle && a.angles == b.angles &&
           a.time == b.time && a.fill == b.fill && a.monospace == b.monospace &&
           a.doublebar == b.doublebar && a.draw3d == b.draw3d && a.model == b.model &&
           a.image == b.image;
}

TEST(ReadIntTest, ReadsLikeAtoi) {
    // clang-format off
    const struct {
        const char* text;
        int expected;
    } rows[] = {
        {"12", 12},        {"  7", 7},           {"\t-3", -3},    {"+5", 5},
        {"1.5", 1},        {"abc", 0},           {"", 0},         {"07", 7},
        {"12abc", 12},     {"- 3", 0},           {"--3", 0},      {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN}, {"99999999999999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    // clang-format on
    for (const auto& row : rows) {
        EXPECT_EQ(ReadInt(row.text), row.expected) << "text \"" << row.text << "\"";
    }
}

TEST(GetRozmiarTest, ReadsWellFormedSizes) {
    CKonwerter k;
    const struct {
        const char* text;
        int width, height;
    } rows[] = {
        {"12x12", 12, 12}, {"8x12", 8, 12}, {"12x12x40", 12, 12}, {"0x0", 0, 0}, {"012x08", 12, 8},
    };
    for (const auto& row : rows) {
        const ROZMIAR size = k.GetRozmiar(row.text);
        EXPECT_EQ(size.width, row.width) << row.text;
        EXPECT_EQ(size.height, row.height) << row.text;
    }
}

TEST(GetRozmiarTest, MalformedSizeIs16By16) {
    CKonwerter k;
    for (const char* text :
         {"", "7", "x12", "12x", "12xx5", "12X12", " 12x12", "12x12 ", "1.5x2", "-5x5"}) {
        const ROZMIAR size = k.GetRozmiar(text);
        EXPECT_EQ(size.width, 16) << "\"" << text << "\"";
        EXPECT_EQ(size.height, 16) << "\"" << text << "\"";
    }
}

TEST(GetModelTest, SplitsModelAndSkinAtTheFirstSlash) {
    CKonwerter k;
    const struct {
        const char* text;
        const char* model;
        const char* skin;
    } rows[] = {
        {"sarge/default", "sarge", "default"},
        {"sarge", "sarge", ""},
        {"/red", "", "red"},
        {"sarge/blue/x", "sarge", "bluex"},
        {"", "", ""},
        {"Sarge/Default", "Sarge", "Default"},
    };
    for (const auto& row : rows) {
        const auto [model, skin] = k.GetModel(row.text);
        EXPECT_EQ(model, row.model) << row.text;
        EXPECT_EQ(skin, row.skin) << row.text;
    }
}

TEST(InitTest, EveryElementStartsAsTheTemplate) {
    CKonwerter k;
    const CHUD& t = k.hudElements[kHudTemplate];
    EXPECT_EQ(t.name, "!DEFAULT");
    EXPECT_EQ(t.fontsize, (std::array<int, 2>{16, 16}));
    EXPECT_EQ(t.textalign, kAlignRight);
    EXPECT_EQ(t.textstyle, 1);
    EXPECT_EQ(t.color, (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(t.bgcolor, (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(t.fade, (std::array<float, 4>{1, 1, 1, 1}));
    for (int i = 1; i < kHudElementCount; ++i) {
        EXPECT_TRUE(SameFields(k.hudElements[i], t)) << "element " << i;
    }
    for (int i = kHudPreDecorate1; i <= kHudPreDecorate7; ++i) {
        EXPECT_EQ(k.hudElements[i].name, "PreDecorate");
    }
}

TEST(InitTest, NamedEntriesStandWhereTheirConstantsSay) {
    CKonwerter k;
    EXPECT_EQ(k.ospVars[kOspCfCrosshairNames].name, "cf_crosshairnames");
    EXPECT_EQ(k.ospVars[kOspModel].value, "sarge/default");
    EXPECT_EQ(k.ospVars[kOspSnaps].name, "snaps");
    EXPECT_EQ(k.hudElements[kHudAmmoMessage].name, "AmmoMessage");
    EXPECT_EQ(k.hudElements[kHudConsole].name, "Console");
    EXPECT_EQ(k.hudElements[kHudStatusBarArmorBar].name, "StatusBar_ArmorBar");
    EXPECT_EQ(k.hudElements[kHudTeam1].name, "Team1");
    EXPECT_EQ(k.hudElements[kHudWeaponList].name, "WeaponList");
    EXPECT_EQ(k.cpmaVars[kCpmaCgEnemyColors].value, "iiiii");
    EXPECT_EQ(k.cpmaVars[kCpmaChFile].name, "ch_file");
}

TEST(InitTest, RestoresTablesAndKeepsPaths) {
    CKonwerter k;
    k.sourcePath = "a.cfg";
    k.targetPath = "a_cpma.cfg";
    k.targetName = "a";
    k.hudFileName = "a_hud.cfg";
    k.hudText = "text";
    k.ospVars[kOspColor1].value = "2";
    k.cpmaVars[kCpmaCgNudge].value = "5";
    k.hudElements[kHudFps].rect = {1, 2, 3, 4};
    k.Init();
    EXPECT_EQ(k.ospVars[kOspColor1].value, "4");
    EXPECT_EQ(k.cpmaVars[kCpmaCgNudge].value, "0");
    EXPECT_EQ(k.hudElements[kHudFps].rect, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(k.sourcePath, "a.cfg");
    EXPECT_EQ(k.targetPath, "a_cpma.cfg");
    EXPECT_EQ(k.targetName, "a");
    EXPECT_EQ(k.hudFileName, "a_hud.cfg");
    EXPECT_EQ(k.hudText, "text");
}

}  // namespace
