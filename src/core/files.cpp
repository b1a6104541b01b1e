// File helpers: UTF-8 paths, platform line ends and all-or-nothing output files.
#include "files.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <mutex>
#include <random>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Temporary files of the AtomicFiles in this process that are neither renamed
// into place nor dropped yet, in a fixed table that an interrupt handler can
// read. A file that finds the table full is only removed by its AtomicFile.
constexpr int kPendingSlots = 24;

#ifdef _WIN32

// The console's control handler runs on a thread of its own, so the table is
// guarded by a lock; once the handler has removed the files, no new one is made.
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

// Two paths compared as the file system compares names: without letter case.
bool SamePathText(const fs::path& a, const fs::path& b) {
    const std::wstring& left = a.native();
    const std::wstring& right = b.native();
    return left.size() <= INT_MAX && right.size() <= INT_MAX &&
           CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
                                static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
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

#else

// Written only while InterruptsHeld keeps the interrupting signals back, read
// by their handler.
char pendingPaths[kPendingSlots][PATH_MAX];
volatile sig_atomic_t pendingUsed[kPendingSlots] = {};

// Keeps the signals that interrupt a program back while it lasts, so that a
// temporary file and its entry in the table come and go together.
class InterruptsHeld {
public:
    InterruptsHeld() {
        sigset_t interrupts;
        sigemptyset(&interrupts);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupts, signal);
        pthread_sigmask(SIG_BLOCK, &interrupts, &previous_);
    }
    ~InterruptsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t previous_;
};

bool SamePathText(const fs::path& a, const fs::path& b) {
    return a == b;
}

// Makes a rename in the directory last through a power cut. Its failure
// changes nothing for the player: the new file is in place either way.
void SyncDirectory(const fs::path& directory) {
    const int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

#endif

// Enters a temporary file into the table; the caller keeps interrupts back
// (or holds the lock on Windows). The slot, or -1 when the table is full.
int NotePending(const fs::path& path) {
    for (int slot = 0; slot < kPendingSlots; ++slot) {
        if (pendingUsed[slot]) continue;
#ifdef _WIN32
        pendingPaths[slot] = path.native();
#else
        if (path.native().size() >= PATH_MAX) return -1;
        std::memcpy(pendingPaths[slot], path.c_str(), path.native().size() + 1);
#endif
        pendingUsed[slot] = 1;
        return slot;
    }
    return -1;
}

// Takes a temporary file out of the table, under the same conditions.
void ForgetPending(int& slot) {
    if (slot >= 0) pendingUsed[slot] = 0;
    slot = -1;
}

// The name of a temporary file beside the destination `name`: the name with a
// dot before and six random characters after; a name already near the file
// systems' limit of 255 gets a short one instead.
fs::path TemporaryName(const fs::path& name, const std::string& suffix) {
    fs::path::string_type text = name.native().size() > 240
                                     ? fs::path(".vantorix").native()
                                     : fs::path(".").native() + name.native();
    return fs::path(text + fs::path("." + suffix).native());
}

}  // namespace

void RemovePendingTemporaryFiles() {
#ifdef _WIN32
    const std::lock_guard<std::mutex> hold(pendingLock);
    interrupted = true;
    for (int slot = 0; slot < kPendingSlots; ++slot) {
        if (pendingUsed[slot]) DeleteFileW(pendingPaths[slot].c_str());
    }
#else
    for (int slot = 0; slot < kPendingSlots; ++slot) {
        if (pendingUsed[slot]) unlink(pendingPaths[slot]);
    }
#endif
}

fs::path PathFromUtf8(const std::string& text) {
#if defined(__cpp_char8_t)
    return fs::path(std::u8string(text.begin(), text.end()));
#else
    return fs::u8path(text);
#endif
}

std::string Utf8FromPath(const fs::path& path) {
#if defined(__cpp_char8_t)
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.u8string();
#endif
}

