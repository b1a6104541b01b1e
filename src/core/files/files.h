// The converter's file layer: UTF-8 paths, platform line ends, file identity
// and all-or-nothing replacement of an output file.
// Defined in files/files.cpp, the platform parts in files/files_posix.cpp or files/files_win32.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The line end written into configs and HUD files on this platform.
#ifdef _WIN32
inline constexpr std::string_view kLineEnd = "\r\n";
#else
inline constexpr std::string_view kLineEnd = "\n";
#endif

// How the reports write a folder inside another ("baseq3\\hud"), as the
// player's file manager shows it.
#ifdef _WIN32
inline constexpr std::string_view kFolderSeparator = "\\";
#else
inline constexpr std::string_view kFolderSeparator = "/";
#endif

// A path from a UTF-8 text, as the front ends hand them over. Never throws:
// where paths are wide (Windows), bytes that are not UTF-8 become U+FFFD.
// Defined in files_posix.cpp and files_win32.cpp.
std::filesystem::path PathFromUtf8(const std::string& text);
// The UTF-8 text of a path, for messages. Never throws: where paths are wide,
// a lone half of a surrogate pair becomes U+FFFD.
std::string Utf8FromPath(const std::filesystem::path& path);
#ifdef _WIN32
// Windows' wide text of UTF-8 text, and back, as for paths; defined in files_win32.cpp.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view wide);
#endif
// Opens a file as fopen does, with a path of any characters; mode as for fopen.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);
// Closes a file opened with OpenFile.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
// A file opened with OpenFile, closed when it goes out of scope.
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;
// The text of errno for a message, for example "No such file or directory".
std::string ErrnoText(int error);
// Why a file cannot be written into `folder`: a file of that name in the way,
// a symbolic link that leads to no directory, or, where nothing is there,
// `madeError`, the error of making it (nothing wrong for 0). Empty for a
// folder, or a link to one.
std::string NoFolderReason(const std::filesystem::path& folder, int madeError);
// The message for a folder that NoFolderReason finds fault with, naming it
// as `what` ("the HUD directory"): "Cannot create the HUD directory
// \"FOLDER\": REASON."; empty for a folder without fault.
std::string NoFolderMessage(const std::string& what, const std::filesystem::path& folder,
                            int madeError);
// True when two paths name the same file: one existing file reached by both
// (whatever the spelling, links included), or, for a file not there yet, the
// same place once links and dots are resolved. On Windows an existing file is
// known by its volume and file index, so letter case, 8.3 short names and hard
// links do not hide it, and names not there yet compare without letter case.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);
// What this thread's AtomicFiles left behind since the last call: a sentence
// for each temporary file that could not be removed, naming it and why.
std::vector<std::string> TakeLeftBehindNotes();
// Removes the temporary files of every AtomicFile not yet renamed into place
// or dropped, for a program that is being interrupted. Safe to call from a
// signal handler; on Windows, from the console's control handler thread, after
// which no new temporary file can be created.
void RemovePendingTemporaryFiles();

// A 64-bit hash of a file's bytes, fed piece by piece as they are written or
// read, the same whatever the pieces: tells a file as it was written from
// one edited since. Not a defence against anyone who means to fool it.
class ContentHash {
public:
    void Add(std::string_view bytes);
    std::uint64_t Digest() const;

private:
    // Four lanes, each taking one 8-byte word of every 32 bytes.
    std::uint64_t lanes_[4] = {0x60ea27eeadc0b5d6u, 0xc2b2ae3d27d4eb4fu, 0u, 0x61c8864e7a143579u};
    unsigned char pending_[32] = {};  // the bytes of a stripe not complete yet
    size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

// What a file held at one moment: whether it was there, and its size and
// the hash of its bytes when it was.
struct Fingerprint {
    bool present = false;
    std::uintmax_t size = 0;
    std::uint64_t hash = 0;

