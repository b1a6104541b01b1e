// The places the finder looks at on the system the program runs on: its
// folders, files, environment and registry.
#pragma once

#include "game/game_folders.h"

FinderPlaces SystemFinderPlaces();
