// The outcome of one conversion, filled in by the driver as it goes and read
// by the report, the account and both front ends; nothing is measured twice.
// Filled in by conversion.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/kept_copies.h"
#include "hud/hud_overlap.h"
#include "options.h"

// How a conversion ended: the one status the report, the account and both
// front ends read.
enum class ConversionStatus {
    kDone,      // both files written, and the game can execute the config
    kTooLarge,  // both files written, but the config is too large to execute
    kFailed,    // nothing written; error says why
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
