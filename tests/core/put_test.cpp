// A put into the game on the disk: planned before anything is written,
// failing with the words a conversion gives the same folder and leaving no
// trace, and going where the game takes the files first. Then the check of a
// conversion's files and the put's folder in made-up systems.
#include "put.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "fake_system.h"
#include "game/game_folders.h"
#include "game/installation.h"
#include "game/system_places.h"
#include "report.h"
#include "test_util.h"
#include "undo.h"

namespace {

namespace fs = std::filesystem;
using testing_util::FakeSystem;
using testing_util::kCd;
using testing_util::kVirtualStore;
using testing_util::ReadFile;
using testing_util::TempDir;
using testing_util::WriteFile;

// Every file and folder under `folder`, links as links, each file with its
// bytes: what a put that writes nothing leaves as it was.
std::string Listing(const fs::path& folder) {
    std::vector<std::string> listing;
    std::error_code ec;
    for (fs::recursive_directory_iterator entry(folder, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        std::string line = entry->path().lexically_relative(folder).generic_string();
        const fs::file_status status = fs::symlink_status(entry->path(), ec);
        if (fs::is_symlink(status)) {
            line += " -> " + fs::read_symlink(entry->path(), ec).generic_string();
        } else if (fs::is_regular_file(status)) {
            line += ": " + scratch::ReadFile(entry->path());
        }
        listing.push_back(std::move(line));
    }
    if (ec) listing.push_back("cannot be listed: " + ec.message());
    std::sort(listing.begin(), listing.end());
    std::string text;
    for (const std::string& line : listing) text += line + "\n";
    return text;
}

// A config of `pads` padding lines besides a setting the HUD reads.
std::string SourceText(int pads) {
    std::string text = "seta cg_drawfps \"1\"\n";
    for (int i = 0; i < pads; ++i) {
        text += "seta vx_pad" + std::to_string(i) + " \"" + std::string(60, 'x') + "\"\n";
    }
    return text;
}

class PutTest : public testing::Test {
protected:
    void SetUp() override {
        places_ = SystemFinderPlaces();
        source_ = Path(Utf8FromPath(dir_.path()), {"osp", "my.cfg"});
        fs::create_directories(fs::path(data_) / "baseq3");
        fs::create_directories(dir_.path() / "osp");
        WriteFile(source_, SourceText(0));
        installation_.kind = InstallationKind::kHomeFolder;
        installation_.windows = places_.windows;
        installation_.folder = data_;
        converter_.SetPaths(source_);
    }

    std::string Path(const std::string& data, const std::vector<std::string>& names) const {
        std::string path = data;
        for (const std::string& name : names) path = JoinFolder(path, name, places_.windows);
        return path;
    }

    TempDir dir_;
    std::string data_ = dir_ / "q3";
    std::string source_;
    FinderPlaces places_;
    GameInstallation installation_;
    CKonwerter converter_;
};

// baseq3/hud, or baseq3, that is no folder: the plan names it with the words
// a conversion into that folder gives, and the put writes nothing; the
// command's failure says where it tried, a put after a conversion keeps it.
TEST_F(PutTest, AFolderThatCannotBeUsedIsNamedAsAConversionNamesIt) {
    const fs::path baseq3 = PathFromUtf8(Path(data_, {"baseq3"}));
    const fs::path hud = baseq3 / "hud";
    const struct {
        const char* what;
        fs::path at;
        void (*make)(const fs::path& at);
        const char* reason;
    } rows[] = {
#ifndef _WIN32
        {"baseq3/hud a link to itself", hud,
         [](const fs::path& at) { fs::create_symlink("hud", at); },
         "it is a symbolic link that leads to no directory"},
        {"baseq3/hud a link that leads nowhere", hud,
         [](const fs::path& at) { fs::create_symlink("nowhere", at); },
         "it is a symbolic link that leads to no directory"},
        {"baseq3 a link that leads nowhere", baseq3,
         [](const fs::path& at) { fs::create_symlink("nowhere", at); },
         "it is a symbolic link that leads to no directory"},
#endif
        {"baseq3/hud a plain file", hud,
         [](const fs::path& at) { WriteFile(Utf8FromPath(at), "x"); },
         "a file of that name is in the way"},
    };
    for (const auto& row : rows) {
        for (const bool convertedBefore : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (convertedBefore ? ", after a conversion" : ""));
            fs::remove_all(baseq3);
            fs::remove_all(dir_.path() / "osp" / "hud");
            fs::remove(dir_.path() / "osp" / "my_cpma.cfg");
            fs::create_directories(baseq3.parent_path());
            if (row.at == hud) fs::create_directories(baseq3);
            row.make(row.at);
            converter_.SetPaths(source_);
            converter_.result = ConversionResult();
            if (convertedBefore) {
                converter_.Parsuj();
                ASSERT_TRUE(converter_.result.Converted()) << converter_.result.error;
            }
            const std::string report = PlainText(MakeReport(converter_.result));
            const std::string before = Listing(dir_.path());

            const PutPlan plan = PlanPut(converter_, ConversionOptions(), installation_, places_);
            ASSERT_NE(plan.error, "");
            EXPECT_NE(plan.error.find("\"" + Utf8FromPath(row.at) + "\": " + row.reason),
                      std::string::npos)
                << plan.error;
            CarryOutPut(converter_, plan, nullptr, true, places_);
            EXPECT_EQ(Listing(dir_.path()), before);
            const ConversionResult& result = converter_.result;
            EXPECT_EQ(result.game.putError, plan.error);
            EXPECT_EQ(result.game.installation.folder, data_);
            EXPECT_EQ(result.game.putFolder, Utf8FromPath(baseq3));
            EXPECT_FALSE(result.game.put);
            if (convertedBefore) {
                EXPECT_TRUE(result.Converted());
                EXPECT_EQ(converter_.targetPath,
                          Path(Utf8FromPath(dir_.path()), {"osp", "my_cpma.cfg"}));
                EXPECT_EQ(PlainText(MakeReport(result)), report + "\n" + plan.error);
            } else {
                EXPECT_FALSE(result.Converted());
                EXPECT_EQ(result.error, plan.error);
            }

            // The same words as a conversion straight into that folder, which
            // makes only the HUD directory itself.
            if (row.at != hud) continue;
            CKonwerter plain;
            plain.SetPaths(source_, Path(Utf8FromPath(baseq3), {"my_cpma.cfg"}));
            plain.Parsuj();
            EXPECT_EQ(plain.result.error + " Nothing was written.", plan.error);
        }
    }
}

// The put's files, as the conversion would split the config, and the
// player's files of those names that the game takes first: only a part the
// put writes is asked about. A plan writes nothing, and a put that leaves
// a hiding file says only what holds.
TEST_F(PutTest, ThePlanKnowsThePartsAndThePlayersFilesThatHideThem) {
    WriteFile(source_, SourceText(60));
    const std::string cpma = Path(data_, {"cpma"});
    fs::create_directories(PathFromUtf8(Path(cpma, {"hud"})));
    WriteFile(Path(cpma, {"my_cpma_2.cfg"}), "planted part");
    WriteFile(Path(cpma, {"hud", "my_hud.cfg"}), "planted HUD");
    const struct {
        const char* what;
        std::uintmax_t execLimit;
        size_t parts;
        std::vector<std::string> hiding;
    } rows[] = {
        {"one file", 0, 1, {Path(cpma, {"hud", "my_hud.cfg"})}},
        {"in parts", 2048, 3, {Path(cpma, {"my_cpma_2.cfg"}), Path(cpma, {"hud", "my_hud.cfg"})}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(PathFromUtf8(Path(data_, {"baseq3"})));
        converter_.SetPaths(source_);
        ConversionOptions options;
        options.execLimit = row.execLimit;
        converter_.result = ConversionResult();
        const std::string before = Listing(dir_.path());
        const PutPlan plan = PlanPut(converter_, options, installation_, places_);
        EXPECT_EQ(Listing(dir_.path()), before);
        EXPECT_EQ(plan.error, "");
        EXPECT_EQ(plan.configParts.size(), row.parts);
        std::vector<std::string> hiding;
        for (const ShadowingFile& shadow : plan.shadowing) hiding.push_back(shadow.file);
        EXPECT_EQ(hiding, row.hiding);

        CarryOutPut(converter_, plan, nullptr, false, places_);
        const ConversionResult& result = converter_.result;
        ASSERT_TRUE(result.Converted()) << result.error;
        EXPECT_EQ(result.configParts, plan.configParts);
        EXPECT_EQ(result.hudFile, plan.hudFile);
        EXPECT_EQ(result.game.shadowing.size(), row.hiding.size());
        const std::string report = PlainText(MakeReport(result, OverlapHint::kPreview));
        EXPECT_EQ(report.find("now where CPMA reads them"), std::string::npos) << report;
        EXPECT_NE(report.find("\nThe files were written: my_cpma.cfg"), std::string::npos)
            << report;
        EXPECT_NE(report.find("\nThe game will still take " + row.hiding.back() +
                              " instead of my_hud.cfg: remove or rename it (--replace-shadowing "
                              "replaces it, keeping a copy)."),
                  std::string::npos)
            << report;
        EXPECT_EQ(ReadFile(Path(cpma, {"hud", "my_hud.cfg"})), "planted HUD");
    }
}

// A stale copy of our config in the VirtualStore twin's baseq3, which id's
// 1.32 reads before the installation's own: the put goes into the twin and
// replaces it there, its copy kept, so that the report's words hold.
TEST_F(PutTest, AStaleCopyInTheVirtualStoreTwinIsReplacedWhereTheGameReadsIt) {
    const std::string twin = Path(Utf8FromPath(dir_.path()), {"VirtualStore", "q3"});
    const std::string stale = Path(twin, {"baseq3", "my_cpma.cfg"});
    fs::create_directories(PathFromUtf8(Path(twin, {"baseq3"})));
    WriteFile(stale, "seta stale 1\n");
    installation_.kind = InstallationKind::kCdInstall;
    installation_.virtualStore = twin;

    const PutPlan plan = PlanPut(converter_, ConversionOptions(), installation_, places_);
    EXPECT_EQ(plan.baseq3, Path(twin, {"baseq3"}));
    EXPECT_TRUE(plan.shadowing.empty());
    CarryOutPut(converter_, plan, nullptr, false, places_);
    const ConversionResult& result = converter_.result;
    ASSERT_TRUE(result.Converted()) << result.error;
    EXPECT_EQ(result.Config(), stale);
    EXPECT_EQ(result.hudFile, Path(twin, {"baseq3", "hud", "my_hud.cfg"}));
    ASSERT_EQ(result.kept.size(), 1U);
    EXPECT_EQ(ReadFile(result.kept[0].copy), "seta stale 1\n");
    EXPECT_FALSE(fs::exists(PathFromUtf8(Path(data_, {"baseq3", "my_cpma.cfg"}))));
    EXPECT_TRUE(result.game.inGame);
    EXPECT_TRUE(result.game.shadowing.empty());
    EXPECT_NE(PlainText(MakeReport(result))
                  .find("The files are now where CPMA reads them: "
                        "my_cpma.cfg in " +
                        Path(twin, {"baseq3"})),
              std::string::npos);

    // Without a copy there, the installation's own baseq3, which it can write.
    converter_.SetPaths(source_);
    converter_.result = ConversionResult();
    fs::remove_all(PathFromUtf8(Path(twin, {"baseq3"})));
    EXPECT_EQ(PlanPut(converter_, ConversionOptions(), installation_, places_).baseq3,
              Path(data_, {"baseq3"}));
}

// The hud folder a put makes is recorded as made by it: an undo of the put
// leaves baseq3 as it was, without an empty hud folder.
TEST_F(PutTest, AnUndoOfAPutTakesAwayTheHudFolderItMade) {
    const PutPlan plan = PlanPut(converter_, ConversionOptions(), installation_, places_);
    ASSERT_EQ(plan.error, "");
    CarryOutPut(converter_, plan, nullptr, false, places_);
    ASSERT_TRUE(converter_.result.Converted()) << converter_.result.error;
    ASSERT_TRUE(fs::exists(PathFromUtf8(plan.hudFile)));

    const UndoResult undo = UndoLastChange(plan.destination);
    ASSERT_EQ(undo.status, UndoStatus::kUndone) << undo.error;
    EXPECT_FALSE(fs::exists(PathFromUtf8(Path(data_, {"baseq3", "hud"}))));
    // Only what the undo keeps for its own undo is left, in hidden files.
    for (const auto& entry : fs::directory_iterator(PathFromUtf8(Path(data_, {"baseq3"})))) {
        EXPECT_EQ(entry.path().filename().string().rfind(".vantorix-", 0), 0u) << entry.path();
    }
}

// The check of a conversion's files against the installations found in a
// made-up system, and where a put there goes.

// The check of a conversion's files on Windows: a destination in the osp
// folder of a CD install is not read under CPMA, a put goes to VirtualStore,
// and files of our names in any letter case in a cpma folder hide ours.
TEST(InstallationTest, ChecksADestinationInTheCdInstallsOspFolder) {
    FakeSystem system;
    system.windows = true;
    system.folders = {kCd + "\\baseq3", kVirtualStore + "\\osp"};
    system.registry = {{"HKLM\\SOFTWARE\\Id\\Quake III Arena|INSTALLPATH", kCd}};
    system.readOnly = {kCd};
    system.files = {{kCd + "\\cpma\\hud\\MY_HUD.CFG", ""},
                    {kVirtualStore + "\\cpma\\My_Cpma_2.cfg", ""},
                    {kVirtualStore + "\\cpma\\other.cfg", ""},
                    {kCd + "\\baseq3\\my_cpma.cfg", "the game's, read after ours"}};
    const FinderPlaces places = system.Places();

    ConversionResult result;
    result.status = ConversionStatus::kDone;
    result.configParts = {kVirtualStore + "\\osp\\my_cpma.cfg",
                          kVirtualStore + "\\osp\\my_cpma_2.cfg"};
    result.hudFile = kVirtualStore + "\\osp\\hud\\my_hud.cfg";
    CheckGame(result, FindInstallations(places), places);
    const GameCheck& game = result.game;
    ASSERT_TRUE(game.checked);
    EXPECT_EQ(game.installation.kind, InstallationKind::kCdInstall);
    EXPECT_FALSE(game.inGame);
    EXPECT_EQ(game.putFolder, kVirtualStore + "\\baseq3");
    ASSERT_EQ(game.shadowing.size(), 2U);
    EXPECT_EQ(game.shadowing[0].file, kVirtualStore + "\\cpma\\My_Cpma_2.cfg");
    EXPECT_EQ(game.shadowing[0].ours, kVirtualStore + "\\baseq3\\my_cpma_2.cfg");
    EXPECT_EQ(game.shadowing[1].file, kCd + "\\cpma\\hud\\MY_HUD.CFG");
    EXPECT_EQ(game.shadowing[1].ours, kVirtualStore + "\\baseq3\\hud\\my_hud.cfg");

    // In VirtualStore's baseq3 the files are where the game reads them.
    result.configParts = {kVirtualStore + "\\baseq3\\my_cpma.cfg"};
    CheckGame(result, FindInstallations(places), places);
    EXPECT_TRUE(result.game.inGame);

    // A destination outside every installation is not checked.
    result.configParts = {"C:\\Users\\Player\\Documents\\my_cpma.cfg"};
    CheckGame(result, FindInstallations(places), places);
    EXPECT_FALSE(result.game.checked);
}

// On Linux: ~/.q3a over the game's folder, and a destination in a folder
// that lies directly in a data folder holding baseq3.
TEST(InstallationTest, ChecksDestinationsOnLinux) {
    FakeSystem system;
    system.folders = {"/home/player/.q3a/baseq3", "/opt/quake3/baseq3", "/opt/quake3/osp",
                      "/srv/q3/baseq3", "/opt/quake3-old/baseq3"};
    system.files = {{"/opt/quake3/ioquake3", ""}, {"/opt/quake3/cpma/my_cpma.cfg", ""}};
    FinderPlaces places = system.Places();
    places.workingFolder = "/opt/quake3";
    const std::vector<GameInstallation> found = LikeliestFirst(FindInstallations(places), places);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().folder, "/opt/quake3");
    EXPECT_EQ(found.front().home, "/home/player/.q3a");
    EXPECT_EQ(PutFolder(found.front(), places), "/home/player/.q3a");

    const struct {
        const char* what;
        std::string config;
        bool checked;
        bool inGame;
        std::string putFolder;
        size_t shadowing;
    } cases[] = {
        {"the game folder's osp", "/opt/quake3/osp/my_cpma.cfg", true, false,
         "/home/player/.q3a/baseq3", 1},
        {"the home's baseq3", "/home/player/.q3a/baseq3/my_cpma.cfg", true, true,
         "/home/player/.q3a/baseq3", 1},
        {"the home's cpma, which comes first", "/home/player/.q3a/cpma/my_cpma.cfg", true, true,
         "/home/player/.q3a/cpma", 0},
        {"a folder beside baseq3 elsewhere", "/srv/q3/configs/my_cpma.cfg", true, false,
         "/srv/q3/baseq3", 0},
        {"a game folder whose name begins with the found one's, not inside it",
         "/opt/quake3-old/baseq3/my_cpma.cfg", true, true, "/opt/quake3-old/baseq3", 0},
        {"a folder of its own", "/home/player/my_cpma.cfg", false, false, "", 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ConversionResult result;
        result.status = ConversionStatus::kDone;
        result.configParts = {row.config};
        result.hudFile = ParentFolder(row.config, false) + "/hud/my_hud.cfg";
        CheckGame(result, found, places);
        EXPECT_EQ(result.game.checked, row.checked);
        EXPECT_EQ(result.game.inGame, row.inGame);
        EXPECT_EQ(result.game.putFolder, row.putFolder);
        EXPECT_EQ(result.game.shadowing.size(), row.shadowing);
    }
}

// A stale copy of one of our files in the CD install's VirtualStore baseq3,
// which id's 1.32 reads before the install's own: a put goes into the twin,
// where it replaces that copy, even where the install itself can be written.
// Other files, and files of our names in cpma (which the player is asked
// about), leave the put where it was.
TEST(InstallationTest, AStaleCopyInVirtualStoresBaseq3TakesThePutThere) {
    const std::string cdKey = "HKLM\\SOFTWARE\\Id\\Quake III Arena|INSTALLPATH";
    const std::vector<std::string> configs = {"my_cpma.cfg", "my_cpma_2.cfg"};
    const struct {
        const char* what;
        std::map<std::string, std::string> files;
        std::set<std::string> readOnly;
        std::string put;  // for the config in two parts
        // For a config of one file: without a source to convert, the plan
        // knows only the config, and an older part is never run.
        std::string planPut = put;
    } rows[] = {
        {"nothing in VirtualStore", {}, {}, kCd},
        {"an older config", {{kVirtualStore + "\\baseq3\\my_cpma.cfg", ""}}, {}, kVirtualStore},
        {"an older part, in other letters",
         {{kVirtualStore + "\\baseq3\\MY_CPMA_2.CFG", ""}},
         {},
         kVirtualStore,
         kCd},
        {"an older HUD file",
         {{kVirtualStore + "\\baseq3\\hud\\my_hud.cfg", ""}},
         {},
         kVirtualStore},
        {"another config only", {{kVirtualStore + "\\baseq3\\other_cpma.cfg", ""}}, {}, kCd},
        {"our name in cpma, asked about instead",
         {{kVirtualStore + "\\cpma\\my_cpma.cfg", ""}},
         {},
         kCd},
        {"our HUD file's name in baseq3, not in hud",
         {{kVirtualStore + "\\baseq3\\my_hud.cfg", ""}},
         {},
         kCd},
        {"an install only an administrator can write", {}, {kCd}, kVirtualStore},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        FakeSystem system;
        system.windows = true;
        system.folders = {kCd + "\\baseq3", kCd + "\\osp", kVirtualStore + "\\baseq3\\hud"};
        system.files = row.files;
        system.registry = {{cdKey, kCd}};
        system.readOnly = row.readOnly;
        const FinderPlaces places = system.Places();
        const std::vector<GameInstallation> found = FindInstallations(places);
        ASSERT_FALSE(found.empty());
        const GameInstallation& cd = found.front();
        EXPECT_EQ(PutFolderFor(cd, configs, "my_hud.cfg", places), row.put);

        // The check of a conversion in osp and the plan of a put agree.
        ConversionResult result;
        result.status = ConversionStatus::kDone;
        result.configParts = {kCd + "\\osp\\my_cpma.cfg", kCd + "\\osp\\my_cpma_2.cfg"};
        result.hudFile = kCd + "\\osp\\hud\\my_hud.cfg";
        CheckGame(result, found, places);
        EXPECT_EQ(result.game.putFolder, row.put + "\\baseq3");
        CKonwerter converter;
        converter.targetPath = result.configParts.front();
        converter.targetName = "my";
        const PutPlan plan = PlanPut(converter, ConversionOptions(), cd, places);
        EXPECT_EQ(plan.error, "");
        EXPECT_EQ(plan.baseq3, row.planPut + "\\baseq3");
        EXPECT_EQ(plan.destination, row.planPut + "\\baseq3\\my_cpma.cfg");
        EXPECT_EQ(plan.hudFile, row.planPut + "\\baseq3\\hud\\my_hud.cfg");
        // Nothing in VirtualStore's baseq3 is taken before what the put writes.
        for (const ShadowingFile& shadow : plan.shadowing) {
            EXPECT_EQ(shadow.file.find(kVirtualStore + "\\baseq3"), std::string::npos)
                << shadow.file;
        }
    }
}

// A destination in any of a newer ioquake3's folders lies in its home; its
// data folder's baseq3 is read, and a file of our name in the data folder's
// cpma hides ours in the configuration folder's baseq3.
TEST(InstallationTest, ChecksDestinationsInTheXdgFoldersOnLinux) {
    const std::string config = "/home/player/.config/Quake3";
    const std::string data = "/home/player/.local/share/Quake3";
    FakeSystem system;
    system.folders = {config + "/osp", data + "/baseq3"};
    system.files = {{data + "/cpma/hud/my_hud.cfg", ""},
                    {"/home/player/.local/state/Quake3/cpma/my_cpma.cfg", ""}};
    const FinderPlaces places = system.Places();
    const std::vector<GameInstallation> found = FindInstallations(places);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found.front().kind, InstallationKind::kHomeFolder);
    const struct {
        const char* what;
        std::string config;
        bool inGame;
        std::string putFolder;
        size_t shadowing;
    } cases[] = {
        {"the configuration folder's osp", config + "/osp/my_cpma.cfg", false, config + "/baseq3",
         2},
        {"the configuration folder's baseq3", config + "/baseq3/my_cpma.cfg", true,
         config + "/baseq3", 2},
        {"the data folder's baseq3, read after the configuration folder's",
         data + "/baseq3/my_cpma.cfg", true, data + "/baseq3", 2},
        {"the data folder's cpma", data + "/cpma/my_cpma.cfg", true, data + "/cpma", 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ConversionResult result;
        result.status = ConversionStatus::kDone;
        result.configParts = {row.config};
        result.hudFile = ParentFolder(row.config, false) + "/hud/my_hud.cfg";
        CheckGame(result, found, places);
        EXPECT_TRUE(result.game.checked);
        EXPECT_EQ(result.game.installation.folder, config);
        EXPECT_EQ(result.game.inGame, row.inGame);
        EXPECT_EQ(result.game.putFolder, row.putFolder);
        EXPECT_EQ(result.game.shadowing.size(), row.shadowing);
    }
    // Named on the command line, the data folder stands for the whole home.
    EXPECT_EQ(NamedInstallation(data, found, places).folder, config);
}

}  // namespace
