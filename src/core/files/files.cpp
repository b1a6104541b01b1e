// File helpers: UTF-8 paths, platform line ends and all-or-nothing output
// files, built on the primitives of files_platform.h.
#include "files/files.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "files/files_platform.h"

namespace fs = std::filesystem;

fs::path TemporaryName(const fs::path& name, const std::string& suffix) {
    fs::path::string_type text = name.native().size() > 240
                                     ? fs::path(".vantorix").native()
                                     : fs::path(".").native() + name.native();
    return fs::path(text + fs::path("." + suffix).native());
}

namespace {

// A Windows path as UTF-8 with every separator a backslash, without the
// "\\?\" of a long path and without a separator at its end.
std::string WindowsPathText(std::string path) {
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    if (path.compare(0, 4, "\\\\?\\") == 0) path.erase(0, 4);
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

// True when the Windows path `path` is inside `folder`, both as
// WindowsPathText gives them; letters compared without case, as Windows does.
bool InsideFolder(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.size() <= folder.size() || path[folder.size()] != '\\') {
        return false;
    }
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (size_t i = 0; i < folder.size(); ++i) {
        if (lower(path[i]) != lower(folder[i])) return false;
    }
    return true;
}

}  // namespace

std::string ProgramFilesHint(const std::string& path,
                             const files_platform::ProtectedFolders& folders) {
    const std::string file = WindowsPathText(path);
    for (const std::string& entry : folders.programFiles) {
        const std::string folder = WindowsPathText(entry);
        if (!InsideFolder(file, folder)) continue;
        // Windows keeps the redirected files of "C:\DIR\NAME" in
        // "LOCALAPPDATA\VirtualStore\DIR\NAME".
        const std::string directory = file.substr(0, file.rfind('\\'));
        const size_t afterDrive = std::min(directory.find('\\'), directory.size());
        std::string hint = "Windows lets only administrators write in \"";
        hint += folder;
        hint += "\". Choose a destination in your own folders, or \"";
        hint += folders.localAppData.empty() ? std::string("%LOCALAPPDATA%")
                                             : WindowsPathText(folders.localAppData);
        hint += "\\VirtualStore";
        hint.append(directory, afterDrive);
        hint += "\", where Windows keeps the files an old game writes into its install folder.";
        return hint;
    }
    return std::string();
}

namespace {

// The notes TakeLeftBehindNotes hands over.
thread_local std::vector<std::string> leftBehindNotes;

}  // namespace

std::vector<std::string> TakeLeftBehindNotes() {
    return std::exchange(leftBehindNotes, {});
}

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

std::string NoFolderReason(const fs::path& folder, int madeError) {
    std::error_code looked;
    const fs::file_status status = fs::status(folder, looked);
    if (fs::is_directory(status)) return "";
    std::error_code linkLooked;
    const fs::file_status link = fs::symlink_status(folder, linkLooked);
    if (fs::is_symlink(link)) {
        // A link that leads nowhere, or round to itself.
        return "it is a symbolic link that leads to no directory (" +
               ErrnoText(looked ? looked.value() : ENOENT) + ")";
    }
    if (fs::exists(link)) return "a file of that name is in the way";
    return madeError != 0 ? ErrnoText(madeError) : "";
}

std::string NoFolderMessage(const std::string& what, const fs::path& folder, int madeError) {
    std::string why = NoFolderReason(folder, madeError);
    if (why.empty()) return why;
    return "Cannot create the " + what + " \"" + Utf8FromPath(folder) + "\": " + why + ".";
}

bool SameFile(const fs::path& a, const fs::path& b) {
    switch (files_platform::CompareIdentity(a, b)) {
        case files_platform::Identity::kSame: return true;
        case files_platform::Identity::kDifferent: return false;
        case files_platform::Identity::kUnknown: break;
    }
    std::error_code ec;
    const fs::path left = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path right = fs::weakly_canonical(b, ec);
    return !ec && files_platform::SamePathText(left, right);
}

