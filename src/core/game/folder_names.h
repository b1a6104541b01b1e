// The names of the game's folders that the converter reads and writes: the
// base game's, CPMA's and OSP's folders inside an installation, and the HUD
// folder inside either of the first two.
#pragma once

// The base game's folder, which every mod falls back on.
inline constexpr const char* kBaseGameFolder = "baseq3";
// CPMA's folder, which the game reads before the base game's under CPMA.
inline constexpr const char* kCpmaFolder = "cpma";
// OSP's folder, where OSP players keep their configs.
inline constexpr const char* kOspFolder = "osp";
// The folder of HUD files, inside the base game's or CPMA's.
inline constexpr const char* kHudFolder = "hud";
