// Into the game: checks whether the game reads a conversion's files under
// CPMA, and puts them where it does, into an installation's baseq3 and
// baseq3/hud, by running the same conversion again with its destination
// there, so that everything a conversion promises holds for a put too.
#pragma once

#include <string>
#include <vector>

#include "game/game_folders.h"
#include "result.h"

class CKonwerter;

// The installation a destination folder lies in: the first of `found` that
// holds it, else the folder holding baseq3 that the folder is or lies in
// directly (a data folder or one of its mod folders). False when none.
bool InstallationOf(const std::string& folder, const std::vector<GameInstallation>& found,
                    const FinderPlaces& places, GameInstallation& installation);

// The installation a folder named by the player stands for: a found one
// whose data folder it is (its own, a home or the VirtualStore twin), else
// the folder itself as a data folder the files go into.
GameInstallation NamedInstallation(const std::string& folder,
                                   const std::vector<GameInstallation>& found,
                                   const FinderPlaces& places);

// A quick look, before the finder is asked: whether the config a conversion
// wrote may lie in an installation, as it may only where the folder it is in,
// or one above it, holds a baseq3 or an osp folder.
bool MayLieInAnInstallation(const ConversionResult& result, const FinderPlaces& places);

// Fills result.game for a finished conversion whose destination lies in an
// installation: whether the game reads the files under CPMA, where a put
// goes, and the player's files of the same names that the game would take
// instead. A destination outside every installation leaves it unchecked.
void CheckGame(ConversionResult& result, const std::vector<GameInstallation>& found,
               const FinderPlaces& places);

// Where a put writes a config named as `destination`: in the baseq3 folder
// of the installation's put folder; `destination` itself when there is none.
std::string GameDestination(const std::string& destination, const GameInstallation& installation,
                            const FinderPlaces& places);

// Runs the converter's conversion again with its destination in the
// installation's put folder (baseq3, the HUD file in baseq3/hud), then checks
// the files there. A folder that cannot be written or made fails the put
// with a message naming it, before anything is written.
void PutIntoGame(CKonwerter& converter, const GameInstallation& installation,
                 const FinderPlaces& places);

// Replaces the player's files that hide ours (result.game.shadowing): each is
// kept as a copy beside it (NAME.DATE-TIME.bak) and removed, so that the game
// takes ours. A read-only file, or one that cannot be copied, stays as it was
// and result.game.replaceError says why.
void ReplaceShadowing(ConversionResult& result);
