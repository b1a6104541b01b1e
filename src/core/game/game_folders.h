// Where a player's Quake III installations are, from the places the game,
// its installers and Steam keep them. Looked at only where a front end asks,
// through the functions it is given, so that tests give their own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/installation.h"

// The places the finder may look at, and how it reads them. Every path is
// UTF-8; a place that is missing or cannot be read reads as empty or false.
struct FinderPlaces {
    // Windows paths and the registry, or the other systems' paths.
    bool windows = false;
    // A string value of the registry: the key with its root ("HKLM\SOFTWARE\...")
    // and the value's name; the 32-bit programs' view first, as the game and
    // Steam are 32-bit programs.
    std::function<std::string(const std::string& key, const std::string& value)> readRegistry;
    std::string home;           // the user's home folder
    std::string configHome;     // $XDG_CONFIG_HOME, when set
    std::string dataHome;       // $XDG_DATA_HOME, when set
    std::string stateHome;      // $XDG_STATE_HOME, when set
    std::string appData;        // %APPDATA%
    std::string localAppData;   // %LOCALAPPDATA%
    std::string programFolder;  // the folder of the program's own executable
    std::string workingFolder;
    std::function<bool(const std::string& path)> isFolder;
    std::function<bool(const std::string& path)> isFile;
    // The text of a small file, such as Steam's list of libraries.
    std::function<std::string(const std::string& path)> readFile;
    // The names of the files in a folder (not its folders); none for a
    // folder that is missing. Without it no folder is known to hold configs.
    std::function<std::vector<std::string>(const std::string& path)> listFiles;
    // Whether the program can create files in a folder. Without it every
    // folder counts as writable.
    std::function<bool(const std::string& path)> canWrite;
    // The path with links and dots resolved, as the system compares folders;
    // without it paths are compared as written.
    std::function<std::string(const std::string& path)> resolve;
};

// The game's data folders found, each holding baseq3 or osp, most likely
// first and each once: on Windows a folder holding the game's executable
// next to baseq3 (the program's own or the working folder), the CD install
// from the registry with its VirtualStore folder first, the Steam libraries,
// and ioquake3's %APPDATA%\Quake3; elsewhere such a folder, a newer
// ioquake3's configuration folder (~/.config/Quake3) where it exists, ~/.q3a,
// the Steam libraries and the folders of the ioquake3 package.
std::vector<std::string> FindGameFolders(const FinderPlaces& places);

// The installations found, in the order of FindGameFolders, each with the
// folders its engine reads and what kind it is; a VirtualStore folder is
// the twin of the install folder it mirrors, not an installation of its own.
std::vector<GameInstallation> FindInstallations(const FinderPlaces& places);

// The installations in the order a player most likely uses them: those
// whose osp or baseq3 folder holds configs first, the player's own folders
// before the system's, and otherwise in the order found.
std::vector<GameInstallation> LikeliestFirst(std::vector<GameInstallation> installations,
                                             const FinderPlaces& places);

// Where the player's OSP configs most likely are: the osp folder of the
// likeliest data folder that holds configs in it, else in its baseq3; else the
// first osp, else the first baseq3 folder found, leaving out a system package
// folder that holds only the game's modules; empty when no installation is found.
std::string ConfigFolder(const FinderPlaces& places);

// The library folders a Steam libraryfolders.vdf lists, in its order: the
// "path" of each library, or in the older format the numbered values.
std::vector<std::string> SteamLibraries(const std::string& vdf);
