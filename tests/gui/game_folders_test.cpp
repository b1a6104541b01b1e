// Finding the player's Quake III installations in fake folders, registries
// and Steam library lists.
#include "game/game_folders.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "gui_test_util.h"
#include "oknoglowne.h"
#include "program_places.h"

namespace {

using guitest::Click;
using guitest::ScratchDir;
using guitest::ScriptedPicker;

// A system made up in memory: its folders, its files with their text, and
// its registry's values ("KEY|VALUE").
struct FakeSystem {
    bool windows = false;
    std::set<std::string> folders;
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> registry;
    std::string home = "/home/player";
    std::string appData = "C:\\Users\\Player\\AppData\\Roaming";
    std::string localAppData = "C:\\Users\\Player\\AppData\\Local";
    std::string programFolder = "C:\\Tools\\Vantorix";

    FinderPlaces Places() const {
        FinderPlaces places;
        places.windows = windows;
        places.readRegistry = [this](const std::string& key, const std::string& value) {
            const auto found = registry.find(key + "|" + value);
            return found == registry.end() ? std::string() : found->second;
        };
        if (windows) {
            places.appData = appData;
            places.localAppData = localAppData;
            places.programFolder = programFolder;
            places.workingFolder = "C:\\Windows\\system32";
        } else {
            places.home = home;
            places.programFolder = "/usr/bin";
            places.workingFolder = home;
        }
        places.isFolder = [this](const std::string& path) {
            return std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
                return Same(folder, path) || IsAbove(path, folder);
            });
        };
        places.isFile = [this](const std::string& path) { return File(path) != nullptr; };
        places.readFile = [this](const std::string& path) {
            const std::string* text = File(path);
            return text == nullptr ? std::string() : *text;
        };
        return places;
    }

private:
    // Windows tells no letter case apart in names.
    bool Same(const std::string& a, const std::string& b) const {
        if (!windows) return a == b;
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    }
    // Whether `folder` lies inside `path`, which is then a folder too.
    bool IsAbove(const std::string& path, const std::string& folder) const {
        const char separator = windows ? '\\' : '/';
        return folder.size() > path.size() && folder[path.size()] == separator &&
               Same(folder.substr(0, path.size()), path);
    }
    const std::string* File(const std::string& path) const {
        for (const auto& [name, text] : files) {
            if (Same(name, path)) return &text;
        }
        return nullptr;
    }
};

const std::string kCd = "C:\\Program Files (x86)\\Quake III Arena";
const std::string kVirtualStore =
    "C:\\Users\\Player\\AppData\\Local\\VirtualStore\\Program Files (x86)\\Quake III Arena";
const std::string kSteam = "C:\\Program Files (x86)\\Steam";
const std::string kSteamGame = kSteam + "\\steamapps\\common\\Quake 3 Arena";
const std::string kLibraryGame = "D:\\SteamLibrary\\steamapps\\common\\Quake 3 Arena";

// Steam's list of libraries as Steam writes it now, and as it wrote it before.
const std::string kLibraries =
    "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\Program Files (x86)\\\\Steam\"\n"
    "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"2200\"\t\t\"1234\"\n\t\t}\n\t}\n"
    "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"D:\\\\SteamLibrary\"\n\t\t\"contentid\"\t\t\"42\"\n\t}\n}\n";
const std::string kOldLibraries =
    "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1600000000\"\n"
    "\t\"ContentStatsID\"\t\t\"-1234\"\n\t\"1\"\t\t\"D:\\\\SteamLibrary\"\n}\n";

