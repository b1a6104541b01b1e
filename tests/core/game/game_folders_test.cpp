// Finding the player's Quake III installations in fake folders, registries
// and Steam library lists, and what the game reads of them under CPMA.
#include "game/game_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "fake_system.h"
#include "game/installation.h"

namespace {

using testing_util::FakeSystem;
using testing_util::kCd;
using testing_util::kVirtualStore;

// The Steam root used three ways: as a fake folder, as the first path in kLibraries, and as the
// install path in the registry rows, so the folder, the list and the key all name the same place.
const std::string kSteam = "C:\\Program Files (x86)\\Steam";
// The game folder inside Steam's own library. Only the uninstaller-key row names it directly; in
// the Linux rows the same layout sits under the home Steam root.
const std::string kSteamGame = kSteam + "\\steamapps\\common\\Quake 3 Arena";
// The game folder in the second library, D:\SteamLibrary. The only way to reach it is through a
// library list, so a row expecting a folder under it proves that the list was read and its path
// unescaped.
const std::string kLibraryGame = "D:\\SteamLibrary\\steamapps\\common\\Quake 3 Arena";

// Steam's list of libraries as Steam writes it now, and as it wrote it before.
const std::string kLibraries =
    "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\Program Files (x86)\\\\Steam\"\n"
    "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"2200\"\t\t\"1234\"\n\t\t}\n\t}\n"
    "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"D:\\\\SteamLibrary\"\n\t\t\"contentid\"\t\t\"42\"\n\t}\n}\n";
// The older list maps numbered keys straight to paths, next to other keys such as
// TimeNextStatsReport and ContentStatsID. Those other keys must be skipped, which leaves one
// library: the doubled backslash inside the quotes becomes a single one, giving D:\SteamLibrary.
const std::string kOldLibraries =
    "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1600000000\"\n"
    "\t\"ContentStatsID\"\t\t\"-1234\"\n\t\"1\"\t\t\"D:\\\\SteamLibrary\"\n}\n";

// Each row pairs the text of a library list with the paths expected, in the order the file gives
// them. Empty, garbled and truncated input all give an empty vector. The cut-short row shows that
// an unterminated quoted path yields nothing, not the part read so far.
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
        // SCOPED_TRACE puts the row's description into every failure message, so a failing row can
        // be told apart inside the loop.
        SCOPED_TRACE(row.what);
        EXPECT_EQ(SteamLibraries(row.vdf), row.libraries);
    }
}

// Each row describes a fake Windows machine: the folders that exist, the files with their
// contents, and the registry values. It expects the folder that ConfigFolder returns, or an empty
// string when no installation qualifies. Taken together, the rows require an osp folder ahead of a
// baseq3 folder, the VirtualStore copy ahead of the install it mirrors, the program's own folder
// ahead of registry installs, and a baseq3 folder only when a game executable sits beside it.
TEST(GameFoldersTest, FindsTheConfigFolderOfTheLikeliestInstallationOnWindows) {
    struct Case {
        const char* what;
        std::set<std::string> folders;
        std::map<std::string, std::string> files;
        std::map<std::string, std::string> registry;
        std::string expected;
    };
    // Registry entries in the fake map are keyed "key|value name". This key ends in the bar, so
    // the rows append either INSTALLPATH or INSTALLEXEPATH. The second of these holds the path of
    // the executable, whose folder must then be taken as the install.
    const std::string cdKey = "HKLM\\SOFTWARE\\Id\\Quake III Arena|";
    // This key already carries its value name. One row gives it a lowercase path with forward
    // slashes, which must still match the fake folder kSteam as written with backslashes and
    // capitals.
    const std::string steamKey = "HKCU\\Software\\Valve\\Steam|SteamPath";
    // In the row where folders are gone, the CD key names a folder that does not exist and the
    // Steam list is not valid text, so the search must end empty rather than fail.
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
        // Windows rules apply here, with registry lookups and backslash paths. The Linux tests
        // below leave this unset.
        system.windows = true;
        system.folders = row.folders;
        system.files = row.files;
        system.registry = row.registry;
        // A fresh FakeSystem per row keeps one row's folders, files and keys out of the next row.
        EXPECT_EQ(ConfigFolder(system.Places()), row.expected);
    }
}

