// The folders an installation's engine reads under CPMA, and where a put goes.
#include "game/installation.h"

#include <algorithm>
#include <cctype>

#include "game/finder_places.h"

namespace {

char Separator(bool windows) {
    return windows ? '\\' : '/';
}

// A path as the system compares it: resolved where the system can, without
// a separator at its end.
std::string Comparable(const std::string& path, bool windows, const FinderPlaces& places) {
    // Without a resolve function the path is compared as given. On Windows, forward slashes become
    // backslashes so that both spellings of one folder compare equal.
    std::string text = places.resolve ? places.resolve(path) : path;
    if (windows) std::replace(text.begin(), text.end(), '/', '\\');
    const char separator = Separator(windows);
    // Trailing separators are dropped, but a root keeps its own. For example "C:\Games\" becomes
    // "C:\Games", while "/" and "C:\" stay whole, since "C:" alone would name a different folder.
    while (text.size() > 1 && text.back() == separator &&
           !(windows && text.size() == 3 && text[1] == ':')) {
        text.pop_back();
    }
    return text;
}

// Whether `path` is `folder` or lies inside it; both comparable.
bool Within(const std::string& path, const std::string& folder, bool windows) {
    // The prefix is compared with SameName, so letter case is ignored on Windows. The prefix must
    // then end at a separator or at the path's end, so folder "C:\Q3" does not contain "C:\Q3x\a".
    // A folder ending in its separator, such as a root, needs no separator after it.
    if (folder.empty() || path.size() < folder.size()) return false;
    if (!SameName(path.substr(0, folder.size()), folder, windows)) return false;
    return path.size() == folder.size() || path[folder.size()] == Separator(windows) ||
           folder.back() == Separator(windows);
}

}  // namespace

std::vector<std::string> DataFolders(const GameInstallation& installation) {
    // Pointers keep the search order without copying. The order is home, the other homes, the
    // VirtualStore twin, then the base folder.
    std::vector<const std::string*> order = {&installation.home};
    for (const std::string& other : installation.otherHomes) order.push_back(&other);
    order.push_back(&installation.virtualStore);
    order.push_back(&installation.folder);
    std::vector<std::string> folders;
    for (const std::string* folder : order) {
        // Unset folders are skipped. A folder already listed under any letter case on Windows is
        // dropped, so the first place it appears is kept.
        if (folder->empty()) continue;
        const bool known =
            std::any_of(folders.begin(), folders.end(), [&](const std::string& other) {
                return SameName(other, *folder, installation.windows);
            });
        if (!known) folders.push_back(*folder);
    }
    return folders;
}

std::string JoinFolder(const std::string& folder, const std::string& name, bool windows) {
    // A bare name is returned when there is no folder. No second separator is added after a root,
    // so "C:\" joined with "baseq3" gives "C:\baseq3".
    if (folder.empty()) return name;
    const char separator = Separator(windows);
    return folder.back() == separator ? folder + name : folder + separator + name;
}

