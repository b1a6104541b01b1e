// What a conversion is given besides its files: the choices a front end
// makes from its own settings and hands to the converter.
#pragma once

#include <cstdint>

// The game's command buffer in id's engine and CPMA's client: exec runs a
// config of at most this many bytes less one, and nothing of a larger one.
inline constexpr std::uintmax_t kExecBufferSize = 16384;
// The same buffer in ioquake3.
inline constexpr std::uintmax_t kIoquake3ExecBufferSize = 131072;

struct ConversionOptions {
    // The exec buffer a written config must fit: a config of this many bytes
    // or more is written as a chain of parts. 0 writes one file whatever its size.
    std::uintmax_t execLimit = kExecBufferSize;
    // Whether a file the conversion replaces or removes is first kept as a
    // copy beside it, unless it holds what this program wrote there last.
    bool keepCopies = true;

    bool operator==(const ConversionOptions& other) const {
        return execLimit == other.execLimit && keepCopies == other.keepCopies;
    }
    bool operator!=(const ConversionOptions& other) const { return !(*this == other); }
};
