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
struct ConversionAccount;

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

// The data folder a put of files of these names (the config's file names,
// its parts', and the HUD file's) writes into: PutFolder, except where the
// installation's VirtualStore twin already holds a file of one of the names
// in its baseq3 (or the HUD file's in baseq3/hud), a stale copy that id's
// 1.32 would read before ours in the installation itself: then the twin,
// where the put replaces it. Empty when there is none.
std::string PutFolderFor(const GameInstallation& installation,
                         const std::vector<std::string>& configNames, const std::string& hudName,
                         const FinderPlaces& places);

// What a put would write, and what stands in its way, worked out before
// anything on the disk is changed, so that a front end can ask the player
// about the files that hide ours, or cancel, between planning and doing.
struct PutPlan {
    GameInstallation installation;
    // The baseq3 folder the files go into: the put folder's, or the
    // installation's own when the program can write no folder the game reads.
    std::string baseq3;
    // The config's path there, and the base name of its HUD file, which
    // keeps the conversion's name when the destination moves.
    std::string destination;
    std::string targetName;
    // The files the put would write: the config, its further parts (as the
    // conversion would split it), and the HUD file in baseq3/hud.
    std::vector<std::string> configParts;
    std::string hudFile;
    // The player's files that the game would take instead of them.
    std::vector<ShadowingFile> shadowing;
    // Why the put cannot be done, naming the folder; empty when it can.
    std::string error;
    // What the conversion of the put is given.
    ConversionOptions options;
};

// Plans a put of the converter's source, under its names and with
// `options`, into the installation: its put folder (PutFolderFor) and the
// checks of the folders it needs. Nothing is written or changed.
PutPlan PlanPut(const CKonwerter& converter, const ConversionOptions& options,
                const GameInstallation& installation, const FinderPlaces& places);

// Carries out a plan: runs the conversion again with its destination in
// plan.baseq3 (the HUD file in baseq3/hud), checks the files there and, with
// `replaceShadowing`, replaces the player's files that hide them. A put that
// fails (a plan with an error, a folder that cannot be made, a conversion
// that fails) leaves no folder it made, and says why in result.game.putError
// with the installation and the folder it tried: after an earlier conversion
// the converter keeps that conversion (names, result, tables and `account`,
// where there is one), else its result is the failure.
void CarryOutPut(CKonwerter& converter, const PutPlan& plan, ConversionAccount* account,
                 bool replaceShadowing, const FinderPlaces& places);

// Replaces the player's files that hide ours (result.game.shadowing): each is
// kept as a copy beside it (NAME.DATE-TIME.bak) and removed, so that the game
// takes ours. A read-only file, or one that cannot be copied, stays as it was
// and result.game.replaceError says why.
void ReplaceShadowing(ConversionResult& result);
