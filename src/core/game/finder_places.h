// What the finder of the game's installations may look at, and how it reads
// it: the system's own places for a program run, fake ones for tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The places the finder may look at, and how it reads them. Every path is
// UTF-8; a place that is missing or cannot be read reads as empty or false.
struct FinderPlaces {
    // Windows paths and the registry, or the other systems' paths.
    bool windows = false;
    // A string value of the registry: the key with its root ("HKLM\SOFTWARE\...")
    // and the value's name; the 32-bit programs' view first, as the game and
    // Steam are 32-bit programs.
    std::function<std::string(const std::string& key, const std::string& value)> readRegistry;
    std::string home;           // the user's home folder
    std::string configHome;     // $XDG_CONFIG_HOME, when set
    std::string dataHome;       // $XDG_DATA_HOME, when set
    std::string stateHome;      // $XDG_STATE_HOME, when set
    std::string appData;        // %APPDATA%
    std::string localAppData;   // %LOCALAPPDATA%
    std::string programFolder;  // the folder of the program's own executable
    std::string workingFolder;
    std::function<bool(const std::string& path)> isFolder;
    std::function<bool(const std::string& path)> isFile;
    // The text of a small file, such as Steam's list of libraries.
    std::function<std::string(const std::string& path)> readFile;
    // The names of the files in a folder (not its folders); none for a
    // folder that is missing. Without it no folder is known to hold configs.
    std::function<std::vector<std::string>(const std::string& path)> listFiles;
    // Whether the program can create files in a folder. Without it every
    // folder counts as writable.
    std::function<bool(const std::string& path)> canWrite;
    // The path with links and dots resolved, as the system compares folders;
    // without it paths are compared as written.
    std::function<std::string(const std::string& path)> resolve;
};
