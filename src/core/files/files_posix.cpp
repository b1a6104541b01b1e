// The file layer's primitives on POSIX systems: mkstemp, fsync, rename and the
// signals that interrupt a program.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "files/files.h"
#include "files/files_platform.h"

namespace fs = std::filesystem;

namespace files_platform {

namespace {

// Temporary files of the AtomicFiles in this process that are neither renamed
// into place nor dropped yet, in a fixed table that a signal handler can read.
// Written only while InterruptsHeld keeps the interrupting signals back.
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

// Enters a temporary file into the table; the caller keeps interrupts back.
// The slot, or -1 when the table is full.
int NotePending(const fs::path& path) {
    for (int slot = 0; slot < kPendingSlots; ++slot) {
        if (pendingUsed[slot]) continue;
        if (path.native().size() >= PATH_MAX) return -1;
        std::memcpy(pendingPaths[slot], path.c_str(), path.native().size() + 1);
        pendingUsed[slot] = 1;
        return slot;
    }
    return -1;
}

// Takes a temporary file out of the table, under the same condition.
void ForgetPending(int& slot) {
    if (slot >= 0) pendingUsed[slot] = 0;
    slot = -1;
}

// Makes a rename in the directory last through a power cut. Its failure
// changes nothing for the player: the new file is in place either way.
void SyncDirectory(const fs::path& directory) {
    const int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

std::FILE* CreateTemporaryFile(const fs::path& target, fs::path& temporary, int& slot) {
    const fs::path directory = target.parent_path();
    std::string pattern = ((directory.empty() ? fs::path(".") : directory) /
                           TemporaryName(target.filename(), "XXXXXX"))
                              .native();
    int fd = -1;
    int error = 0;
    {
        const InterruptsHeld held;
        fd = mkstemp(pattern.data());
        if (fd < 0) {
            error = errno;
        } else {
            temporary = pattern;
            slot = NotePending(temporary);
        }
    }
    if (fd < 0) {
        errno = error;
        return nullptr;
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
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        error = errno;
        close(fd);
        RemoveTemporary(temporary, slot);
        temporary.clear();
        errno = error;
    }
    return file;
}

int WriteLarge(std::FILE* file, std::string_view bytes) {
    if (std::fflush(file) != 0) return errno;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fileno(file), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

int SyncToDisk(std::FILE* file) {
    // EINVAL: a file that cannot be synchronised, such as a device.
    if (fsync(fileno(file)) != 0 && errno != EINVAL) return errno;
    return 0;
}

int Replace(const fs::path& temporary, const fs::path& target, int& slot) {
    {
        const InterruptsHeld held;
        if (std::rename(temporary.c_str(), target.c_str()) != 0) return errno;
        ForgetPending(slot);
    }
    SyncDirectory(target.parent_path());
    return 0;
}

int PlaceNew(const fs::path& temporary, const fs::path& target, int& slot) {
    {
        const InterruptsHeld held;
        // A second name for the finished file, made only where none is:
        // unlike rename, link never replaces what is there. The temporary
        // name is the caller's to remove.
        if (link(temporary.c_str(), target.c_str()) != 0) {
            if (errno == EEXIST) return EEXIST;
            // File systems without hard links (FAT on a USB stick): a rename,
            // after a look that nothing is there.
            struct stat existing {};
            if (lstat(target.c_str(), &existing) == 0) return EEXIST;
            if (std::rename(temporary.c_str(), target.c_str()) != 0) return errno;
            ForgetPending(slot);
        }
    }
    SyncDirectory(target.parent_path());
    return 0;
}

int RemoveTemporary(const fs::path& temporary, int& slot) {
    const InterruptsHeld held;
    ForgetPending(slot);
    if (unlink(temporary.c_str()) == 0 || errno == ENOENT) return 0;
    return errno;
}

Identity CompareIdentity(const fs::path& a, const fs::path& b) {
    // Two existing files are one when they have the same device and inode;
    // otherwise the comparison of the resolved paths decides.
    struct stat first {};
    struct stat second {};
    if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) return Identity::kUnknown;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino ? Identity::kSame
                                                                          : Identity::kDifferent;
}

bool SamePathText(const fs::path& a, const fs::path& b) {
    return a == b;
}

ProtectedFolders WriteProtectedFolders() {
    return {};
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string RegistryValue(const std::string&, const std::string&) {
    return std::string();
}

std::string ExecutableFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

}  // namespace files_platform

void RemovePendingTemporaryFiles() {
    using files_platform::kPendingSlots;
    for (int slot = 0; slot < kPendingSlots; ++slot) {
        if (files_platform::pendingUsed[slot]) unlink(files_platform::pendingPaths[slot]);
    }
}

// A POSIX path is bytes: they go through as they are.
fs::path PathFromUtf8(const std::string& text) {
    return fs::path(text);
}

std::string Utf8FromPath(const fs::path& path) {
    return path.native();
}

std::FILE* OpenFile(const fs::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}
