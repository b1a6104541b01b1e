// The parts of a config too large for one exec: their names, the plan that
// cuts the config into them, the header that marks each as this program's,
// and the parts of an earlier conversion beside the destination.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"

// At most this many parts are written for a config too large for one exec.
inline constexpr int kMaxConfigParts = 16;

// The path of part `number` (from 2) of a config written in parts: "NAME_2.cfg"
// beside "NAME.cfg", where NAME is the destination's file name without its extension.
std::string ConfigPartPath(const std::string& targetPath, int number);

// The number N of a file name that ends in "_N.cfg", letters in any case,
// for N from 2 to kMaxConfigParts; 0 for any other name. `name` may hold the
// file's directory too.
template <typename Char>
int PartNumberOf(const std::basic_string<Char>& name) {
    constexpr std::string_view kExtension = ".cfg";
    if (name.size() < kExtension.size() + 2) return 0;
    size_t at = name.size() - kExtension.size();
    for (size_t i = 0; i < kExtension.size(); ++i) {
        const Char c = name[at + i];
        const Char lower = c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
        if (lower != static_cast<Char>(kExtension[i])) return 0;
    }
    int number = 0;
    int scale = 1;
    while (at > 0 && name[at - 1] >= '0' && name[at - 1] <= '9' && scale <= 10) {
        --at;
        number += static_cast<int>(name[at] - '0') * scale;
        scale *= 10;
    }
    const bool leadingZero = scale > 1 && name[at] == '0';
    if (at == 0 || name[at - 1] != '_' || leadingZero) return 0;
    return number >= 2 && number <= kMaxConfigParts ? number : 0;
}

// Which parts of a split config may stand beside the destination, by number.
using PartNumbers = std::bitset<kMaxConfigParts + 1>;

// The numbers of the parts of a split config that may be beside the config
// at `targetPath`, from one look at its folder: those of the names there that
// end in "_N.cfg" in any letter case. All of them when the folder cannot be
// listed, so that each part is then looked for by its name.
PartNumbers PartsInFolder(const std::string& targetPath);

// Of the parts `present`, those whose first line is the header this program
// writes for a part of the config at `targetPath`: files it may replace or
// remove as its own.
PartNumbers OurParts(const std::string& targetPath, const PartNumbers& present);

// The names a config's parts are written under.
struct PartNames {
    std::string targetPath;      // the destination config, part 1, UTF-8
    std::string configFileName;  // its file name, in each part's header
    // The console line that runs part `next`, without its line end.
    std::function<std::string(int next)> execLine;
};

// One file of a config written as a chain of parts.
struct ConfigPart {
    int number;              // from 1; part 1 is the destination itself
    std::string path;        // UTF-8
    std::string_view lines;  // its lines of the whole config, as on disk
};

// Whether a config of `bytes` bytes is written in parts for an exec buffer
// of `execLimit` bytes (0: one file whatever its size).
bool NeedsParts(std::uintmax_t bytes, std::uintmax_t execLimit);

// Why a config of `bytes` bytes cannot be split into parts that fit
// `execLimit`, whatever its lines; empty when it may be.
std::string TooLargeToSplit(std::uintmax_t bytes, std::uintmax_t execLimit);

// Cuts `text`, the whole config as on disk whose last `sectionBytes` bytes
// are the CPMA section, into parts that each fit `execLimit` with their
// header and exec line; the parts point into `text`. False with `advice`
// saying why when they cannot be made.
bool PlanParts(std::string_view text, size_t sectionBytes, std::uintmax_t execLimit,
               const PartNames& names, std::vector<ConfigPart>& plan, std::string& advice);

// Writes one planned part: its header, its lines and, but for the last,
// the exec line of the next.
void WritePart(OutputFile& output, const ConfigPart& part, bool last, const PartNames& names);
