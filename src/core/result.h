// The outcome of one conversion, filled in by the driver as it goes and read
// by the report, the account and both front ends; nothing is measured twice.
// Filled in by conversion.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/kept_copies.h"
#include "hud/hud_overlap.h"

// The game's command buffer in id's engine and CPMA's client: exec runs a
// config of at most this many bytes less one, and nothing of a larger one.
inline constexpr std::uintmax_t kExecBufferSize = 16384;
// At most this many parts are written for a config too large for one exec.
inline constexpr int kMaxConfigParts = 16;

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
    // Written files: the destination config, then its further parts in the
    // order they run (one path when it fits one exec), and the HUD file.
    std::vector<std::string> configParts;
    std::string hudFile;
    // Bytes of the destination config as it would be written as one file,
    // line ends as on disk.
    std::uintmax_t configBytes = 0;
    // The exec limit the conversion ran with: the buffer every part must fit,
    // or 0 for one file whatever its size.
    std::uintmax_t execLimit = kExecBufferSize;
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
    std::uintmax_t ExecBuffer() const { return execLimit == 0 ? kExecBufferSize : execLimit; }
};
