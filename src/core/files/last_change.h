// The account of the last change in a folder, which an undo reverses: what
// each file held before and after, where its earlier bytes are kept, and
// the folders made or removed. Kept in the record of written files; the
// undo store of earlier versions is kept by files/kept_copies.h.
// Defined in files/last_change.cpp.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"

// The hidden folder beside the record where the earlier versions of the
// program's own files are kept for an undo, as long as the last change needs them.
inline constexpr std::string_view kUndoStoreName = ".vantorix-undo";

// One file a change replaced, added or removed.
struct ChangedFile {
    // The file: relative to the record's folder with "/" ("out.cfg",
    // "hud/out_hud.cfg"), or a whole path for a file elsewhere, UTF-8.
    std::string name;
    // What it held before the change; not present: there was no file.
    Fingerprint before;
    // Where those earlier bytes are kept, named as `name` is; empty when
    // there was no file or no copy was kept.
    std::string copy;
    // What the change left; not present: the change removed the file.
    Fingerprint after;
};

// What the last change in a folder did.
struct LastChange {
    enum class Kind { kConversion, kUndo };
    Kind kind = Kind::kConversion;
    // The destination config of the change, named as ChangedFile::name.
    std::string config;
    // The folders the change made ("hud") and removed, named as the files.
    std::vector<std::string> madeFolders;
    std::vector<std::string> removedFolders;
    std::vector<ChangedFile> files;

    bool Empty() const { return files.empty() && madeFolders.empty() && removedFolders.empty(); }
};

// How a record's account of the last change reads.
enum class ChangeState {
    kNone,     // there is none: no record, or one from before changes were kept
    kSound,    // complete, as it was written
    kDamaged,  // cut short or altered: nothing of it can be trusted
};

// The lines that keep `change` in the record, "\n" ended, the last one
// holding a hash of the others.
std::string ChangeLines(const LastChange& change);
// Whether a record line belongs to the account of a change.
bool IsChangeLine(std::string_view line);
// Reads the account from the record's change lines, in their order.
ChangeState ReadChangeLines(const std::vector<std::string_view>& lines, LastChange& change);

// A file's name in the record of `folder`: relative with "/" when it lies in
// the folder or below it, else the whole path.
std::string NameInRecord(const std::filesystem::path& folder, const std::filesystem::path& file);
// The path a name in the record of `folder` stands for.
std::filesystem::path PathInRecord(const std::filesystem::path& folder, const std::string& name);

// Reads a file's fingerprint: not present when there is no file; false with
// errno's text in `error` when it is there but cannot be read.
bool FingerprintFile(const std::filesystem::path& file, Fingerprint& fingerprint,
                     std::string& error);