namespace {

constexpr std::uint64_t kPrime1 = 0x9e3779b185ebca87u;
constexpr std::uint64_t kPrime2 = 0xc2b2ae3d27d4eb4fu;
constexpr std::uint64_t kPrime3 = 0x165667b19e3779f9u;
constexpr std::uint64_t kPrime4 = 0x85ebca77c2b2ae63u;
constexpr std::uint64_t kPrime5 = 0x27d4eb2f165667c5u;

std::uint64_t RotateLeft(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

// Eight bytes as one word, in the machine's own order: a record is read back
// on the machine that wrote it.
std::uint64_t Word(const unsigned char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
    return RotateLeft(lane + word * kPrime2, 31) * kPrime1;
}

std::uint64_t Merge(std::uint64_t hash, std::uint64_t lane) {
    return (hash ^ Round(0, lane)) * kPrime1 + kPrime4;
}

}  // namespace

void ContentHash::Add(std::string_view bytes) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t left = bytes.size();
    total_ += left;
    if (pendingSize_ > 0) {
        const size_t taken = std::min(left, sizeof pending_ - pendingSize_);
        std::memcpy(pending_ + pendingSize_, in, taken);
        pendingSize_ += taken;
        in += taken;
        left -= taken;
        if (pendingSize_ < sizeof pending_) return;
        for (size_t lane = 0; lane < 4; ++lane) {
            lanes_[lane] = Round(lanes_[lane], Word(pending_ + 8 * lane));
        }
        pendingSize_ = 0;
    }
    std::uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
    for (; left >= 32; in += 32, left -= 32) {
        a = Round(a, Word(in));
        b = Round(b, Word(in + 8));
        c = Round(c, Word(in + 16));
        d = Round(d, Word(in + 24));
    }
    lanes_[0] = a, lanes_[1] = b, lanes_[2] = c, lanes_[3] = d;
    std::memcpy(pending_, in, left);
    pendingSize_ = left;
}

std::uint64_t ContentHash::Digest() const {
    std::uint64_t hash = 0;
    if (total_ >= 32) {
        hash = RotateLeft(lanes_[0], 1) + RotateLeft(lanes_[1], 7) + RotateLeft(lanes_[2], 12) +
               RotateLeft(lanes_[3], 18);
        for (const std::uint64_t lane : lanes_) hash = Merge(hash, lane);
    } else {
        hash = lanes_[2] + kPrime5;
    }
    hash += total_;
    const unsigned char* rest = pending_;
    size_t left = pendingSize_;
    for (; left >= 8; rest += 8, left -= 8) {
        hash = RotateLeft(hash ^ Round(0, Word(rest)), 27) * kPrime1 + kPrime4;
    }
    if (left >= 4) {
        const std::uint64_t half = static_cast<std::uint64_t>(rest[0]) | rest[1] << 8 |
                                   rest[2] << 16 | static_cast<std::uint64_t>(rest[3]) << 24;
        hash = RotateLeft(hash ^ (half * kPrime1), 23) * kPrime2 + kPrime3;
        rest += 4;
        left -= 4;
    }
    for (; left > 0; ++rest, --left) hash = RotateLeft(hash ^ (*rest * kPrime5), 11) * kPrime1;
    hash ^= hash >> 33;
    hash *= kPrime2;
    hash ^= hash >> 29;
    hash *= kPrime3;
    return hash ^ (hash >> 32);
}

Fingerprint FingerprintOf(std::string_view bytes) {
    ContentHash hash;
    hash.Add(bytes);
    return {true, bytes.size(), hash.Digest()};
}

std::string_view FileReader::Peek(size_t size) {
    // Not cleared first: only what the file fills is touched.
    peeked_.reset(new char[size]);
    peekedSize_ = std::fread(peeked_.get(), 1, size, file_.get());
    if (std::ferror(file_.get()) != 0) error_ = errno != 0 ? errno : EIO;
    atEnd_ = std::feof(file_.get()) != 0;
    handedOver_ = 0;
    return {peeked_.get(), peekedSize_};
}

size_t FileReader::Read(char* into, size_t size) {
    size_t got = 0;
    if (peeked_ != nullptr) {
        got = std::min(size, peekedSize_ - handedOver_);
        std::memcpy(into, peeked_.get() + handedOver_, got);
        handedOver_ += got;
        if (handedOver_ == peekedSize_) peeked_.reset();
    }
    // The end, once reached, is not read for again.
    if (got == size || error_ != 0 || (atEnd_ && peeked_ == nullptr)) return got;
    got += std::fread(into + got, 1, size - got, file_.get());
    if (std::ferror(file_.get()) != 0) error_ = errno != 0 ? errno : EIO;
    return got;
}

