// Finding the player's Quake III installations.
#include "game/game_folders.h"

#include <algorithm>
#include <cctype>

namespace {

// The game's executables, on Windows and elsewhere: id's, ioquake3's and Quake3e's.
const char* const kWindowsExecutables[] = {"quake3.exe", "ioquake3.x86_64.exe", "ioquake3.x86.exe",
                                           "quake3e.x64.exe", "quake3e.exe"};
const char* const kOtherExecutables[] = {"quake3",     "ioquake3",    "ioquake3.x86_64",
                                         "quake3.x86", "quake3e.x64", "quake3e"};

// The CD install's key, which id's installer writes, and its values: the
// game's folder, and the path of its executable.
constexpr const char* kCdKey = "HKLM\\SOFTWARE\\Id\\Quake III Arena";
// Steam's own keys, and the one its uninstaller keeps for the game (app 2200).
constexpr const char* kSteamUserKey = "HKCU\\Software\\Valve\\Steam";
constexpr const char* kSteamMachineKey = "HKLM\\SOFTWARE\\Valve\\Steam";
constexpr const char* kSteamGameKey =
    "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2200";
// The game's folder in a Steam library.
constexpr const char* kSteamGameFolder = "Quake 3 Arena";
// The name of ioquake3's home folder on Windows, and of its XDG folders elsewhere.
constexpr const char* kIoquake3HomeName = "Quake3";

class Finder {
public:
    explicit Finder(const FinderPlaces& places) : places_(places) {}

    std::vector<std::string> Find() {
        FindAll();
        return found_;
    }

    std::vector<GameInstallation> Installations() {
        FindAll();
        return installations_;
    }

private:
    void FindAll() {
        if (places_.windows) {
            FindWindows();
        } else {
            FindOthers();
        }
    }

    char Separator() const { return places_.windows ? '\\' : '/'; }

    // A path in the system's form: Steam writes Windows paths with "/" too.
    std::string Native(std::string path) const {
        if (places_.windows) std::replace(path.begin(), path.end(), '/', '\\');
        while (path.size() > 1 && path.back() == Separator() &&
               !(places_.windows && path.size() == 3 && path[1] == ':')) {
            path.pop_back();
        }
        return path;
    }

    std::string Join(const std::string& folder, const std::string& name) const {
        if (folder.empty()) return "";
        return folder.back() == Separator() ? folder + name : folder + Separator() + name;
    }

    bool IsFolder(const std::string& path) const {
        return !path.empty() && places_.isFolder && places_.isFolder(path);
    }

    std::string Registry(const std::string& key, const std::string& value) const {
        return places_.readRegistry ? Native(places_.readRegistry(key, value)) : "";
    }

    // The same folder, as Windows compares names: in any letter case.
    bool Same(const std::string& a, const std::string& b) const {
        if (!places_.windows) return a == b;
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    }

    // Keeps a data folder that holds baseq3 or osp, once; true when it is
    // new and holds one.
    bool Add(const std::string& folder) {
        if (folder.empty()) return false;
        const std::string path = Native(folder);
        for (const std::string& known : found_) {
            if (Same(known, path)) return false;
        }
        if (!IsFolder(Join(path, kBaseGameFolder)) && !IsFolder(Join(path, kOspFolder))) {
            return false;
        }
        found_.push_back(path);
        return true;
    }

    // An engine's home folders: the one looked in first, where it writes
    // configs, and those looked in after it.
    struct Homes {
        std::string home;
        std::vector<std::string> others;
    };

    // Keeps a data folder as an installation of `kind`, once; `kept` when
    // the folders holding it are already kept (a VirtualStore twin, the
    // folders of a home split in parts).
    void AddInstallation(const std::string& folder, InstallationKind kind, const Homes& homes = {},
                         const std::string& twin = "", bool kept = false) {
        if (!Add(folder) && !kept) return;
        GameInstallation installation;
        installation.kind = kind;
        installation.windows = places_.windows;
        installation.folder = Native(folder);
        installation.home = homes.home;
        installation.otherHomes = homes.others;
        installation.virtualStore = twin;
        installations_.push_back(installation);
    }

    // The engines' home folder on systems other than Windows.
    std::string HomeQ3a() const { return places_.home.empty() ? "" : Join(places_.home, ".q3a"); }

