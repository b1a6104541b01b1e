// The names of the files a conversion reads and writes: the destination
// proposed for a source, the HUD file beside it, the parts of a config too
// large for one exec, and what to type in the console to run it.
//
// A name's extension is what follows its last dot, when that dot comes after
// the first character: "config.txt" has one, "noext" and ".hidden" have none.
// Defined in naming.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The three paths a conversion works on.
struct ConversionNames {
    std::string sourcePath;  // the source (OSP) config, UTF-8
    std::string targetPath;  // the destination (CPMA) config, UTF-8
    std::string targetName;  // the base name of the HUD file and of ch_file
};

// The names for a source and a destination picked or typed by the player.
// An empty destination gives the one derived from the source ("my.cfg" gives
// "my_cpma.cfg", HUD "my_hud.cfg"); a destination without an extension gets
// ".cfg", as the game adds it to the name after exec. The HUD file is named
// by HudBaseName.
ConversionNames NamesFor(const std::string& sourcePath, const std::string& destination = "");

// The base name of the HUD file and of ch_file for a source and the
// destination it is converted into: the source's when the destination bears
// the name proposed for it, in whatever folder ("my.cfg" into "my_cpma.cfg"
// gives "my", as without a destination), so that the same two files give
// one HUD file however the destination was picked; else the destination's
// own base name ("new.cfg" gives "new").
std::string HudBaseName(const std::string& sourcePath, const std::string& targetPath);

// The file name of a UTF-8 path, without its directory.
std::string FileNameOf(const std::string& path);
// The file name of a UTF-8 path without its extension.
std::string BaseNameOf(const std::string& path);
// The destination proposed for a source: its path without the file name's
// extension, followed by "_cpma.cfg" ("my.cfg" gives "my_cpma.cfg").
std::string DerivedTargetPath(const std::string& sourcePath);
// What the messages call the "hud" folder the HUD file goes into.
inline constexpr const char* kHudDirectory = "HUD directory";
// The name of the HUD file for a destination's base name.
std::string HudFileName(const std::string& targetName);
// The value of ch_file, which names the HUD file without its ".cfg".
std::string HudSetting(const std::string& targetName);
// Where the HUD file of a destination goes: a "hud" directory beside it.
std::string HudFilePathFor(const std::string& targetPath, const std::string& targetName);
// A destination path as the game can execute it: ".cfg" is added to a file
// name that has no extension; other paths are returned as they are.
std::string WithCfgExtension(const std::string& path);
// The name the game's exec takes for a config: the file name without ".cfg",
// which the game adds back to a name without a dot, or the whole file name
// when it ends in anything else or holds another dot ("my.old.cfg": the game
// would open "my.old" for "exec my.old").
std::string ExecNameOf(const std::string& configPath);
// The argument of a console command for a name: quoted when it holds a blank,
// since the console splits a command's arguments at blanks.
std::string ConsoleArgument(const std::string& name);

// The longest path of a file the game opens: it keeps paths in 64 bytes with
// the closing NUL and cuts a longer one, so "exec" of a 60-letter name opens
// the 63 bytes "NAME.cf".
inline constexpr size_t kMaxGamePath = 63;

// The path the game opens for "exec NAME": NAME with ".cfg" added when it has
// no dot. Quotes around a name with a blank are not part of it.
std::string GamePathOfExec(const std::string& execName);

// A file of a conversion as the game opens it.
struct GamePath {
    std::string file;  // what it is in a message: "the config", "part 2", "the HUD file"
    std::string path;  // relative to the game folder, UTF-8
};
// The files the game opens for a destination written as `configParts` parts:
// the config, its parts from 2 (which each part runs with exec) and the HUD
// file, which CPMA opens as "hud/" + ch_file + ".cfg".
std::vector<GamePath> GamePathsOf(const std::string& targetPath, const std::string& targetName,
                                  int configParts);
// The longest name, in bytes before its extension, that a destination picked
// with the extension of `targetPath` can have for all of its files to fit
// kMaxGamePath when written as `configParts` parts. The HUD file's path binds
// unless the extension is long: 51 bytes for "NAME.cfg".
size_t LongestDestinationName(const std::string& targetPath, int configParts);
// Empty when the game can open every file of a destination written as
// `configParts` parts; otherwise why not, for the player: the path the game
// would cut and the longest name that fits.
std::string GamePathError(const std::string& targetPath, const std::string& targetName,
                          int configParts);
// GamePathError before a conversion, when the number of parts is not known:
// the config and the HUD file. A destination it refuses is never written.
std::string DestinationNameError(const std::string& targetPath, const std::string& targetName);

// A remark for a destination whose names hold bytes outside printable ASCII,
// which the game may not find; empty for plain names. Such a name is still converted.
std::string UnusualNameRemark(const std::string& targetPath, const std::string& targetName);
