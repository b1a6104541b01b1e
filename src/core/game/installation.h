// A Quake III installation as the game's engines read it under CPMA: its
// folders, the order the engine looks in them, the folder a converted config
// and HUD file go into, and the player's files that the game would take
// instead of them.
//
// Every engine CPMA players use (id's 1.32, ioquake3, Quake3e, CPMA's own
// client) looks for a file under CPMA in HOME/cpma, BASE/cpma, HOME/baseq3
// and BASE/baseq3, in this order: the mod folder wins over the base game's,
// the home path over the base path. A newer ioquake3 on Linux has three
// homes, its configuration, data and state folders, each looked in, in this
// order, where the one home is. Paths are UTF-8 text here, in the form of
// the system they are on (`windows`), so that Windows folders can be
// reasoned about anywhere.
#pragma once

#include <string>
#include <vector>

#include "game/folder_names.h"

struct FinderPlaces;

// Where an installation came from, which tells which engine runs it.
enum class InstallationKind {
    kHomeFolder,  // an engine's home folder: ~/.q3a, ~/.config/Quake3 or
                  // %APPDATA%\Quake3 (ioquake3)
    kCdInstall,   // id's installer, named in the registry; runs id's 1.32
    kSteam,       // Steam's Quake 3 Arena; runs id's 1.32
    kGameFolder,  // a folder holding an engine next to baseq3, or a package's folder
};

struct GameInstallation {
    InstallationKind kind = InstallationKind::kGameFolder;
    bool windows = false;
    // The folder holding baseq3: the engine's base path, or for a home folder
    // that folder itself.
    std::string folder;
    // The engine's home path, looked in before the base path; empty when the
    // engine reads only the base path. ~/.q3a for every engine on Linux but
    // a newer ioquake3, which reads its configuration folder ~/.config/Quake3
    // first where that folder exists; %APPDATA%\Quake3 for ioquake3 on Windows.
    std::string home;
    // The engine's further home folders, looked in after `home` and before
    // the base path: a newer ioquake3's data and state folders on Linux
    // (~/.local/share/Quake3, ~/.local/state/Quake3).
    std::vector<std::string> otherHomes;
    // Where Windows shows a virtualized program (id's 1.32 quake3.exe, which
    // carries no manifest) its writes into a Program Files folder:
    // %LOCALAPPDATA%\VirtualStore and the folder's path without the drive.
    // Empty when the folder is not under Program Files or its engine is never
    // virtualized.
    std::string virtualStore;
};

// A file of the player's that the game takes instead of one of ours, because
// it comes first in the search path under the same name.
struct ShadowingFile {
    std::string file;  // the player's file, UTF-8
    std::string ours;  // the file of ours it hides
};

// The installation's data folders, each once, in the order the engine looks
// in them: its home folders, the VirtualStore twin, the base path.
std::vector<std::string> DataFolders(const GameInstallation& installation);

// The mod folders the game reads under CPMA, in the order it looks: cpma
// before baseq3, and within each the data folders in their order.
std::vector<std::string> CpmaSearchPath(const GameInstallation& installation);

// Whether the game reads configs from `folder` under CPMA: it is one of the
// search path's folders.
bool ReadsUnderCpma(const GameInstallation& installation, const std::string& folder,
                    const FinderPlaces& places);

// Whether `path` lies in one of the installation's data folders, or is one.
bool LiesInside(const GameInstallation& installation, const std::string& path,
                const FinderPlaces& places);

// The data folder a put writes into, whose baseq3 the game reads and the
// program can write: the engine's home folder where it has one; otherwise
// the installation itself when the program can write there, else its
// VirtualStore twin, which id's 1.32 reads first. Empty when there is none:
// an engine that is never virtualized under Program Files reads only the
// folder itself, which takes an administrator to write.
std::string PutFolder(const GameInstallation& installation, const FinderPlaces& places);

// The player's files that the game would take instead of ours: for each of
// `configs` (file names, the config then its parts) a file of the same name,
// and for `hudFile` (a file name) one in the hud folder, in a folder of the
// search path before `ours` (a baseq3 folder), which is usually the cpma
// folders. Windows compares names in any letter case, as its file systems do.
std::vector<ShadowingFile> ShadowingFiles(const GameInstallation& installation,
                                          const std::string& ours,
                                          const std::vector<std::string>& configs,
                                          const std::string& hudFile, const FinderPlaces& places);

// A folder inside another, with the system's separator.
std::string JoinFolder(const std::string& folder, const std::string& name, bool windows);
// The file name of a UTF-8 path, without its folder.
std::string NameInFolder(const std::string& path, bool windows);
// The folder a UTF-8 path lies in; empty for a bare name.
std::string ParentFolder(const std::string& path, bool windows);
// Two folder names compared as the system compares them: Windows in any letter case.
bool SameName(const std::string& a, const std::string& b, bool windows);