TEST(SteamLibrariesTest, ReadsBothFormatsOfTheList) {
    const struct {
        const char* what;
        std::string vdf;
        std::vector<std::string> libraries;
    } cases[] = {
        {"this format", kLibraries, {"C:\\Program Files (x86)\\Steam", "D:\\SteamLibrary"}},
        {"the older format", kOldLibraries, {"D:\\SteamLibrary"}},
        {"Linux paths, a comment",
         "// written by Steam\n\"libraryfolders\" { \"0\" { \"path\" "
         "\"/home/p/.local/share/Steam\" }"
         " \"1\" { \"path\" \"/mnt/games/Steam Library\" } }",
         {"/home/p/.local/share/Steam", "/mnt/games/Steam Library"}},
        {"a quote inside a path",
         "\"libraryfolders\" { \"0\" { \"path\" \"E:\\\\My \\\"Games\\\"\" } }",
         {"E:\\My \"Games\""}},
        {"empty", "", {}},
        {"not a list", "\x01\x02 garbage { { \"path\" ", {}},
        {"cut short", "\"libraryfolders\" { \"0\" { \"path\" \"D:\\\\Stea", {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(SteamLibraries(row.vdf), row.libraries);
    }
}

TEST(GameFoldersTest, FindsTheConfigFolderOfTheLikeliestInstallationOnWindows) {
    struct Case {
        const char* what;
        std::set<std::string> folders;
        std::map<std::string, std::string> files;
        std::map<std::string, std::string> registry;
        std::string expected;
    };
    const std::string cdKey = "HKLM\\SOFTWARE\\Id\\Quake III Arena|";
    const std::string steamKey = "HKCU\\Software\\Valve\\Steam|SteamPath";
    const Case cases[] = {
        {"the CD install, where VirtualStore holds what the game wrote",
         {kCd + "\\baseq3", kVirtualStore + "\\baseq3", kVirtualStore + "\\osp"},
         {},
         {{cdKey + "INSTALLPATH", kCd}},
         kVirtualStore + "\\osp"},
        {"the CD install without VirtualStore, as Windows XP leaves it",
         {kCd + "\\baseq3", kCd + "\\osp"},
         {},
         {{cdKey + "INSTALLPATH", kCd + "\\"}},
         kCd + "\\osp"},
        {"the CD install named by its executable only",
         {kCd + "\\baseq3"},
         {},
         {{cdKey + "INSTALLEXEPATH", kCd + "\\quake3.exe"}},
         kCd + "\\baseq3"},
        {"Steam's second library, Steam's path written with /",
         {kSteam, kLibraryGame + "\\baseq3"},
         {{kSteam + "\\steamapps\\libraryfolders.vdf", kLibraries}},
         {{steamKey, "c:/program files (x86)/steam"}},
         kLibraryGame + "\\baseq3"},
        {"Steam's library list in the older format",
         {kSteam, kLibraryGame + "\\baseq3", kLibraryGame + "\\osp"},
         {{kSteam + "\\config\\libraryfolders.vdf", kOldLibraries}},
         {{"HKLM\\SOFTWARE\\Valve\\Steam|InstallPath", kSteam}},
         kLibraryGame + "\\osp"},
        {"the game's own key from Steam's uninstaller",
         {kSteamGame + "\\baseq3"},
         {},
         {{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App "
           "2200|InstallLocation",
           kSteamGame}},
         kSteamGame + "\\baseq3"},
        {"ioquake3's folder in %APPDATA%",
         {"C:\\Users\\Player\\AppData\\Roaming\\Quake3\\osp"},
         {},
         {},
         "C:\\Users\\Player\\AppData\\Roaming\\Quake3\\osp"},
        {"an osp folder anywhere before a baseq3 folder first",
         {kCd + "\\baseq3", "C:\\Users\\Player\\AppData\\Roaming\\Quake3\\osp"},
         {},
         {{cdKey + "INSTALLPATH", kCd}},
         "C:\\Users\\Player\\AppData\\Roaming\\Quake3\\osp"},
        {"the program in the game's folder, before the CD install",
         {"C:\\Tools\\Vantorix\\baseq3", "C:\\Tools\\Vantorix\\osp", kCd + "\\osp"},
         {{"C:\\Tools\\Vantorix\\quake3.exe", ""}},
         {{cdKey + "INSTALLPATH", kCd}},
         "C:\\Tools\\Vantorix\\osp"},
        {"a program folder with baseq3 but no game", {"C:\\Tools\\Vantorix\\baseq3"}, {}, {}, ""},
        {"keys naming folders that are gone, a list that is no list",
         {kSteam},
         {{kSteam + "\\steamapps\\libraryfolders.vdf", "\x7f\x45LF"}},
         {{cdKey + "INSTALLPATH", "E:\\Games\\Quake3"}, {steamKey, kSteam}},
         ""},
        {"nothing at all", {}, {}, {}, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        FakeSystem system;
        system.windows = true;
        system.folders = row.folders;
        system.files = row.files;
        system.registry = row.registry;
        EXPECT_EQ(ConfigFolder(system.Places()), row.expected);
    }
}

TEST(GameFoldersTest, FindsTheConfigFolderOfTheLikeliestInstallationOnLinux) {
    const std::string steamGame = "/home/player/.local/share/Steam/steamapps/common/Quake 3 Arena";
    const std::string libraryGame = "/mnt/games/SteamLibrary/steamapps/common/Quake 3 Arena";
    const std::string libraries =
        "\"libraryfolders\" { \"0\" { \"path\" "
        "\"/home/player/.local/share/Steam\" } \"1\" { \"path\" "
        "\"/mnt/games/SteamLibrary\" } }";
    const struct {
        const char* what;
        std::set<std::string> folders;
        std::map<std::string, std::string> files;
        std::string expected;
    } cases[] = {
        {"~/.q3a",
         {"/home/player/.q3a/baseq3", "/home/player/.q3a/osp"},
         {},
         "/home/player/.q3a/osp"},
        {"Steam's own library",
         {"/home/player/.local/share/Steam", steamGame + "/baseq3"},
         {},
         steamGame + "/baseq3"},
        {"a second Steam library, listed by Debian's Steam",
         {"/home/player/.steam/debian-installation", libraryGame + "/baseq3", libraryGame + "/osp"},
         {{"/home/player/.steam/debian-installation/steamapps/libraryfolders.vdf", libraries}},
         libraryGame + "/osp"},
        {"the ioquake3 package's data",
         {"/usr/share/games/quake3/baseq3"},
         {},
         "/usr/share/games/quake3/baseq3"},
        {"the player's ~/.q3a before the package's folders",
         {"/usr/lib/ioquake3/baseq3", "/home/player/.q3a/baseq3"},
         {},
         "/home/player/.q3a/baseq3"},
        {"nothing at all", {}, {}, ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        FakeSystem system;
        system.folders = row.folders;
        system.files = row.files;
        EXPECT_EQ(ConfigFolder(system.Places()), row.expected);
    }
}

// The program's own places: a fake installation in a home folder of the test's own.
TEST(GameFoldersTest, ProgramFindsAnInstallationInTheHomeFolder) {
#ifdef __WXMSW__
    GTEST_SKIP() << "the home folder's ~/.q3a is not looked at on Windows";
#endif
    ScratchDir home;
    std::filesystem::create_directories(home.path() / ".q3a" / "osp");
    std::filesystem::create_directories(home.path() / ".q3a" / "baseq3");
    wxString before;
    const bool hadHome = wxGetEnv("HOME", &before);
    wxSetEnv("HOME", wxString::FromUTF8(home.path().string()));
    const std::string found = ConfigFolder(ProgramFinderPlaces());
    if (hadHome) wxSetEnv("HOME", before);
    EXPECT_EQ(found, (home.path() / ".q3a" / "osp").string());
}

// The source dialog opens in the folder found, searched for once; a pick's
// own folder comes before it, and the folder kept from an earlier run after it.
TEST(GameFoldersTest, SourceDialogOpensInTheFolderFoundSearchedForOnce) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "q3" / "osp");
    std::filesystem::create_directories(dir.path() / "kept");
    const std::string found = (dir.path() / "q3" / "osp").string();
    const std::string kept = (dir.path() / "kept").string();
    const struct {
        const char* what;
        std::string found;  // what the finder finds
        std::string kept;   // the folder kept in the settings
        std::string opens;  // where the dialogs open
    } cases[] = {
        {"found", found, kept, found},
        {"nothing found", "", kept, kept},
        {"nothing found or kept", "", "", wxGetCwd().utf8_string()},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        CKonwerter converter;
        auto* window = new _OknoGlowne(kMainWindowTitle, converter);
        ScriptedPicker::Log log;
        std::deque<wxString> answers;
        window->SetFilePicker(std::make_unique<ScriptedPicker>(&log, &answers));
        if (!row.kept.empty()) {
            guitest::WriteFile(dir.File("settings.conf"), "[Folders]\nSource=" + row.kept + "\n");
            window->SetSettingsStore(
                SettingsStore::InFile(wxString::FromUTF8(dir.File("settings.conf"))));
        }
        int searches = 0;
        window->SetConfigFolderFinder([&] {
            ++searches;
            return row.found;
        });
        Click(window, ID_BROWSE_SOURCE);
        EXPECT_EQ(log.folder.utf8_string(), row.opens);
        // The lower Browse first opens where the source dialog would.
        Click(window, ID_BROWSE_TARGET);
        EXPECT_EQ(log.folder.utf8_string(), row.opens);
        Click(window, ID_BROWSE_SOURCE);
        EXPECT_EQ(searches, 1);

        answers.push_back(wxString::FromUTF8(dir.File("my.cfg")));
        Click(window, ID_BROWSE_SOURCE);
        Click(window, ID_BROWSE_SOURCE);
        EXPECT_EQ(log.folder.utf8_string(), dir.path().string());
        window->Destroy();
        guitest::ProcessEvents();
    }
}

}  // namespace
