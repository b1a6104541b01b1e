// The file layer's primitives on Windows: wide-character paths, CreateFileW,
// FlushFileBuffers, MoveFileExW, file identity by volume and index, and the
// console's control handler thread.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "files/files.h"
#include "files/files_platform.h"

namespace fs = std::filesystem;

namespace files_platform {

namespace {

// Temporary files of the AtomicFiles in this process that are neither renamed
// into place nor dropped yet. The console's control handler runs on a thread
// of its own, so the table is guarded by a lock; once the handler has removed
// the files, no new one is made.
std::mutex pendingLock;
std::wstring pendingPaths[kPendingSlots];
bool pendingUsed[kPendingSlots] = {};
bool interrupted = false;

// The errno value that says what a Windows error says, so that messages read
// as they do on other systems.
int ErrnoFromWindows(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return EACCES;
        case ERROR_WRITE_PROTECT: return EROFS;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        case ERROR_INVALID_NAME: return EINVAL;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return ENOMEM;
        default: return EIO;
    }
}

// The volume serial number and file index of an existing file or directory,
// which tell it apart whatever name reaches it; false when it cannot be opened.
bool FileIdentity(const fs::path& path, BY_HANDLE_FILE_INFORMATION& info) {
    const HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    return known;
}

// Creates a new file for writing that RemovePendingTemporaryFiles can delete
// while it is still open; nullptr with errno set when it cannot.
std::FILE* CreateNewFile(const fs::path& path) {
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoFromWindows(GetLastError());
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        errno = EMFILE;
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        const int error = errno;
        _close(fd);
        errno = error;
    }
    return file;
}

// Enters a temporary file into the table; the caller holds the lock.
// The slot, or -1 when the table is full.
int NotePending(const fs::path& path) {
    for (int slot = 0; slot < kPendingSlots; ++slot) {
        if (pendingUsed[slot]) continue;
        pendingPaths[slot] = path.native();
        pendingUsed[slot] = true;
        return slot;
    }
    return -1;
}

// Takes a temporary file out of the table, under the same condition.
void ForgetPending(int& slot) {
    if (slot >= 0) pendingUsed[slot] = false;
    slot = -1;
}

// The UTF-8 text of an environment variable; empty when it is not set.
std::string Environment(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value == nullptr ? std::string() : Utf8FromPath(fs::path(value));
}

}  // namespace

std::FILE* CreateTemporaryFile(const fs::path& target, fs::path& temporary, int& slot) {
    const fs::path directory = target.parent_path();
    const fs::path name = target.filename();
    std::FILE* file = nullptr;
    int error = EINTR;
    {
        const std::lock_guard<std::mutex> hold(pendingLock);
        if (!interrupted) {
            // Random names until one is not taken yet.
            static std::minstd_rand random(std::random_device{}() ^ GetCurrentProcessId());
            constexpr char kLetters[] =
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
            errno = EEXIST;
            for (int attempt = 0; attempt < 100 && file == nullptr && errno == EEXIST; ++attempt) {
                std::string suffix(6, ' ');
                for (char& letter : suffix) letter = kLetters[random() % (sizeof kLetters - 1)];
                temporary = directory / TemporaryName(name, suffix);
                file = CreateNewFile(temporary);
            }
            if (file == nullptr) {
                error = errno;
                temporary.clear();
            } else {
                slot = NotePending(temporary);
            }
        }
    }
    if (file == nullptr) errno = error;
    return file;
}

int WriteLarge(std::FILE* file, std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : errno;
}

int SyncToDisk(std::FILE* file) {
    if (!FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))))) {
        return ErrnoFromWindows(GetLastError());
    }
    return 0;
}

int Replace(const fs::path& temporary, const fs::path& target, int& slot) {
    // Replaces an existing destination in one step (plain rename refuses to),
    // and returns once the change is on the disk.
    const std::lock_guard<std::mutex> hold(pendingLock);
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return ErrnoFromWindows(GetLastError());
    }
    ForgetPending(slot);
    return 0;
}

int PlaceNew(const fs::path& temporary, const fs::path& target, int& slot) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails where a file is.
    const std::lock_guard<std::mutex> hold(pendingLock);
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        return ErrnoFromWindows(GetLastError());
    }
    ForgetPending(slot);
    return 0;
}

