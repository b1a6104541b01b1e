// Copies of the files a conversion replaces or removes, the record of the
// files it wrote, which tells a file of ours from one the player edited, and
// the undo store of the earlier versions of our own files.
// Defined in files/kept_copies.cpp.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/last_change.h"

// An earlier version of a file, kept before the file was replaced or removed.
struct KeptCopy {
    std::string file;  // the file replaced or removed, UTF-8
    std::string copy;  // where its earlier bytes are now
};

// The record of the files a conversion wrote into a folder and its hud folder,
// and the account of the last change there: a hidden file beside the
// destination config.
inline constexpr std::string_view kWrittenRecordName = ".vantorix-written";

// What the program wrote last into one folder, by file name relative to the
// folder ("out.cfg", "hud/out_hud.cfg"): each file's size and time of its
// last change right after it was written. A file that still has both holds
// what the program wrote (an edit changes the time); any other is the
// player's, or at least not known to be ours.
class WrittenRecord {
public:
    // Reads the record of a folder. A missing or broken record is empty,
    // which only makes the next conversion keep a copy it could have skipped.
    void Load(const std::filesystem::path& folder);
    // Writes the record back in one step; false when it cannot, which costs
    // nothing but a copy too many next time, and the undo of the last change.
    bool Save() const;
    // Whether Load found a record.
    bool found() const { return found_; }
    const std::filesystem::path& folder() const { return folder_; }
    // The account of the last change in the folder, as Load read it.
    ChangeState changeState() const { return changeState_; }
    const LastChange& change() const { return change_; }
    // Makes `change` the last change, for Save.
    void SetChange(LastChange change);

    // Whether the file still has the size and time of change it had right
    // after this program wrote it, so its bytes need not be read.
    bool Untouched(const std::string& name, const std::filesystem::path& file) const;
    // Notes a file just written; a file that is not there (or cannot be
    // looked at) is forgotten instead.
    void Note(const std::string& name, const std::filesystem::path& file);
    // Forgets a file, for example one just removed.
    void Forget(const std::string& name);

private:
    struct Entry {
        std::string name;
        std::uintmax_t size = 0;
        std::int64_t changed = 0;  // the file time's ticks
    };
    const Entry* Find(const std::string& name) const;

    std::filesystem::path folder_;
    std::vector<Entry> entries_;
    bool found_ = false;
    ChangeState changeState_ = ChangeState::kNone;
    LastChange change_;
};

// Whether a file is read-only for the player: on Windows its read-only
// attribute, elsewhere a file its owner may not write, whoever runs this.
bool IsReadOnly(const std::filesystem::path& file);

// Reads a whole file; false with errno's text in `error` when it cannot.
bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes, std::string& error);

// The name of the copy of `fileName` kept at `when` (local time):
// "NAME.YYYYMMDD-HHMMSS.bak", and "NAME.YYYYMMDD-HHMMSS-N.bak" for the N-th
// copy of one second (N from 2). Never a ".cfg" name, so the game neither
// runs nor lists a copy; in a folder listing a file's copies sort by time.
std::string CopyName(const std::string& fileName, std::time_t when, int number = 1);

// Writes `bytes`, the earlier version of `file`, as a new copy beside it, named
// by CopyName; the copy is complete and on the disk before this returns, and
// no file already there is ever replaced. False with `error` naming the file
// when the copy cannot be made.
bool KeepCopy(const std::filesystem::path& file, std::string_view bytes, std::time_t when,
              KeptCopy& kept, std::string& error);

// A file a conversion is about to replace or remove.
struct OutgoingFile {
    std::filesystem::path path;
    // Its name in the record: relative to the record's folder, with "/".
    std::string name;
    // What it is, starting a sentence: "The destination config", "The HUD file".
    std::string label;
    // Gives the bytes that replace it; empty for a file that is removed.
    std::function<bool(std::string&)> replacement;
};

// Makes ready to replace or remove files, before any of them is touched:
// fails when any of them that exists is read-only, then, with keepCopies,
// keeps a copy of each existing one that the record does not know as
// written by this program, unless its bytes are the ones replacing it. False
// with `error` naming the file when a file is read-only or a copy cannot be
// made; the copies made so far are then removed again (`error` names one
// that cannot be), and nothing else was changed.
bool KeepWhatIsReplaced(const std::vector<OutgoingFile>& files, const WrittenRecord& record,
                        bool keepCopies, std::time_t when, std::vector<KeptCopy>& kept,
                        std::string& error);

// What a file about to be replaced or removed held, and where it is kept
// for an undo.
struct FileBefore {
    Fingerprint before;  // not present: there is no file
    // Where its bytes are kept: a copy beside it, or in the undo store for a
    // file the record knows as the program's own; empty when none is kept.
    std::filesystem::path copy;
    // It holds the very bytes that replace it: the change leaves it as it is.
    bool unchanged = false;
};
// KeepWhatIsReplaced, which also keeps a file the record knows as written by
// this program in the undo store of the record's folder (KeepForUndo), and
// says for each of `files`, in their order, what it held and where it is kept.
bool KeepForChange(const std::vector<OutgoingFile>& files, const WrittenRecord& record,
                   bool keepCopies, std::time_t when, std::vector<KeptCopy>& kept,
                   std::vector<FileBefore>& before, std::string& error);

// Keeps `file` as it is now in the undo store of `folder`, for an undo: a
// second name of the same file where the system makes one (no bytes are
// copied), else a copy complete on the disk. `copy` is where it is kept.
// False with `error` naming the file when it cannot be kept.
bool KeepForUndo(const std::filesystem::path& folder, const std::filesystem::path& file,
                 std::time_t when, std::filesystem::path& copy, std::string& error);
// Removes the files of the undo store of `folder` that `change` does not
// keep earlier bytes in, and the store itself once it is empty.
void TidyUndoStore(const std::filesystem::path& folder, const LastChange& change);