    bool operator==(const Fingerprint& other) const {
        return present == other.present && (!present || (size == other.size && hash == other.hash));
    }
    bool operator!=(const Fingerprint& other) const { return !(*this == other); }
};
// The fingerprint of a file holding `bytes`.
Fingerprint FingerprintOf(std::string_view bytes);

// Where a conversion's reading step takes the bytes of a source config from:
// a file on disk, or bytes in memory.
class SourceReader {
public:
    virtual ~SourceReader() = default;
    // Reads up to `size` bytes into `into` and says how many it read; fewer
    // only at the end of the source or after a failed read.
    virtual size_t Read(char* into, size_t size) = 0;
    // The errno value of a failed read; 0 while none failed.
    virtual int error() const = 0;
};

// A source file read from its start. The file should be unbuffered: Read
// reads straight into the caller's buffer.
class FileReader final : public SourceReader {
public:
    explicit FileReader(UniqueFile file) : file_(std::move(file)) {}
    // Reads the first bytes of the file, at most `size`, to be looked at
    // before the reading starts; Read then hands them over first. Check
    // error() after.
    std::string_view Peek(size_t size);
    size_t Read(char* into, size_t size) override;
    int error() const override { return error_; }

private:
    UniqueFile file_;
    std::unique_ptr<char[]> peeked_;  // bytes read by Peek
    size_t peekedSize_ = 0;
    size_t handedOver_ = 0;  // of the bytes read by Peek
    bool atEnd_ = false;     // Peek read the whole file
    int error_ = 0;
};

// A source held in memory, for a conversion without a disk.
class BytesReader final : public SourceReader {
public:
    explicit BytesReader(std::string_view bytes) : bytes_(bytes) {}
    size_t Read(char* into, size_t size) override;
    int error() const override { return 0; }

private:
    std::string_view bytes_;  // not read yet
};

// Where a conversion's writing steps put one output: a temporary file that
// replaces the destination once complete (AtomicFile), or a string in memory
// (StringOutput). Writes never fail one by one: a failure is kept, later
// writes do nothing, and Finish reports it.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Appends bytes as they are.
    virtual void Write(std::string_view bytes) = 0;
    // Appends text whose "\n" become the platform's line end.
    void WriteText(std::string_view text);
    // Completes the output; false with error() set when any write failed.
    virtual bool Finish() = 0;
    // The bytes of the finished output; false with error() set when they
    // cannot be read.
    virtual bool ReadBack(std::string& bytes) = 0;
    // How many bytes were written so far, line ends as on disk.
    virtual std::uintmax_t size() const = 0;
    virtual bool failed() const = 0;
    // Why a write or Finish failed, naming the file.
    virtual const std::string& error() const = 0;
};

// An output kept as a string, for a conversion without a disk; it never fails.
class StringOutput final : public OutputFile {
public:
    void Write(std::string_view bytes) override { text_.append(bytes); }
    bool Finish() override { return true; }
    bool ReadBack(std::string& bytes) override;
    std::uintmax_t size() const override { return text_.size(); }
    bool failed() const override { return false; }
    const std::string& error() const override { return error_; }
    // What was written, line ends as on disk.
    const std::string& text() const { return text_; }
    std::string& text() { return text_; }

private:
    std::string text_;
    std::string error_;  // always empty
};

// An output file that replaces its destination only when it is complete.
// Everything goes to a temporary file in the destination's directory, which
// Commit flushes to the disk and renames over the destination; until then the
// old file keeps its bytes, and a power cut leaves either the old or the new one.
class AtomicFile final : public OutputFile {
public:
    // Whether Finish makes the bytes reach the disk before a rename.
    enum Durability { kSync, kNoSync };
    explicit AtomicFile(Durability durability = kSync) : sync_(durability == kSync) {}
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file; false with error() set when it cannot.
    // The label names the file in messages, for example "the HUD file".
    bool Open(const std::filesystem::path& destination, std::string label);
    void Write(std::string_view bytes) override;
    // Flushes and closes the temporary file, leaving the destination as it
    // is; false with error() set when any write failed (the temporary file is
    // removed). Lets two files be completed before either replaces its old one.
    bool Finish() override;
    // Finishes if that is not done yet and renames into place; false with
    // error() set when any write failed or the rename did not happen (the
    // temporary file is removed).
    bool Commit();
    // The same, but only where no file is at the destination yet: false with
    // error() set when one is (exists() then tells) or the rename failed; the
    // temporary file stays for another try with Retarget only when one is.
    bool CommitNew();
    // Whether the last CommitNew found a file at the destination.
    bool exists() const { return exists_; }
    // Another destination for a finished file whose CommitNew found one.
    void Retarget(const std::filesystem::path& destination);
    // Drops the temporary file; the destination stays as it was.
    void Abort();
    // The bytes of the finished temporary file; false with error() set when
    // they cannot be read.
    bool ReadBack(std::string& bytes) override;
    std::uintmax_t size() const override { return size_; }
    // The size and hash of the bytes written so far.
    Fingerprint fingerprint() const { return {true, size_, hash_.Digest()}; }
    bool failed() const override { return failed_; }
    // Why Open, a write or Commit failed, naming the destination.
    const std::string& error() const override { return error_; }

private:
    void Fail(int error);
    // Finishes and puts the temporary file in place with `put`, Replace or
    // PlaceNew of the file layer's primitives.
    bool PutInPlace(int (*put)(const std::filesystem::path&, const std::filesystem::path&, int&));
    // Removes the temporary file, or notes it for TakeLeftBehindNotes.
    void RemoveTemporaryFile();

    std::filesystem::path destination_;  // as given, for messages
    std::filesystem::path target_;       // the file actually replaced
    std::string label_;
    std::filesystem::path temporary_;
    int pendingSlot_ = -1;  // where RemovePendingTemporaryFiles finds temporary_
    std::FILE* file_ = nullptr;
    static constexpr size_t kBufferSize = 1 << 16;
    std::unique_ptr<char[]> buffer_;  // the stream's buffer; outlives file_
    std::uintmax_t size_ = 0;
    ContentHash hash_;
    bool failed_ = false;
    bool exists_ = false;
    bool sync_ = true;
    std::string error_;
};