    // A folder of the XDG base directories, on systems other than Windows:
    // the one the environment sets, else its place under the home.
    std::string XdgFolder(const std::string& set, const char* underHome) const {
        if (!set.empty()) return set;
        return places_.home.empty() ? "" : Join(places_.home, underHome);
    }

    // ioquake3's home on systems other than Windows. A newer ioquake3 splits
    // it into XDG folders named Quake3: configuration ($XDG_CONFIG_HOME, else
    // ~/.config), where configs go, then data ($XDG_DATA_HOME, else
    // ~/.local/share) and state ($XDG_STATE_HOME, else ~/.local/state). It
    // keeps ~/.q3a where ~/.q3a exists and its configuration folder does not
    // (the game asks the player once whether to move); with neither it makes
    // the configuration folder at its start. An older ioquake3 reads ~/.q3a
    // only. So the configuration folder, once it exists, is what ioquake3
    // reads; before, ~/.q3a, which a put makes where it is missing and which
    // every engine then reads.
    Homes Ioquake3Homes() const {
        const std::string config = XdgFolder(places_.configHome, ".config");
        if (config.empty() || !IsFolder(Join(config, kIoquake3HomeName))) return {HomeQ3a(), {}};
        return {Join(config, kIoquake3HomeName),
                {Join(XdgFolder(places_.dataHome, ".local/share"), kIoquake3HomeName),
                 Join(XdgFolder(places_.stateHome, ".local/state"), kIoquake3HomeName)}};
    }

    // A newer ioquake3's home as an installation of its own, where its
    // configuration folder exists and it or the data folder holds a game
    // folder.
    void AddXdgHome() {
        const Homes homes = Ioquake3Homes();
        if (homes.others.empty()) return;
        const bool config = Add(homes.home);
        const bool data = Add(homes.others.front());
        if (config || data) {
            AddInstallation(homes.home, InstallationKind::kHomeFolder, homes, "", true);
        }
    }

    // Where Windows keeps what a virtualized program writes into a folder
    // under Program Files: VirtualStore mirrors the path without its drive.
    // Empty for a folder elsewhere, which Windows does not redirect.
    std::string VirtualStoreTwin(const std::string& folder) const {
        if (!places_.windows || places_.localAppData.empty()) return "";
        const std::string path = Native(folder);
        if (path.size() < 4 || path[1] != ':' || path[2] != '\\') return "";
        const std::string rest = path.substr(3);
        const std::string programFiles = "program files";
        if (rest.size() < programFiles.size() ||
            !Same(rest.substr(0, programFiles.size()), programFiles)) {
            return "";
        }
        return Join(Join(places_.localAppData, "VirtualStore"), rest);
    }

    // A folder holding one of the game's executables next to baseq3, with the
    // folders its engine reads besides: elsewhere than on Windows ~/.q3a, or
    // ioquake3's home folders; on Windows %APPDATA%\Quake3 for ioquake3,
    // which is never virtualized as Quake3e is not either, and the
    // VirtualStore twin for id's 1.32.
    void AddGameFolder(const std::string& folder) {
        if (folder.empty() || !places_.isFile) return;
        const auto holds = [&](const char* name) { return places_.isFile(Join(folder, name)); };
        const char* const* first =
            places_.windows ? std::begin(kWindowsExecutables) : std::begin(kOtherExecutables);
        const char* const* last =
            places_.windows ? std::end(kWindowsExecutables) : std::end(kOtherExecutables);
        const char* const* engine = std::find_if(first, last, holds);
        if (engine == last || !IsFolder(Join(folder, kBaseGameFolder))) return;
        const std::string name = *engine;
        const bool ioquake3 = name.rfind("ioquake3", 0) == 0;
        Homes homes;
        std::string twin;
        if (!places_.windows) {
            homes = ioquake3 ? Ioquake3Homes() : Homes{HomeQ3a(), {}};
        } else if (ioquake3) {
            homes.home = places_.appData.empty() ? "" : Join(places_.appData, kIoquake3HomeName);
        } else if (name == "quake3.exe") {
            twin = VirtualStoreTwin(folder);
        }
        AddInstallation(folder, InstallationKind::kGameFolder, homes, twin);
    }