size_t BytesReader::Read(char* into, size_t size) {
    const size_t got = std::min(size, bytes_.size());
    if (got > 0) std::memcpy(into, bytes_.data(), got);
    bytes_.remove_prefix(got);
    return got;
}

bool StringOutput::ReadBack(std::string& bytes) {
    bytes = text_;
    return true;
}

AtomicFile::~AtomicFile() {
    Abort();
}

bool AtomicFile::Open(const fs::path& destination, std::string label) {
    Abort();
    destination_ = destination;
    label_ = std::move(label);
    size_ = 0;
    hash_ = ContentHash();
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
    file_ = files_platform::CreateTemporaryFile(target_, temporary_, pendingSlot_);
    if (file_ == nullptr) {
        Fail(errno);
        return false;
    }
    // A buffer of our own: given none, the C library ignores the size asked
    // for and writes the file in blocks of 4 KiB, a system call each.
    if (buffer_ == nullptr) buffer_.reset(new char[kBufferSize]);  // not cleared: written first
    setvbuf(file_, buffer_.get(), _IOFBF, kBufferSize);
    return true;
}

void AtomicFile::Write(std::string_view bytes) {
    if (file_ == nullptr || failed_ || bytes.empty()) return;
    size_ += bytes.size();
    hash_.Add(bytes);
    // A large piece, such as the copied lines of a whole read, goes to the
    // file as it is, after what the stream holds, rather than being copied
    // through the stream's buffer first where the system allows.
    if (bytes.size() >= kBufferSize / 2) {
        const int error = files_platform::WriteLarge(file_, bytes);
        if (error != 0) Fail(error);
        return;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        Fail(errno);
    }
}

void OutputFile::WriteText(std::string_view text) {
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
    if (!failed_ && sync_) {
        const int error = files_platform::SyncToDisk(file_);
        if (error != 0) Fail(error);
    }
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
    return PutInPlace(&files_platform::Replace);
}

bool AtomicFile::CommitNew() {
    return PutInPlace(&files_platform::PlaceNew);
}

bool AtomicFile::PutInPlace(int (*put)(const fs::path&, const fs::path&, int&)) {
    exists_ = false;
    if (!Finish()) return false;
    const int error = put(temporary_, target_, pendingSlot_);
    // Only a put that never replaces finds a file in the way.
    if (error == EEXIST) {
        exists_ = true;
        error_ = "Cannot write " + label_ + " \"" + Utf8FromPath(destination_) +
                 "\": a file of that name is already there.";
        return false;
    }
    if (error != 0) {
        Fail(error);
        Abort();
        return false;
    }
    // A new name made by a hard link leaves the temporary name beside it.
    if (put == &files_platform::PlaceNew) {
        RemoveTemporaryFile();
    } else {
        temporary_.clear();
    }
    return true;
}

void AtomicFile::Retarget(const fs::path& destination) {
    destination_ = destination;
    target_ = destination;
}

void AtomicFile::Abort() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) RemoveTemporaryFile();
}

void AtomicFile::RemoveTemporaryFile() {
    const int error = files_platform::RemoveTemporary(temporary_, pendingSlot_);
    if (error != 0) {
        leftBehindNotes.push_back("The temporary file \"" + Utf8FromPath(temporary_) +
                                  "\" could not be removed (" + ErrnoText(error) +
                                  "); you may delete it.");
    }
    temporary_.clear();
}

void AtomicFile::Fail(int error) {
    if (failed_) return;
    failed_ = true;
    if (error == 0) error = EIO;
    error_ = "Cannot write " + label_ + " \"" + Utf8FromPath(destination_) +
             "\": " + ErrnoText(error) + ".";
    if (error == EACCES) {
        const files_platform::ProtectedFolders folders = files_platform::WriteProtectedFolders();
        if (!folders.programFiles.empty()) {
            std::error_code ec;
            const fs::path absolute = fs::absolute(destination_, ec);
            const std::string hint =
                ProgramFilesHint(Utf8FromPath(ec ? destination_ : absolute), folders);
            if (!hint.empty()) error_ += " " + hint;
        }
    }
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
