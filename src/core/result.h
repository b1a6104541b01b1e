// The outcome of one conversion, filled in by the driver as it goes and read
// by the report, the account and both front ends; nothing is measured twice.
// Filled in by conversion.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/kept_copies.h"
#include "game/installation.h"
#include "hud_picture/hud_overlap.h"
#include "options.h"

// How a conversion ended: the one status the report, the account and both
// front ends read.
enum class ConversionStatus {
    kDone,      // both files written, and the game can execute the config
    kTooLarge,  // both files written, but the config is too large to execute
    kFailed,    // nothing written; error says why
};

// What was checked of the game's folders for a conversion's files: whether
// the game reads them under CPMA, where a put goes, and the player's files of
// the same names it would take instead.
struct GameCheck {
    // Whether the files were checked: their destination lies in an
    // installation, or they were put into one. Nothing else is set otherwise.
    bool checked = false;
    GameInstallation installation;
    // The files are in a folder the game reads under CPMA.
    bool inGame = false;
    // The baseq3 folder a put writes into, or wrote into after a put; empty
    // when the program cannot write any folder the game reads.
    std::string putFolder;
    // The files were just put into the game.
    bool put = false;
    // The player's files the game takes instead of ours, in the order it looks.
    std::vector<ShadowingFile> shadowing;
    // The player's files that hid ours and were replaced, with their copies.
    std::vector<KeptCopy> replaced;
    // Why a file that hid ours could not be replaced; empty when none failed.
    std::string replaceError;
    // Why a put failed, naming the folder; installation and putFolder then
    // say where it tried. Empty when no put failed.
    std::string putError;
};

struct ConversionResult {
    ConversionStatus status = ConversionStatus::kFailed;
    // Why the conversion failed, naming the file concerned; empty otherwise.
    std::string error;
    // The conversion was refused before anything was looked at on the disk:
    // a destination whose names the game would cut.
    bool refusedBeforeWriting = false;
    // The options the conversion ran with.
    ConversionOptions options;
    // Written files: the destination config, then its further parts in the
    // order they run (one path when it fits one exec), and the HUD file.
    std::vector<std::string> configParts;
    std::string hudFile;
    // Bytes of the destination config as it would be written as one file,
    // line ends as on disk.
    std::uintmax_t configBytes = 0;
    // For a config that is too large: what stops it from running, and what
    // to do about it; empty when only the size is known.
    std::string tooLargeAdvice;
    // Remarks about the source that do not stop the conversion, such as a
    // source that does not look like a game config.
    std::vector<std::string> warnings;
    // The earlier versions of the files the conversion replaced or removed,
    // kept as copies beside them, in the order they were made.
    std::vector<KeptCopy> kept;
    // The elements of the written HUD that the game draws over each other,
    // in a one-on-one game and then in a team game (CheckHud); empty when
    // none do and when no HUD was written.
    std::vector<HudOverlap> hudOverlaps;
    // The game's folders checked after the conversion (CheckGame, put.h).
    GameCheck game;

    bool Converted() const { return status != ConversionStatus::kFailed; }
    bool Split() const { return configParts.size() > 1; }
    // The config the player runs, the first of configParts; empty after a failure.
    std::string Config() const {
        return Converted() && !configParts.empty() ? configParts.front() : std::string();
    }
    // The exec buffer the config was measured against: the exec limit, or
    // the game's own buffer for a config written as one file.
    std::uintmax_t ExecBuffer() const {
        return options.execLimit == 0 ? kExecBufferSize : options.execLimit;
    }
};

// The files a conversion without a disk writes, each as it would be on disk.
struct ConvertedFiles {
    // The destination config, or its parts in the order they run.
    std::vector<std::string> configParts;
    std::string hud;  // the HUD file
};