// There is no registry here. Installations come from home folders, Steam roots with their library
// lists, and system package folders. The last real row expects the newer configuration folder even
// though ~/.q3a/osp also holds a config.
TEST(GameFoldersTest, FindsTheConfigFolderOfTheLikeliestInstallationOnLinux) {
    const std::string steamGame = "/home/player/.local/share/Steam/steamapps/common/Quake 3 Arena";
    const std::string libraryGame = "/mnt/games/SteamLibrary/steamapps/common/Quake 3 Arena";
    // The same two-library list in compact one-line form. The Debian row reads it from the
    // steamapps folder under the debian-installation root, and reaches libraryGame only through
    // it.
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
        {"a newer ioquake3's configuration folder, where it moved the configs from ~/.q3a",
         {"/home/player/.q3a/osp", "/home/player/.config/Quake3/osp"},
         {{"/home/player/.config/Quake3/osp/mine.cfg", ""}, {"/home/player/.q3a/osp/old.cfg", ""}},
         "/home/player/.config/Quake3/osp"},
        {"nothing at all", {}, {}, ""},
    };
    // Same steps as the Windows loop, minus the registry and the windows flag.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        FakeSystem system;
        system.folders = row.folders;
        system.files = row.files;
        EXPECT_EQ(ConfigFolder(system.Places()), row.expected);
    }
}

