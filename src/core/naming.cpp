// The names of the files a conversion reads and writes.
#include "naming.h"

#include <algorithm>
#include <utility>

#include "config/config_parts.h"
#include "files/files.h"
#include "game/folder_names.h"

namespace {

// Where the extension of a file name starts (its last dot), or npos when the
// name has none.
size_t ExtensionStart(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string::npos : dot;
}

// A UTF-8 path split into its directory part (with the separator) and file name.
std::pair<std::string, std::string> SplitFileName(const std::string& path) {
    const std::string name = FileNameOf(path);
    return {path.substr(0, path.size() - name.size()), name};
}

// The longest name before `extension` for a destination picked as NAME +
// `extension`, whose HUD file then takes NAME too; 0 when no name fits.
size_t LongestNameBefore(const std::string& extension, int configParts) {
    // Each path holds the name once: what it adds to the name is its size for
    // a name of one letter, less that letter.
    size_t added = 0;
    for (const GamePath& file : GamePathsOf("n" + extension, "n", configParts)) {
        added = std::max(added, file.path.size() - 1);
    }
    return added < kMaxGamePath ? kMaxGamePath - added : 0;
}

// The longest name that fits, and the extension it is counted before: the
// destination's own, unless that leaves no room, then ".cfg".
std::pair<size_t, std::string> LongestName(const std::string& targetPath, int configParts) {
    const std::string name = FileNameOf(targetPath);
    std::string extension = name.substr(BaseNameOf(targetPath).size());
    if (extension.empty()) extension = ".cfg";
    size_t longest = LongestNameBefore(extension, configParts);
    if (longest == 0) {
        extension = ".cfg";
        longest = LongestNameBefore(extension, configParts);
    }
    return {longest, extension};
}

}  // namespace

ConversionNames NamesFor(const std::string& sourcePath, const std::string& destination) {
    ConversionNames names;
    names.sourcePath = sourcePath;
    if (destination.empty()) {
        names.targetPath = DerivedTargetPath(sourcePath);
        names.targetName = BaseNameOf(sourcePath);
    } else {
        names.targetPath = WithCfgExtension(destination);
        names.targetName = HudBaseName(sourcePath, names.targetPath);
    }
    return names;
}

std::string HudBaseName(const std::string& sourcePath, const std::string& targetPath) {
    const bool proposed = !sourcePath.empty() && !FileNameOf(sourcePath).empty() &&
                          FileNameOf(targetPath) == FileNameOf(DerivedTargetPath(sourcePath));
    return BaseNameOf(proposed ? sourcePath : targetPath);
}

std::string FileNameOf(const std::string& path) {
    return Utf8FromPath(PathFromUtf8(path).filename());
}

std::string BaseNameOf(const std::string& path) {
    const std::string name = FileNameOf(path);
    return name.substr(0, ExtensionStart(name));
}

std::string DerivedTargetPath(const std::string& sourcePath) {
    const auto [directory, name] = SplitFileName(sourcePath);
    return directory + name.substr(0, ExtensionStart(name)) + "_cpma.cfg";
}

std::string HudFileName(const std::string& targetName) {
    return HudSetting(targetName) + ".cfg";
}

std::string HudSetting(const std::string& targetName) {
    return targetName + "_hud";
}

std::string HudFilePathFor(const std::string& targetPath, const std::string& targetName) {
    // Without a directory part the "hud" directory is made in the current directory.
    const std::filesystem::path directory = PathFromUtf8(targetPath).parent_path() / kHudFolder;
    return Utf8FromPath(directory / PathFromUtf8(HudFileName(targetName)));
}

std::string WithCfgExtension(const std::string& path) {
    const std::string name = FileNameOf(path);
    if (name.empty() || ExtensionStart(name) != std::string::npos) return path;
    return path + ".cfg";
}

std::string ExecNameOf(const std::string& configPath) {
    std::string name = FileNameOf(configPath);
    const size_t extension = ExtensionStart(name);
    if (extension != std::string::npos && name.find('.') == extension &&
        name.compare(extension, std::string::npos, ".cfg") == 0) {
        return name.substr(0, extension);
    }
    return name;
}

std::string ConsoleArgument(const std::string& name) {
    if (name.find_first_of(" \t") == std::string::npos) return name;
    return "\"" + name + "\"";
}

std::string GamePathOfExec(const std::string& execName) {
    const size_t slash = execName.rfind('/');
    const size_t dot = execName.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return execName;
    return execName + ".cfg";
}

std::vector<GamePath> GamePathsOf(const std::string& targetPath, const std::string& targetName,
                                  int configParts) {
    std::vector<GamePath> paths = {{"the config", GamePathOfExec(ExecNameOf(targetPath))}};
    for (int number = 2; number <= configParts; ++number) {
        paths.push_back({"part " + std::to_string(number),
                         GamePathOfExec(ExecNameOf(ConfigPartPath(targetPath, number)))});
    }
    paths.push_back({"the HUD file", "hud/" + HudFileName(targetName)});
    return paths;
}

size_t LongestDestinationName(const std::string& targetPath, int configParts) {
    return LongestName(targetPath, configParts).first;
}

std::string GamePathError(const std::string& targetPath, const std::string& targetName,
                          int configParts) {
    const std::vector<GamePath> paths = GamePathsOf(targetPath, targetName, configParts);
    // The path furthest over the bound, which the longest name is measured by.
    const auto longestPath = std::max_element(
        paths.begin(), paths.end(),
        [](const GamePath& a, const GamePath& b) { return a.path.size() < b.path.size(); });
    if (longestPath->path.size() <= kMaxGamePath) return "";
    const auto [longest, extension] = LongestName(targetPath, configParts);
    return "The destination name \"" + FileNameOf(targetPath) +
           "\" is too long for the game, which reads at most " + std::to_string(kMaxGamePath) +
           " bytes of a file's path: the path of " + longestPath->file + ", \"" +
           longestPath->path + "\", has " + std::to_string(longestPath->path.size()) +
           " bytes and would be cut. Choose a name of at most " + std::to_string(longest) +
           " bytes before \"" + extension + "\" (a plain letter is one byte).";
}

std::string DestinationNameError(const std::string& targetPath, const std::string& targetName) {
    return GamePathError(targetPath, targetName, 1);
}

std::string UnusualNameRemark(const std::string& targetPath, const std::string& targetName) {
    const auto unusual = [](const std::string& name) {
        return std::any_of(name.begin(), name.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte > 0x7e;
        });
    };
    std::string name = FileNameOf(targetPath);
    if (!unusual(name)) {
        if (!unusual(targetName)) return "";
        name = HudFileName(targetName);
    }
    return "The name \"" + name +
           "\" holds characters outside plain ASCII, which the game's console and file system "
           "may not find on every system; plain letters, digits and _ always work.";
}