    // The game's folder in each library of a Steam installation.
    void AddSteam(const std::string& root) {
        if (!IsFolder(root)) return;
        std::vector<std::string> libraries = {root};
        for (const char* list : {"steamapps", "config"}) {
            const std::string vdf = Join(Join(root, list), "libraryfolders.vdf");
            if (!places_.readFile) break;
            for (const std::string& library : SteamLibraries(places_.readFile(vdf))) {
                libraries.push_back(Native(library));
            }
        }
        for (const std::string& library : libraries) {
            // Older Steam named the folder SteamApps; Windows does not tell them apart.
            for (const char* apps : {"steamapps", "SteamApps"}) {
                const std::string game =
                    Join(Join(Join(library, apps), "common"), kSteamGameFolder);
                AddInstallation(game, InstallationKind::kSteam, {}, VirtualStoreTwin(game));
                if (places_.windows) break;
            }
        }
    }

    void FindWindows() {
        AddGameFolder(places_.programFolder);
        AddGameFolder(places_.workingFolder);

        // The CD install, and first the folder Windows keeps what the game
        // writes in it: VirtualStore mirrors the path without its drive.
        std::string cd = Registry(kCdKey, "INSTALLPATH");
        if (cd.empty()) {
            const std::string exe = Registry(kCdKey, "INSTALLEXEPATH");
            const size_t cut = exe.rfind('\\');
            if (cut != std::string::npos) cd = exe.substr(0, cut);
        }
        if (!cd.empty()) {
            std::string twin;
            if (cd.size() > 2 && cd[1] == ':' && !places_.localAppData.empty()) {
                const std::string rest = cd.substr(cd.size() > 3 && cd[2] == '\\' ? 3 : 2);
                twin = Join(Join(places_.localAppData, "VirtualStore"), rest);
            }
            const bool twinFound = Add(twin);
            AddInstallation(cd, InstallationKind::kCdInstall, {},
                            twinFound ? twin : VirtualStoreTwin(cd), twinFound);
        }

        const std::string steamGame = Registry(kSteamGameKey, "InstallLocation");
        AddInstallation(steamGame, InstallationKind::kSteam, {}, VirtualStoreTwin(steamGame));
        AddSteam(Registry(kSteamUserKey, "SteamPath"));
        AddSteam(Registry(kSteamMachineKey, "InstallPath"));

        if (!places_.appData.empty()) {
            AddInstallation(Join(places_.appData, kIoquake3HomeName),
                            InstallationKind::kHomeFolder);
        }
    }

    void FindOthers() {
        AddGameFolder(places_.programFolder);
        AddGameFolder(places_.workingFolder);
        const std::string& home = places_.home;
        // A newer ioquake3's folders before ~/.q3a, which it no longer reads
        // once they exist but other engines still do.
        AddXdgHome();
        if (!home.empty()) AddInstallation(HomeQ3a(), InstallationKind::kHomeFolder);

        // Steam's folders: the links Steam keeps in ~/.steam, where its own
        // installer puts it, where Debian's package puts it, and its Flatpak.
        std::vector<std::string> steam;
        if (!home.empty()) {
            steam = {Join(Join(home, ".steam"), "steam"), Join(Join(home, ".steam"), "root"),
                     Join(Join(home, ".steam"), "debian-installation")};
        }
        steam.push_back(Join(XdgFolder(places_.dataHome, ".local/share"), "Steam"));
        if (!home.empty()) {
            steam.push_back(home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam");
            steam.push_back(Join(home, ".steam"));
        }
        for (const std::string& root : steam) AddSteam(root);

        // The ioquake3 package's engine and game code, and the game's data.
        for (const char* folder :
             {"/usr/share/games/quake3", "/usr/lib/ioquake3", "/usr/lib/quake3/base"}) {
            AddInstallation(folder, InstallationKind::kGameFolder, Ioquake3Homes());
        }
    }

    const FinderPlaces& places_;
    std::vector<std::string> found_;
    std::vector<GameInstallation> installations_;
};

// The quoted strings and braces of a VDF text, in order; a brace is a
// token of its own, unquoted.
std::vector<std::pair<bool, std::string>> VdfTokens(const std::string& text) {
    std::vector<std::pair<bool, std::string>> tokens;  // quoted, text
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '{' || c == '}') {
            tokens.emplace_back(false, std::string(1, c));
            ++at;
        } else if (c == '"') {
            std::string token;
            ++at;
            while (at < text.size() && text[at] != '"') {
                if (text[at] == '\\' && at + 1 < text.size()) ++at;
                token += text[at++];
            }
            // A string the text ends in before it closes is no value.
            if (at >= text.size()) break;
            ++at;
            tokens.emplace_back(true, token);
        } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
            at = std::min(text.find('\n', at), text.size());
        } else {
            ++at;
        }
    }
    return tokens;
}

bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

}  // namespace

std::vector<std::string> SteamLibraries(const std::string& vdf) {
    std::vector<std::string> libraries;
    const auto tokens = VdfTokens(vdf);
    int depth = 0;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const auto& [quoted, text] = tokens[k];
        if (!quoted) {
            depth += text == "{" ? 1 : -1;
            continue;
        }
        const bool valueFollows = k + 1 < tokens.size() && tokens[k + 1].first;
        if (!valueFollows) continue;
        const std::string& value = tokens[k + 1].second;
        // "libraryfolders" { "0" { "path" "..." } } or "LibraryFolders" { "1" "..." }
        if ((depth == 2 && text == "path") || (depth == 1 && IsNumber(text))) {
            libraries.push_back(value);
        }
        ++k;
    }
    return libraries;
}

std::vector<std::string> FindGameFolders(const FinderPlaces& places) {
    return Finder(places).Find();
}

std::vector<GameInstallation> FindInstallations(const FinderPlaces& places) {
    return Finder(places).Installations();
}

namespace {

bool EndsWith(const std::string& name, const char* end, bool windows) {
    const std::string tail = end;
    return name.size() > tail.size() &&
           SameName(name.substr(name.size() - tail.size()), tail, windows);
}

// What a mod folder holds, as far as the finder's choice goes.
struct FolderContent {
    bool configs = false;      // a .cfg file
    bool onlyModules = false;  // the game's modules, and no config or pk3 file
};

FolderContent ContentOf(const std::string& folder, const FinderPlaces& places) {
    FolderContent content;
    if (!places.listFiles) return content;
    bool modules = false;
    bool data = false;
    for (const std::string& name : places.listFiles(folder)) {
        if (EndsWith(name, ".cfg", places.windows)) content.configs = true;
        if (EndsWith(name, ".pk3", places.windows)) data = true;
        for (const char* module : {".so", ".dll", ".dylib", ".qvm"}) {
            if (EndsWith(name, module, places.windows)) modules = true;
        }
    }
    content.onlyModules = modules && !content.configs && !data;
    return content;
}

// Whether a data folder is the player's own rather than a system package's.
bool PlayersOwn(const std::string& folder, const FinderPlaces& places) {
    return places.windows || folder.rfind("/usr/", 0) != 0;
}

}  // namespace

std::vector<GameInstallation> LikeliestFirst(std::vector<GameInstallation> installations,
                                             const FinderPlaces& places) {
    const auto rank = [&](const GameInstallation& installation) {
        int holds = 2;
        for (const std::string& folder : DataFolders(installation)) {
            for (const char* mod : {kOspFolder, kBaseGameFolder}) {
                if (ContentOf(JoinFolder(folder, mod, places.windows), places).configs) holds = 0;
            }
        }
        return holds + (PlayersOwn(installation.folder, places) ? 0 : 1);
    };
    std::stable_sort(
        installations.begin(), installations.end(),
        [&](const GameInstallation& a, const GameInstallation& b) { return rank(a) < rank(b); });
    return installations;
}

std::string ConfigFolder(const FinderPlaces& places) {
    const std::vector<std::string> folders = FindGameFolders(places);
    const auto exists = [&](const std::string& path) {
        return places.isFolder && places.isFolder(path);
    };
    // The player's configs first, in their own folders before the system's.
    for (const bool own : {true, false}) {
        for (const char* mod : {kOspFolder, kBaseGameFolder}) {
            for (const std::string& folder : folders) {
                std::string path = JoinFolder(folder, mod, places.windows);
                if (PlayersOwn(folder, places) == own && exists(path) &&
                    ContentOf(path, places).configs) {
                    return path;
                }
            }
        }
    }
    // Else the first folder found, but never a package's folder of modules.
    for (const char* mod : {kOspFolder, kBaseGameFolder}) {
        for (const std::string& folder : folders) {
            std::string path = JoinFolder(folder, mod, places.windows);
            if (exists(path) && !ContentOf(path, places).onlyModules) return path;
        }
    }
    return "";
}
