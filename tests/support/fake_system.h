// A Quake III player's system made up in memory, for the tests of finding
// the game's installations and of putting files into them.
#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/finder_places.h"

namespace testing_util {

// A system made up in memory: its folders, its files with their text, and
// its registry's values ("KEY|VALUE").
struct FakeSystem {
    bool windows = false;
    std::set<std::string> folders;
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> registry;
    // Folders the program cannot write in, with everything inside them.
    std::set<std::string> readOnly;
    std::string home = "/home/player";
    // $XDG_CONFIG_HOME, $XDG_DATA_HOME and $XDG_STATE_HOME; unset when empty.
    std::string configHome;
    std::string dataHome;
    std::string stateHome;
    std::string appData = "C:\\Users\\Player\\AppData\\Roaming";
    std::string localAppData = "C:\\Users\\Player\\AppData\\Local";
    std::string programFolder = "C:\\Tools\\Vantorix";

    FinderPlaces Places() const {
        FinderPlaces places;
        places.windows = windows;
        places.readRegistry = [this](const std::string& key, const std::string& value) {
            const auto found = registry.find(key + "|" + value);
            return found == registry.end() ? std::string() : found->second;
        };
        if (windows) {
            places.appData = appData;
            places.localAppData = localAppData;
            places.programFolder = programFolder;
            places.workingFolder = "C:\\Windows\\system32";
        } else {
            places.home = home;
            places.configHome = configHome;
            places.dataHome = dataHome;
            places.stateHome = stateHome;
            places.programFolder = "/usr/bin";
            places.workingFolder = home;
        }
        places.isFolder = [this](const std::string& path) {
            return std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
                return Same(folder, path) || IsAbove(path, folder);
            });
        };
        places.isFile = [this](const std::string& path) { return File(path) != nullptr; };
        places.readFile = [this](const std::string& path) {
            const std::string* text = File(path);
            return text == nullptr ? std::string() : *text;
        };
        places.listFiles = [this](const std::string& path) {
            std::vector<std::string> names;
            for (const auto& [name, text] : files) {
                const size_t cut = name.rfind(windows ? '\\' : '/');
                if (cut != std::string::npos && Same(name.substr(0, cut), path)) {
                    names.push_back(name.substr(cut + 1));
                }
            }
            return names;
        };
        places.canWrite = [this](const std::string& path) {
            return std::none_of(readOnly.begin(), readOnly.end(), [&](const std::string& folder) {
                return Same(folder, path) || IsAbove(folder, path);
            });
        };
        return places;
    }

private:
    // Windows tells no letter case apart in names.
    bool Same(const std::string& a, const std::string& b) const {
        if (!windows) return a == b;
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    }
    // Whether `folder` lies inside `path`, which is then a folder too.
    bool IsAbove(const std::string& path, const std::string& folder) const {
        const char separator = windows ? '\\' : '/';
        return folder.size() > path.size() && folder[path.size()] == separator &&
               Same(folder.substr(0, path.size()), path);
    }
    const std::string* File(const std::string& path) const {
        for (const auto& [name, text] : files) {
            if (Same(name, path)) return &text;
        }
        return nullptr;
    }
};

// The CD install's folder, and its twin in VirtualStore where Windows sends
// what a program writes into it without an administrator's rights.
inline const std::string kCd = "C:\\Program Files (x86)\\Quake III Arena";
inline const std::string kVirtualStore =
    "C:\\Users\\Player\\AppData\\Local\\VirtualStore\\Program Files (x86)\\Quake III Arena";

}  // namespace testing_util
