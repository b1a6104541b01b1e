// The outcome of one conversion, filled in by the driver as it goes and read
// by the report, the account and both front ends; nothing is measured twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game's command buffer in id's engine and CPMA's client: exec runs a
// config of at most this many bytes less one, and nothing of a larger one.
inline constexpr std::uintmax_t kExecBufferSize = 16384;
// At most this many parts are written for a config too large for one exec.
inline constexpr int kMaxConfigParts = 16;

enum class ConversionStatus {
    Done,      // both files written, and the game can execute the config
    TooLarge,  // both files written, but the config is too large to execute
    Failed,    // nothing written; error says why
};

struct ConversionResult {
    ConversionStatus status = ConversionStatus::Failed;
    // Why the conversion failed, naming the file concerned; empty otherwise.
    std::string error;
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

    bool Converted() const { return status != ConversionStatus::Failed; }
    bool Split() const { return configParts.size() > 1; }
};
