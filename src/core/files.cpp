// File helpers: UTF-8 paths, platform line ends and all-or-nothing output files.
#include "files.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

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
    if (fs::equivalent(a, b, ec)) return true;
    const fs::path left = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path right = fs::weakly_canonical(b, ec);
    return !ec && left == right;
}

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

}  // namespace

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

std::string WithCfgExtension(const std::string& path) {
    const std::string name = FileNameOf(path);
    if (name.empty() || ExtensionStart(name) != std::string::npos) return path;
    return path + ".cfg";
}

std::string ExecNameOf(const std::string& configPath) {
    const std::string name = FileNameOf(configPath);
    const size_t extension = ExtensionStart(name);
    if (extension != std::string::npos && name.compare(extension, std::string::npos, ".cfg") == 0) {
        return name.substr(0, extension);
    }
    return name;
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
    temporary_ = directory / (name.native() + L".tmp");
    file_ = _wfopen(temporary_.c_str(), L"wb");
    if (file_ == nullptr) {
        temporary_.clear();
        Fail(errno);
        return false;
    }
#else
    // The temporary name is the destination's with a dot before and a random
    // suffix after; a name already near the file system's limit of 255 bytes
    // gets a short one instead.
    const std::string temporaryName = name.native().size() > 240
                                          ? ".vantorix.XXXXXX"
                                          : "." + name.native() + ".XXXXXX";
    std::string pattern =
        ((directory.empty() ? fs::path(".") : directory) / temporaryName).native();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        Fail(errno);
        return false;
    }
    temporary_ = pattern;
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
        return false;
    }
#endif
    // A buffer of our own: given none, the C library ignores the size asked
    // for and writes the file in blocks of 4 KiB, a system call each.
    if (buffer_ == nullptr) buffer_ = std::make_unique<char[]>(kBufferSize);
    setvbuf(file_, buffer_.get(), _IOFBF, kBufferSize);
    return true;
}

void AtomicFile::Write(std::string_view bytes) {
    if (file_ == nullptr || failed_ || bytes.empty()) return;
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
    std::error_code ec;
    fs::rename(temporary_, target_, ec);
    if (ec) {
        Fail(ec.value());
        Abort();
        return false;
    }
    temporary_.clear();
    return true;
}

void AtomicFile::Abort() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        std::error_code ec;
        fs::remove(temporary_, ec);
        temporary_.clear();
    }
}

void AtomicFile::Fail(int error) {
    if (failed_) return;
    failed_ = true;
    error_ = "Cannot write " + label_ + " \"" + Utf8FromPath(destination_) + "\": " +
             ErrnoText(error != 0 ? error : EIO) + ".";
}
