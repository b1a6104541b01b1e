// The finder's places on the system the program runs on, through the file layer.
#include "game/system_places.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/files.h"
#include "files/files_platform.h"
#include "files/kept_copies.h"

namespace fs = std::filesystem;

namespace {

// Steam's list of libraries is a few kilobytes; no more is read of a file.
constexpr std::uintmax_t kMaxListBytes = 1 << 20;
// A folder of the game holds some hundreds of files; a longer listing is cut.
constexpr size_t kMaxListedFiles = 4096;

std::string ReadSmallFile(const std::string& path) {
    std::error_code error;
    const fs::path file = PathFromUtf8(path);
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > kMaxListBytes) return "";
    std::string bytes;
    std::string message;
    return ReadWholeFile(file, bytes, message) ? bytes : std::string();
}

std::vector<std::string> ListFiles(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entries(PathFromUtf8(path), error);
    for (; !error && entries != fs::directory_iterator() && names.size() < kMaxListedFiles;
         entries.increment(error)) {
        std::error_code kind;
        if (entries->is_regular_file(kind)) {
            names.push_back(Utf8FromPath(entries->path().filename()));
        }
    }
    return names;
}

// Whether a file can be created in the folder: tried with a temporary file,
// removed at once, since the rights alone do not tell (a read-only medium,
// Windows' access lists).
bool CanWrite(const std::string& path) {
    std::error_code error;
    const fs::path folder = PathFromUtf8(path);
    if (!fs::is_directory(folder, error)) return false;
    fs::path temporary;
    int slot = -1;
    std::FILE* file =
        files_platform::CreateTemporaryFile(folder / ".vantorix-write-test", temporary, slot);
    if (file == nullptr) return false;
    std::fclose(file);
    files_platform::RemoveTemporary(temporary, slot);
    return true;
}

std::string Resolve(const std::string& path) {
    std::error_code error;
    fs::path full = fs::absolute(PathFromUtf8(path), error);
    if (error) return path;
    const fs::path resolved = fs::weakly_canonical(full, error);
    return Utf8FromPath(error ? full.lexically_normal() : resolved);
}

}  // namespace

FinderPlaces SystemFinderPlaces() {
    FinderPlaces places;
#ifdef _WIN32
    places.windows = true;
    places.readRegistry = files_platform::RegistryValue;
    places.appData = files_platform::EnvironmentValue("APPDATA");
    places.localAppData = files_platform::EnvironmentValue("LOCALAPPDATA");
#else
    places.home = files_platform::EnvironmentValue("HOME");
    places.configHome = files_platform::EnvironmentValue("XDG_CONFIG_HOME");
    places.dataHome = files_platform::EnvironmentValue("XDG_DATA_HOME");
    places.stateHome = files_platform::EnvironmentValue("XDG_STATE_HOME");
#endif
    places.programFolder = files_platform::ExecutableFolder();
    std::error_code error;
    const fs::path working = fs::current_path(error);
    if (!error) places.workingFolder = Utf8FromPath(working);
    places.isFolder = [](const std::string& path) {
        std::error_code failed;
        return fs::is_directory(PathFromUtf8(path), failed);
    };
    places.isFile = [](const std::string& path) {
        std::error_code failed;
        return fs::is_regular_file(PathFromUtf8(path), failed);
    };
    places.readFile = ReadSmallFile;
    places.listFiles = ListFiles;
    places.canWrite = CanWrite;
    places.resolve = Resolve;
    return places;
}