std::string NameInFolder(const std::string& path, bool windows) {
    // Windows accepts either separator, other systems only '/'. A path without one is returned
    // whole as the name.
    const size_t cut = windows ? path.find_last_of("\\/") : path.rfind('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string ParentFolder(const std::string& path, bool windows) {
    const size_t cut = windows ? path.find_last_of("\\/") : path.rfind('/');
    if (cut == std::string::npos) return std::string();
    // A path at the root keeps its root as the parent: "/q3" gives "/", and "C:\q3" gives "C:\".
    if (cut == 0) return path.substr(0, 1);
    if (windows && cut == 2 && path[1] == ':') return path.substr(0, 3);
    return path.substr(0, cut);
}

bool SameName(const std::string& a, const std::string& b, bool windows) {
    if (!windows) return a == b;
    // The sizes are checked first, because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<std::string> CpmaSearchPath(const GameInstallation& installation) {
    std::vector<std::string> path;
    // Mods form the outer loop, so every cpma folder comes before any baseq3. With home H and base
    // B the result is H/cpma, B/cpma, H/baseq3, B/baseq3.
    for (const char* mod : {kCpmaFolder, kBaseGameFolder}) {
        for (const std::string& folder : DataFolders(installation)) {
            path.push_back(JoinFolder(folder, mod, installation.windows));
        }
    }
    return path;
}

bool ReadsUnderCpma(const GameInstallation& installation, const std::string& folder,
                    const FinderPlaces& places) {
    const bool windows = installation.windows;
    // Both sides go through Comparable, so that slash style, trailing separators and resolved
    // links do not prevent a match.
    const std::string wanted = Comparable(folder, windows, places);
    const std::vector<std::string> path = CpmaSearchPath(installation);
    return std::any_of(path.begin(), path.end(), [&](const std::string& read) {
        return SameName(Comparable(read, windows, places), wanted, windows);
    });
}

bool LiesInside(const GameInstallation& installation, const std::string& path,
                const FinderPlaces& places) {
    const bool windows = installation.windows;
    const std::string wanted = Comparable(path, windows, places);
    const std::vector<std::string> folders = DataFolders(installation);
    return std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
        return Within(wanted, Comparable(folder, windows, places), windows);
    });
}

std::string PutFolder(const GameInstallation& installation, const FinderPlaces& places) {
    // A home folder is returned without testing whether it can be written.
    if (!installation.home.empty()) return installation.home;
    const auto writable = [&](const std::string& folder) {
        // Without a canWrite function, every folder counts as writable.
        if (!places.canWrite) return true;
        // The baseq3 folder is where the files go; a folder without one yet
        // must take a new one.
        const std::string baseq3 = JoinFolder(folder, kBaseGameFolder, installation.windows);
        // An existing baseq3 must itself be writable. Otherwise the folder must be, since a new
        // baseq3 has to be created in it. Without isFolder, only the folder is tested.
        return places.isFolder && places.isFolder(baseq3) ? places.canWrite(baseq3)
                                                          : places.canWrite(folder);
    };
    if (writable(installation.folder)) return installation.folder;
    // This may be empty, which means there is no folder to put into.
    return installation.virtualStore;
}

std::vector<ShadowingFile> ShadowingFiles(const GameInstallation& installation,
                                          const std::string& ours,
                                          const std::vector<std::string>& configs,
                                          const std::string& hudFile, const FinderPlaces& places) {
    std::vector<ShadowingFile> shadowing;
    // Without a listFiles function, no shadowing file can be found.
    if (!places.listFiles) return shadowing;
    const bool windows = installation.windows;
    const std::string oursComparable = Comparable(ours, windows, places);
    // Each folder the game looks in before ours: a file there of one of our
    // names is the one it takes.
    const auto look = [&](const std::string& folder, const std::string& oursFolder,
                          const std::vector<std::string>& names) {
        const std::vector<std::string> present = places.listFiles(folder);
        for (const std::string& name : names) {
            for (const std::string& file : present) {
                // Every listed file matching a name gives one entry. The entry keeps the file's
                // own spelling, and our name's spelling for the hidden file.
                if (!SameName(file, name, windows)) continue;
                shadowing.push_back(
                    {JoinFolder(folder, file, windows), JoinFolder(oursFolder, name, windows)});
            }
        }
    };
    const std::string oursHud = JoinFolder(ours, kHudFolder, windows);
    for (const std::string& folder : CpmaSearchPath(installation)) {
        // The search stops at ours. When ours is not in the search path, every folder of it is
        // looked in.
        if (SameName(Comparable(folder, windows, places), oursComparable, windows)) break;
        look(folder, ours, configs);
        // The HUD file is looked for in each search folder's hud subfolder and is paired with the
        // file of that name in ours/hud.
        if (!hudFile.empty()) look(JoinFolder(folder, kHudFolder, windows), oursHud, {hudFile});
    }
    return shadowing;
}
