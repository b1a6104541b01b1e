// The places the running program may find the game in: this system's
// folders, files and registry, for the finder of game_folders.h.
#pragma once

#include "game/game_folders.h"

FinderPlaces ProgramFinderPlaces();