// A package folder of the game's modules is no place for the player's
// configs; folders that hold configs come first, the player's own before
// the system's.
TEST(GameFoldersTest, PrefersFoldersHoldingConfigsAndNeverAPackageOfModules) {
    // Three roots ranked against each other: the player's own home, a package folder of engine
    // modules, and a system data folder.
    const std::string q3a = "/home/player/.q3a";
    const std::string package = "/usr/lib/ioquake3";
    const std::string data = "/usr/share/games/quake3";
    // A file entry in the map counts as content of its folder. A .cfg file makes the folder one
    // that holds configs; the .so file is a module, which holds no configs. So a lone module
    // package gives an empty result rather than a folder.
    const struct {
        const char* what;
        std::set<std::string> folders;
        std::map<std::string, std::string> files;
        std::string expected;
    } cases[] = {
        {"Debian's server package alone: its baseq3 holds one module",
         {package + "/baseq3"},
         {{package + "/baseq3/qagamex86_64.so", ""}},
         ""},
        {"an empty ~/.q3a before the package's modules",
         {q3a + "/baseq3", package + "/baseq3"},
         {{package + "/baseq3/qagamex86_64.so", ""}},
         q3a + "/baseq3"},
        {"the system's configs only when the player has none",
         {q3a + "/baseq3", data + "/baseq3"},
         {{data + "/baseq3/server.cfg", ""}},
         data + "/baseq3"},
        {"the player's configs before the system's",
         {q3a + "/baseq3", data + "/baseq3"},
         {{data + "/baseq3/server.cfg", ""}, {q3a + "/baseq3/q3config.cfg", ""}},
         q3a + "/baseq3"},
        {"a baseq3 holding configs before an empty osp",
         {q3a + "/osp", q3a + "/baseq3"},
         {{q3a + "/baseq3/q3config.cfg", ""}},
         q3a + "/baseq3"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        FakeSystem system;
        system.folders = row.folders;
        system.files = row.files;
        EXPECT_EQ(ConfigFolder(system.Places()), row.expected);
    }
}

// The installation a put without a folder goes into on Linux: those holding
// configs first, and the player's own before the system's package folders.
TEST(GameFoldersTest, LikeliestInstallationFirstOnLinux) {
    // The same two roots as above; here the whole installation order is checked, not only the
    // config folder.
    const std::string q3a = "/home/player/.q3a";
    const std::string package = "/usr/lib/ioquake3";
    const struct {
        const char* what;
        std::set<std::string> folders;
        std::map<std::string, std::string> files;
        // The installation folder expected at the front of the ordering, which is the game root,
        // not its baseq3.
        std::string first;
    } cases[] = {
        {"neither holds configs: the player's ~/.q3a before the package's folder",
         {q3a + "/baseq3", package + "/baseq3"},
         {{package + "/baseq3/qagamex86_64.so", ""}},
         q3a},
        {"only the package's folder holds configs",
         {q3a + "/baseq3", package + "/baseq3"},
         {{package + "/baseq3/server.cfg", ""}},
         package},
        {"both hold configs: the player's own",
         {q3a + "/baseq3", package + "/baseq3"},
         {{package + "/baseq3/server.cfg", ""}, {q3a + "/baseq3/q3config.cfg", ""}},
         q3a},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        FakeSystem system;
        system.folders = row.folders;
        system.files = row.files;
        const FinderPlaces places = system.Places();
        // LikeliestFirst reorders what FindInstallations found, using the same places so that it
        // can see which folders hold configs.
        const std::vector<GameInstallation> likeliest =
            LikeliestFirst(FindInstallations(places), places);
        // ASSERT rather than EXPECT ends the row before front() is called on an empty vector,
        // which would be undefined behaviour.
        ASSERT_FALSE(likeliest.empty());
        EXPECT_EQ(likeliest.front().folder, row.first);
    }
}

// Where a put goes on Windows: the folder each engine reads and the program
// can write, and the folders the game then reads under CPMA, in their order.
TEST(InstallationTest, PutGoesWhereTheEngineReadsAndTheProgramWritesOnWindows) {
    const std::string cdKey = "HKLM\\SOFTWARE\\Id\\Quake III Arena|INSTALLPATH";
    const std::string appDataQuake3 = "C:\\Users\\Player\\AppData\\Roaming\\Quake3";
    const std::string games = "D:\\Games\\Quake III Arena";
    const std::string ioq3 = "C:\\Program Files\\ioquake3";
    const std::string quake3e = "C:\\Program Files\\Quake3e";
    // The VirtualStore mirror of kSteamGame's path. It is not among the row's folders, yet the row
    // expects it to be read first under each mod folder.
    const std::string steamTwin =
        "C:\\Users\\Player\\AppData\\Local\\VirtualStore\\Program Files (x86)\\Steam\\steamapps"
        "\\common\\Quake 3 Arena";
    const struct {
        const char* what;
        std::set<std::string> folders;
        std::map<std::string, std::string> files;
        std::map<std::string, std::string> registry;
        // Folders the program may not write. A row that lists an install here forces the put
        // somewhere else, or nowhere.
        std::set<std::string> readOnly;
        // An empty string means no folder the engine reads can be written, as in the Quake3e row.
        std::string put;                      // the put folder of the first installation
        // Every cpma folder comes before every baseq3 one. Within each mod, the writable twin or
        // home comes before the install. For the CD row that gives VirtualStore\cpma, kCd\cpma,
        // VirtualStore\baseq3, kCd\baseq3.
        std::vector<std::string> searchPath;  // its folders read under CPMA
    } cases[] = {
        {"the CD install under Program Files: its VirtualStore twin, which 1.32 reads first",
         {kCd + "\\baseq3"},
         {},
         {{cdKey, kCd}},
         {kCd},
         kVirtualStore,
         {kVirtualStore + "\\cpma", kCd + "\\cpma", kVirtualStore + "\\baseq3", kCd + "\\baseq3"}},
        {"the CD install under Program Files with VirtualStore already there",
         {kCd + "\\baseq3", kVirtualStore + "\\baseq3"},
         {},
         {{cdKey, kCd}},
         {kCd},
         kVirtualStore,
         {kVirtualStore + "\\cpma", kCd + "\\cpma", kVirtualStore + "\\baseq3", kCd + "\\baseq3"}},
        {"a CD install the program can write: itself",
         {games + "\\baseq3"},
         {},
         {{cdKey, games}},
         {},
         games,
         {games + "\\cpma", games + "\\baseq3"}},
        {"a CD install under Program Files made writable: itself",
         {kCd + "\\baseq3"},
         {},
         {{cdKey, kCd}},
         {},
         kCd,
         {kVirtualStore + "\\cpma", kCd + "\\cpma", kVirtualStore + "\\baseq3", kCd + "\\baseq3"}},
        {"ioquake3's own folder in %APPDATA%: itself",
         {appDataQuake3 + "\\baseq3"},
         {},
         {},
         {},
         appDataQuake3,
         {appDataQuake3 + "\\cpma", appDataQuake3 + "\\baseq3"}},
        {"ioquake3 under Program Files: its home folder %APPDATA%\\Quake3",
         {ioq3 + "\\baseq3"},
         {{ioq3 + "\\ioquake3.x86_64.exe", ""}},
         {},
         {ioq3},
         appDataQuake3,
         {appDataQuake3 + "\\cpma", ioq3 + "\\cpma", appDataQuake3 + "\\baseq3",
          ioq3 + "\\baseq3"}},
        {"Quake3e under Program Files, never virtualized: nothing it reads can be written",
         {quake3e + "\\baseq3"},
         {{quake3e + "\\quake3e.x64.exe", ""}},
         {},
         {quake3e},
         "",
         {quake3e + "\\cpma", quake3e + "\\baseq3"}},
        {"Steam's game folder, which Steam lets its users write: itself, its twin read first",
         {kSteamGame + "\\baseq3"},
         {},
         {{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App "
           "2200|InstallLocation",
           kSteamGame}},
         {},
         kSteamGame,
         {steamTwin + "\\cpma", kSteamGame + "\\cpma", steamTwin + "\\baseq3",
          kSteamGame + "\\baseq3"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        FakeSystem system;
        system.windows = true;
        // The default program folder holds no game, so it adds no installation of its own.
        system.programFolder = "C:\\Tools\\Vantorix";
        system.folders = row.folders;
        system.files = row.files;
        system.registry = row.registry;
        system.readOnly = row.readOnly;
        // The program runs from the game's folder when the game is not found otherwise.
        if (row.registry.empty() && !row.files.empty()) {
            system.programFolder = ParentFolder(row.files.begin()->first, true);
        }
        const FinderPlaces places = system.Places();
        const std::vector<GameInstallation> found = FindInstallations(places);
        // Guards the front() calls below.
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(PutFolder(found.front(), places), row.put);
        EXPECT_EQ(CpmaSearchPath(found.front()), row.searchPath);
    }
}

// A newer ioquake3 on Linux splits its home into XDG folders named Quake3:
// configuration, data and state, read in this order before the base path.
// It keeps ~/.q3a while its configuration folder does not exist; other
// engines read ~/.q3a whatever exists. Each row: which folders exist, the
// installations found (most likely first), and for the engine in the game
// folder where a put goes and what the engine reads under CPMA.
TEST(InstallationTest, FindsTheHomeFoldersANewerIoquake3ReadsOnLinux) {
    const std::string q3a = "/home/player/.q3a";
    const std::string config = "/home/player/.config/Quake3";
    const std::string data = "/home/player/.local/share/Quake3";
    const std::string state = "/home/player/.local/state/Quake3";
    const std::string game = "/opt/quake3";
    // Builds the expected search path. For cpma and then baseq3, it lists each home in order, then
    // the game folder. For example, read({q3a}) gives q3a/cpma, /opt/quake3/cpma, q3a/baseq3,
    // /opt/quake3/baseq3.
    const auto read = [&](const std::vector<std::string>& homes) {
        std::vector<std::string> path;
        for (const char* mod : {"/cpma", "/baseq3"}) {
            for (const std::string& home : homes) path.push_back(home + mod);
            path.push_back(game + mod);
        }
        return path;
    };
    const struct {
        const char* what;
        std::set<std::string> folders;
        // Only the executable's name differs between rows. It decides which engine's home rules
        // apply, as the Quake3e row shows.
        std::string engine;  // the executable in the game folder
        // An empty string leaves the variable unset, and the defaults under /home/player apply. A
        // set XDG_CONFIG_HOME replaces ~/.config, as the row using /home/player/cfg shows.
        std::string configHome, dataHome, stateHome;
        // Found installations, most likely first. The game folder always leads, because the
        // working folder holds its executable.
        std::vector<std::string> installations;
        std::string put;                      // the game folder's put folder
        std::vector<std::string> searchPath;  // what its engine reads under CPMA
    } cases[] = {
        {"only ~/.q3a: ioquake3 keeps it",
         {q3a + "/baseq3"},
         "ioquake3.x86_64",
         "",
         "",
         "",
         {game, q3a},
         q3a,
         read({q3a})},
        {"only the XDG folders",
         {config + "/baseq3"},
         "ioquake3.x86_64",
         "",
         "",
         "",
         {game, config},
         config,
         read({config, data, state})},
        {"both: the configuration folder exists, so ioquake3 reads XDG",
         {config + "/baseq3", q3a + "/baseq3"},
         "ioquake3.x86_64",
         "",
         "",
         "",
         {game, config, q3a},
         config,
         read({config, data, state})},
        {"an empty configuration folder, the game in the data folder",
         {config, data + "/baseq3", q3a + "/baseq3"},
         "ioquake3.x86_64",
         "",
         "",
         "",
         {game, config, q3a},
         config,
         read({config, data, state})},
        {"XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_STATE_HOME set, ~/.config left alone",
         {"/home/player/cfg/Quake3/baseq3", config + "/baseq3"},
         "ioquake3.x86_64",
         "/home/player/cfg",
         "/srv/data",
         "/srv/state",
         {game, "/home/player/cfg/Quake3"},
         "/home/player/cfg/Quake3",
         read({"/home/player/cfg/Quake3", "/srv/data/Quake3", "/srv/state/Quake3"})},
        {"XDG_CONFIG_HOME set, without Quake3 in it: ~/.q3a",
         {config + "/baseq3", q3a + "/baseq3"},
         "ioquake3.x86_64",
         "/home/player/cfg",
         "",
         "",
         {game, q3a},
         q3a,
         read({q3a})},
        {"neither: ~/.q3a, which every engine reads",
         {},
         "ioquake3.x86_64",
         "",
         "",
         "",
         {game},
         q3a,
         read({q3a})},
        {"both, for Quake3e, which reads ~/.q3a only",
         {config + "/baseq3", q3a + "/baseq3"},
         "quake3e.x64",
         "",
         "",
         "",
         {game, config, q3a},
         q3a,
         read({q3a})},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        FakeSystem system;
        system.folders = row.folders;
        // Every row gets the game's baseq3, so the game folder is always an installation and
        // found.front() is always the engine being tested.
        system.folders.insert(game + "/baseq3");
        // Assigning replaces any files with the single executable. So no row can add configs that
        // would change the ordering.
        system.files = {{game + "/" + row.engine, ""}};
        system.configHome = row.configHome;
        system.dataHome = row.dataHome;
        system.stateHome = row.stateHome;
        FinderPlaces places = system.Places();
        // Running from the game folder is what makes the game folder the first installation in
        // each row.
        places.workingFolder = game;
        const std::vector<GameInstallation> found = FindInstallations(places);
        std::vector<std::string> folders;
        for (const GameInstallation& installation : found) folders.push_back(installation.folder);
        // Compares the folders in order, so both which homes are found and how they rank are
        // checked.
        EXPECT_EQ(folders, row.installations);
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(PutFolder(found.front(), places), row.put);
        EXPECT_EQ(CpmaSearchPath(found.front()), row.searchPath);
        // The home found on its own is the one its engine reads, and a put
        // into it writes where the engine reads first.
        for (const GameInstallation& installation : found) {
            // Only the homes found on their own are checked here. Each must be its own put folder
            // and must be read first, under cpma, by the engine whose rules found it.
            if (installation.kind != InstallationKind::kHomeFolder) continue;
            EXPECT_EQ(PutFolder(installation, places), installation.folder);
            EXPECT_EQ(CpmaSearchPath(installation).front(), installation.folder + "/cpma");
        }
    }
}

}  // namespace
