// Where a player's Quake III installations are, from the places the game,
// its installers and Steam keep them. Looked at only where a front end asks,
// through the functions it is given, so that tests give their own.
#pragma once

#include <string>
#include <vector>

#include "game/finder_places.h"
#include "game/installation.h"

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
