// The parts of a config too large for one exec: names, plan, headers and
// the parts an earlier conversion left.
#include "config/config_parts.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The start of the first line of every part of a config after the first, which
// goes on with the part's number, " of " and the config's file name. It tells
// the next conversion that the file is one of ours, which it may remove.
constexpr std::string_view kPartHeaderStart = "//Vantorix Config Converter: part ";

std::string PartHeader(int number, const std::string& configFileName) {
    return std::string(kPartHeaderStart) + std::to_string(number) + " of " + configFileName;
}

// Whether a file's first line is the header of a part of `configFileName`.
bool IsOurPart(const fs::path& path, const std::string& configFileName) {
    const UniqueFile file(OpenFile(path, "rb"));
    if (file == nullptr) return false;
    char line[512] = {};
    if (std::fgets(line, sizeof line, file.get()) == nullptr) return false;
    std::string_view first(line);
    while (!first.empty() && (first.back() == '\n' || first.back() == '\r')) first.remove_suffix(1);
    if (first.substr(0, kPartHeaderStart.size()) != kPartHeaderStart) return false;
    const std::string ending = " of " + configFileName;
    return first.size() >= ending.size() && first.substr(first.size() - ending.size()) == ending;
}

}  // namespace

std::string ConfigPartPath(const std::string& targetPath, int number) {
    // A path's stem drops what follows the file name's last dot, unless that
    // dot starts the name: the extension as the destination's names read it.
    const fs::path path = PathFromUtf8(targetPath);
    const std::string name = Utf8FromPath(path.filename());
    return targetPath.substr(0, targetPath.size() - name.size()) + Utf8FromPath(path.stem()) + "_" +
           std::to_string(number) + ".cfg";
}

PartNumbers PartsInFolder(const std::string& targetPath) {
    PartNumbers found;
    const fs::path folder = PathFromUtf8(targetPath).parent_path();
    std::error_code ec;
    fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, ec);
    for (; !ec && entry != fs::directory_iterator(); entry.increment(ec)) {
        // The whole path: only its end is looked at.
        found.set(static_cast<size_t>(PartNumberOf(entry->path().native())));
    }
    // A folder that cannot be listed: every part is looked for by its name.
    if (ec) found.set();
    found.reset(0);
    return found;
}

PartNumbers OurParts(const std::string& targetPath, const PartNumbers& present) {
    PartNumbers ours;
    const std::string fileName = Utf8FromPath(PathFromUtf8(targetPath).filename());
    for (int number = 2; number <= kMaxConfigParts; ++number) {
        if (!present[static_cast<size_t>(number)]) continue;
        if (IsOurPart(PathFromUtf8(ConfigPartPath(targetPath, number)), fileName)) {
            ours.set(static_cast<size_t>(number));
        }
    }
    return ours;
}

bool NeedsParts(std::uintmax_t bytes, std::uintmax_t execLimit) {
    return execLimit != 0 && bytes >= execLimit;
}

std::string TooLargeToSplit(std::uintmax_t bytes, std::uintmax_t execLimit) {
    const std::uintmax_t room = execLimit - 1;  // bytes a part may hold
    if (bytes <= room * kMaxConfigParts) return std::string();
    return "It is " + std::to_string(bytes) + " bytes; even split into " +
           std::to_string(kMaxConfigParts) + " parts of " + std::to_string(room) +
           " bytes it does not fit. Remove about " +
           std::to_string(bytes - room * kMaxConfigParts) +
           " bytes of lines you do not need from the source.";
}

bool PlanParts(std::string_view text, size_t sectionBytes, std::uintmax_t execLimit,
               const PartNames& names, std::vector<ConfigPart>& plan, std::string& advice) {
    plan.clear();
    const std::uintmax_t room = execLimit - 1;  // bytes a part may hold
    auto tooLarge = [&](std::string why) {
        advice = std::move(why);
        plan.clear();
        return false;
    };
    // The CPMA section and the closing commands run last and stay together:
    // no part may end inside them. They start with the line that the section's
    // first line end closes, which is the last copied line when that had no
    // line end of its own.
    const size_t sectionAt = text.size() - sectionBytes;
    size_t tailStart = text.rfind('\n', sectionAt == 0 ? 0 : sectionAt - 1);
    tailStart = tailStart == std::string::npos || sectionAt == 0 ? 0 : tailStart + 1;
    if (sectionAt > 0 && text[sectionAt - 1] == '\n') tailStart = sectionAt;

    auto headerSize = [&](int number) {
        return number == 1 ? 0 : PartHeader(number, names.configFileName).size() + kLineEnd.size();
    };
    auto execSize = [&](int next) { return names.execLine(next).size() + kLineEnd.size(); };
    size_t at = 0;
    while (true) {
        const int number = static_cast<int>(plan.size()) + 1;
        const std::string path =
            number == 1 ? names.targetPath : ConfigPartPath(names.targetPath, number);
        if (headerSize(number) + (text.size() - at) <= room) {
            plan.push_back({number, path, text.substr(at)});
            break;
        }
        if (number == kMaxConfigParts) {
            return tooLarge("It would need more than " + std::to_string(kMaxConfigParts) +
                            " parts of " + std::to_string(room) +
                            " bytes. Remove lines you do not need from the source.");
        }
        const size_t capacity = room - headerSize(number) - execSize(number + 1);
        size_t end = at;
        while (end < tailStart) {
            const size_t lineEnd = text.find('\n', end);
            const size_t next = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
            if (next > tailStart || next - at > capacity) break;
            end = next;
        }
        if (end == at) {
            if (at >= tailStart) {
                return tooLarge("The CPMA section at its end does not fit a part of " +
                                std::to_string(room) + " bytes; use a larger --exec-limit.");
            }
            const size_t lineEnd = text.find('\n', at);
            const size_t length = (lineEnd == std::string::npos ? text.size() : lineEnd) - at;
            const auto line =
                1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
            return tooLarge("Line " + std::to_string(line) + " of the converted config is " +
                            std::to_string(length) + " bytes long, more than a part can hold (" +
                            std::to_string(capacity) + "). Shorten or remove it in the source.");
        }
        plan.push_back({number, path, text.substr(at, end - at)});
        at = end;
    }
    return true;
}

void WritePart(OutputFile& output, const ConfigPart& part, bool last, const PartNames& names) {
    if (part.number > 1) {
        output.Write(PartHeader(part.number, names.configFileName));
        output.Write(kLineEnd);
    }
    output.Write(part.lines);
    if (!last) {
        output.Write(names.execLine(part.number + 1));
        output.Write(kLineEnd);
    }
}