int RemoveTemporary(const fs::path& temporary, int& slot) {
    const std::lock_guard<std::mutex> hold(pendingLock);
    ForgetPending(slot);
    if (DeleteFileW(temporary.c_str())) return 0;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? 0 : ErrnoFromWindows(error);
}

Identity CompareIdentity(const fs::path& a, const fs::path& b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    if (!FileIdentity(a, first) || !FileIdentity(b, second)) return Identity::kUnknown;
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
                   first.nFileIndexHigh == second.nFileIndexHigh &&
                   first.nFileIndexLow == second.nFileIndexLow
               ? Identity::kSame
               : Identity::kDifferent;
}

// Compared without letter case, as NTFS compares names.
bool SamePathText(const fs::path& a, const fs::path& b) {
    const std::wstring& left = a.native();
    const std::wstring& right = b.native();
    return left.size() <= INT_MAX && right.size() <= INT_MAX &&
           CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
                                static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

ProtectedFolders WriteProtectedFolders() {
    ProtectedFolders folders;
    for (const wchar_t* name : {L"ProgramFiles", L"ProgramFiles(x86)"}) {
        std::string folder = Environment(name);
        if (!folder.empty()) folders.programFiles.push_back(std::move(folder));
    }
    folders.localAppData = Environment(L"LOCALAPPDATA");
    return folders;
}

std::string EnvironmentValue(const char* name) {
    const std::string text = name;
    return Environment(fs::path(std::wstring(text.begin(), text.end())).c_str());
}

std::string RegistryValue(const std::string& key, const std::string& value) {
    const size_t cut = key.find('\\');
    if (cut == std::string::npos) return std::string();
    const std::string root = key.substr(0, cut);
    HKEY base = nullptr;
    if (root == "HKLM") {
        base = HKEY_LOCAL_MACHINE;
    } else if (root == "HKCU") {
        base = HKEY_CURRENT_USER;
    } else {
        return std::string();
    }
    const std::wstring subKey = PathFromUtf8(key.substr(cut + 1)).native();
    const std::wstring name = PathFromUtf8(value).native();
    for (const REGSAM view :
         {static_cast<REGSAM>(KEY_WOW64_32KEY), static_cast<REGSAM>(KEY_WOW64_64KEY)}) {
        HKEY opened = nullptr;
        if (RegOpenKeyExW(base, subKey.c_str(), 0, KEY_QUERY_VALUE | view, &opened) !=
            ERROR_SUCCESS) {
            continue;
        }
        DWORD type = 0;
        DWORD bytes = 0;
        std::wstring text;
        if (RegQueryValueExW(opened, name.c_str(), nullptr, &type, nullptr, &bytes) ==
                ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ) && bytes >= sizeof(wchar_t)) {
            text.assign(bytes / sizeof(wchar_t) + 1, L'\0');
            if (RegQueryValueExW(opened, name.c_str(), nullptr, &type,
                                 reinterpret_cast<BYTE*>(text.data()), &bytes) != ERROR_SUCCESS) {
                text.clear();
            }
        }
        RegCloseKey(opened);
        // The value may or may not end in a NUL of its own.
        text.resize(wcsnlen(text.c_str(), text.size()));
        if (!text.empty()) return Utf8FromPath(fs::path(text));
    }
    return std::string();
}

std::string ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::string();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= 32768) return std::string();
        path.resize(path.size() * 2);
    }
    return Utf8FromPath(fs::path(path).parent_path());
}

}  // namespace files_platform

void RemovePendingTemporaryFiles() {
    using namespace files_platform;
    const std::lock_guard<std::mutex> hold(pendingLock);
    interrupted = true;
    for (int slot = 0; slot < kPendingSlots; ++slot) {
        if (pendingUsed[slot]) DeleteFileW(pendingPaths[slot].c_str());
    }
}

// The conversions of the standard library throw on text that is not UTF-8
// or UTF-16; the system's own replace what they cannot convert with U+FFFD.
std::wstring WideFromUtf8(std::string_view text) {
    if (text.empty()) return std::wstring();
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::string();
    std::string text(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

fs::path PathFromUtf8(const std::string& text) {
    return fs::path(WideFromUtf8(text));
}

std::string Utf8FromPath(const fs::path& path) {
    return Utf8FromWide(path.native());
}

std::FILE* OpenFile(const fs::path& path, const char* mode) {
    std::wstring wideMode(mode, mode + std::strlen(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
}