std::FILE* OpenFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
    std::wstring wideMode(mode, mode + std::strlen(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

std::uintmax_t FileSize(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(PathFromUtf8(path), ec);
    return ec ? 0 : size;
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
#ifdef _WIN32
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    if (FileIdentity(a, first) && FileIdentity(b, second)) {
        return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
               first.nFileIndexHigh == second.nFileIndexHigh &&
               first.nFileIndexLow == second.nFileIndexLow;
    }
#else
    if (fs::equivalent(a, b, ec)) return true;
#endif
    const fs::path left = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path right = fs::weakly_canonical(b, ec);
    return !ec && SamePathText(left, right);
}

AtomicFile::~AtomicFile() {
    Abort();
}

bool AtomicFile::Open(const fs::path& destination, std::string label) {
    Abort();
    destination_ = destination;
    label_ = std::move(label);
    failed_ = false;
    error_.clear();

    std::error_code ec;
    if (fs::is_directory(destination, ec)) {
        Fail(EISDIR);
        return false;
    }
    // A symbolic link is followed: the file it points at is replaced and the
    // link stays. Messages still name the path as given.
    fs::path target = destination;
    if (fs::is_symlink(destination, ec)) {
        const fs::path resolved = fs::weakly_canonical(destination, ec);
        if (!ec) target = resolved;
    }
    target_ = target;
    const fs::path directory = target.parent_path();
    const fs::path name = target.filename();
#ifdef _WIN32
    {
        const std::lock_guard<std::mutex> hold(pendingLock);
        if (interrupted) {
            Fail(EINTR);
            return false;
        }
        static std::minstd_rand random(std::random_device{}() ^ GetCurrentProcessId());
        constexpr char kLetters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        errno = EEXIST;
        for (int attempt = 0; attempt < 100 && file_ == nullptr && errno == EEXIST; ++attempt) {
            std::string suffix(6, ' ');
            for (char& letter : suffix) letter = kLetters[random() % (sizeof kLetters - 1)];
            temporary_ = directory / TemporaryName(name, suffix);
            file_ = CreateNewFile(temporary_);
        }
        if (file_ == nullptr) {
            temporary_.clear();
            Fail(errno);
            return false;
        }
        pendingSlot_ = NotePending(temporary_);
    }
#else
    std::string pattern =
        ((directory.empty() ? fs::path(".") : directory) / TemporaryName(name, "XXXXXX")).native();
    int fd = -1;
    {
        const InterruptsHeld held;
        fd = mkstemp(pattern.data());
        if (fd < 0) {
            Fail(errno);
            return false;
        }
        temporary_ = pattern;
        pendingSlot_ = NotePending(temporary_);
    }
    // mkstemp makes the file private; give it the mode the destination has,
    // or the mode a newly created file would get.
    struct stat existing {};
    mode_t mode = 0;
    if (stat(target.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
        const int error = errno;
        close(fd);
        Fail(error);
        Abort();
        return false;
    }
#endif
    // A buffer of our own: given none, the C library ignores the size asked
    // for and writes the file in blocks of 4 KiB, a system call each.
    if (buffer_ == nullptr) buffer_.reset(new char[kBufferSize]);  // not cleared: written first
    setvbuf(file_, buffer_.get(), _IOFBF, kBufferSize);
    return true;
}

void AtomicFile::Write(std::string_view bytes) {
    if (file_ == nullptr || failed_ || bytes.empty()) return;
    size_ += bytes.size();
#ifndef _WIN32
    // A large piece, such as the copied lines of a whole read, goes to the
    // file as it is, after what the stream holds, rather than being copied
    // through the stream's buffer first.
    if (bytes.size() >= kBufferSize / 2) {
        if (std::fflush(file_) != 0) {
            Fail(errno);
            return;
        }
        while (!bytes.empty()) {
            const ssize_t written = ::write(fileno(file_), bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                Fail(written < 0 ? errno : EIO);
                return;
            }
            bytes.remove_prefix(static_cast<size_t>(written));
        }
        return;
    }
#endif
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        Fail(errno);
    }
}

void AtomicFile::WriteText(std::string_view text) {
    if (kLineEnd == "\n") {
        Write(text);
        return;
    }
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string_view::npos;
         start = end + 1, end = text.find('\n', start)) {
        Write(text.substr(start, end - start));
        Write(kLineEnd);
    }
    Write(text.substr(start));
}

bool AtomicFile::Finish() {
    if (file_ == nullptr) return !failed_ && !temporary_.empty();
    if (!failed_ && std::fflush(file_) != 0) Fail(errno);
    if (!failed_ && std::ferror(file_)) Fail(EIO);
        // The bytes reach the disk before a rename makes them the destination's,
        // or a power cut could leave an empty file where the old one was.
#ifdef _WIN32
    if (!failed_ && !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_))))) {
        Fail(ErrnoFromWindows(GetLastError()));
    }
#else
    // EINVAL: a file that cannot be synchronised, such as a device.
    if (!failed_ && fsync(fileno(file_)) != 0 && errno != EINVAL) Fail(errno);
#endif
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (!failed_ && closed != 0) Fail(errno);
    if (failed_) {
        Abort();
        return false;
    }
    return true;
}

bool AtomicFile::Commit() {
    if (!Finish()) return false;
#ifdef _WIN32
    // Replaces an existing destination in one step (plain rename refuses to),
    // and returns once the change is on the disk.
    {
        const std::lock_guard<std::mutex> hold(pendingLock);
        if (!MoveFileExW(temporary_.c_str(), target_.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            Fail(ErrnoFromWindows(GetLastError()));
        } else {
            ForgetPending(pendingSlot_);
            temporary_.clear();
        }
    }
#else
    {
        const InterruptsHeld held;
        if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
            Fail(errno);
        } else {
            ForgetPending(pendingSlot_);
            temporary_.clear();
        }
    }
    if (!failed_) SyncDirectory(target_.parent_path());
#endif
    if (failed_) {
        Abort();
        return false;
    }
    return true;
}

void AtomicFile::Abort() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (temporary_.empty()) return;
#ifdef _WIN32
    const std::lock_guard<std::mutex> hold(pendingLock);
#else
    const InterruptsHeld held;
#endif
    std::error_code ec;
    fs::remove(temporary_, ec);
    ForgetPending(pendingSlot_);
    temporary_.clear();
}

void AtomicFile::Fail(int error) {
    if (failed_) return;
    failed_ = true;
    error_ = "Cannot write " + label_ + " \"" + Utf8FromPath(destination_) +
             "\": " + ErrnoText(error != 0 ? error : EIO) + ".";
}

bool AtomicFile::ReadBack(std::string& bytes) {
    bytes.clear();
    if (file_ != nullptr || failed_ || temporary_.empty()) return false;
    const UniqueFile file(OpenFile(temporary_, "rb"));
    if (file == nullptr) {
        Fail(errno);
        return false;
    }
    bytes.resize(static_cast<size_t>(size_));
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (got != bytes.size() || std::ferror(file.get()) != 0) {
        Fail(EIO);
        bytes.clear();
        return false;
    }
    return true;
}
