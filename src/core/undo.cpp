// Undo of the last change in a folder: the checks of everything it needs,
// then each file put back or removed in turn, reversed where a step fails,
// and the undo itself recorded as the folder's last change.
#include "undo.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "files/files.h"
#include "files/kept_copies.h"
#include "files/last_change.h"
#include "naming.h"

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) {
    return "\"" + Utf8FromPath(path) + "\"";
}

constexpr const char* kNothingChanged = " Nothing was changed.";

// One file of the change and what the undo does with it.
struct Step {
    ChangedFile entry;
    fs::path path;
    // Where the bytes it gets back are; empty when it is removed.
    fs::path source;
    Fingerprint target;   // what it holds after the undo
    Fingerprint current;  // what it holds now
    // Where what it holds now is kept for the undo's own undo.
    fs::path kept;
    bool edited = false;  // changed since the change: kept as a copy beside it
    bool done = false;
};

// Writes the bytes of `from`, which must still be `expected`, over `path`,
// complete on the disk before they replace it.
bool PutBack(const fs::path& path, const fs::path& from, const Fingerprint& expected,
             std::string& error) {
    std::string bytes;
    std::string why;
    if (!ReadWholeFile(from, bytes, why)) {
        error = "Cannot read the copy " + Quoted(from) + ": " + why + ".";
        return false;
    }
    if (FingerprintOf(bytes) != expected) {
        error = "The copy " + Quoted(from) + " has changed since it was kept.";
        return false;
    }
    AtomicFile file;
    if (file.Open(path, "the file")) {
        file.Write(bytes);
        if (file.Commit()) return true;
    }
    error = file.error();
    file.Abort();
    return false;
}

bool RemoveFile(const fs::path& path, std::string& error) {
    std::error_code ec;
    fs::remove(path, ec);
    if (!ec) return true;
    error = "Cannot remove the file " + Quoted(path) + ": " + ErrnoText(ec.value()) + ".";
    return false;
}

// Removes a folder when it is empty; true when it went.
bool RemoveEmptyFolder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(folder, ec)) || !fs::is_empty(folder, ec) || ec) {
        return false;
    }
    return fs::remove(folder, ec) && !ec;
}

std::string NothingToUndo(const fs::path& folder, const std::string& why) {
    return "Nothing to undo in " + Quoted(folder) + ": " + why;
}

// Sets `result` to an undo that failed before it changed anything; false.
bool FailedUnchanged(UndoResult& result, const std::string& error) {
    result.status = UndoStatus::kFailed;
    result.error = error + kNothingChanged;
    return false;
}

// What the check of a step's copy found.
enum class CopyFound { kSound, kGone, kFailed };

// Checks the copy that a step puts back: it is there and holds what the change
// kept. kFailed with `result` saying why.
CopyFound CheckCopy(const fs::path& folder, Step& step, UndoResult& result) {
    const ChangedFile& entry = step.entry;
    if (entry.copy.empty()) {
        FailedUnchanged(result, "The last change replaced " + Quoted(step.path) +
                                    " without keeping a copy of it (copies were turned off), so "
                                    "it cannot be undone.");
        return CopyFound::kFailed;
    }
    step.source = PathInRecord(folder, entry.copy);
    Fingerprint copy;
    std::string why;
    if (!FingerprintFile(step.source, copy, why)) {
        FailedUnchanged(result, "Cannot read the copy " + Quoted(step.source) + ": " + why + ".");
        return CopyFound::kFailed;
    }
    if (!copy.present) return CopyFound::kGone;
    if (copy != entry.before) {
        FailedUnchanged(result, "The copy " + Quoted(step.source) + " of " + Quoted(step.path) +
                                    " has changed since the last change kept it, so it cannot be "
                                    "put back.");
        return CopyFound::kFailed;
    }
    return CopyFound::kSound;
}

// Checks the file a step changes as it is now: readable, and writable where
// the undo replaces it; notes whether the player edited it since the change.
bool CheckFileNow(Step& step, UndoResult& result) {
    std::string why;
    if (!FingerprintFile(step.path, step.current, why)) {
        return FailedUnchanged(result, "Cannot read " + Quoted(step.path) + ": " + why + ".");
    }
    if (step.current == step.target) return true;
    if (step.current.present && IsReadOnly(step.path)) {
        return FailedUnchanged(result, Quoted(step.path) +
                                           " is read-only: make it writable to undo the last "
                                           "change.");
    }
    step.edited = step.current.present && step.current != step.entry.after;
    return true;
}

// Why there is nothing to undo when the copies `missing` are gone.
std::string CopiesGone(const fs::path& folder, const std::vector<std::string>& missing) {
    std::string list;
    for (size_t i = 0; i < missing.size(); ++i) {
        if (i > 0) list += i + 1 == missing.size() ? " and " : ", ";
        list += missing[i];
    }
    return NothingToUndo(folder, (missing.size() == 1 ? "the copy " : "the copies ") + list +
                                     " that the last change kept " +
                                     (missing.size() == 1 ? "is" : "are") + " gone." +
                                     kNothingChanged);
}

// Checks every step before anything is touched; false with `result` saying why.
bool CheckSteps(const fs::path& folder, std::vector<Step>& steps, UndoResult& result) {
    std::vector<std::string> missing;
    for (Step& step : steps) {
        step.target = step.entry.before;
        if (step.entry.before.present) {
            const CopyFound copy = CheckCopy(folder, step, result);
            if (copy == CopyFound::kFailed) return false;
            if (copy == CopyFound::kGone) {
                missing.push_back(Quoted(step.source));
                continue;
            }
        }
        if (!CheckFileNow(step, result)) return false;
    }
    if (!missing.empty()) {
        result.status = UndoStatus::kNothing;
        result.error = CopiesGone(folder, missing);
        return false;
    }
    return true;
}

// Keeps what each file holds now: the player's edit as a copy beside it,
// the program's own bytes in the undo store. False with `error` when one
// cannot be kept; the ones kept before are removed again.
bool KeepCurrent(const fs::path& folder, std::vector<Step>& steps, std::time_t now,
                 std::string& error) {
    for (Step& step : steps) {
        if (!step.current.present || step.current == step.target) continue;
        bool kept = false;
        if (step.edited) {
            std::string bytes;
            std::string why;
            KeptCopy copy;
            if (!ReadWholeFile(step.path, bytes, why)) {
                error = "Cannot keep a copy of " + Quoted(step.path) + ": " + why + ".";
            } else if (FingerprintOf(bytes) != step.current) {
                error = Quoted(step.path) + " changed while the undo looked at it.";
            } else if (KeepCopy(step.path, bytes, now, copy, error)) {
                step.kept = PathFromUtf8(copy.copy);
                kept = true;
            }
        } else {
            kept = KeepForUndo(folder, step.path, now, step.kept, error);
        }
        if (!kept) {
            for (Step& made : steps) {
                std::error_code ec;
                if (!made.kept.empty()) fs::remove(made.kept, ec);
                made.kept.clear();
            }
            return false;
        }
    }
    return true;
}

// Reverses the steps done so far; false with `error` naming what could not
// be reversed.
bool Reverse(std::vector<Step>& steps, std::string& error) {
    bool whole = true;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (!step->done) continue;
        std::string why;
        const bool back = step->current.present
                              ? PutBack(step->path, step->kept, step->current, why)
                              : RemoveFile(step->path, why);
        if (back) {
            step->done = false;
            continue;
        }
        whole = false;
        error += " " + Quoted(step->path) + " could not be put back (" + why + ")";
        if (step->current.present) error += "; its bytes are in " + Quoted(step->kept);
        error += ".";
    }
    return whole;
}

// The folder an undo works in: the destination when it is a folder, else the
// folder of the config it names; absolute, without a separator at its end.
fs::path FolderOf(const fs::path& given, bool isFolder) {
    std::error_code ec;
    fs::path folder = isFolder ? given : given.parent_path();
    if (folder.empty()) folder = ".";
    folder = fs::absolute(folder, ec).lexically_normal();
    if (folder.has_relative_path() && !folder.has_filename()) folder = folder.parent_path();
    return folder;
}

// The record's last change where an undo of `given` can reverse it; null with
// `result` saying why not.
const LastChange* UndoableChange(const WrittenRecord& record, const fs::path& recordPath,
                                 const fs::path& folder, const fs::path& given, bool isFolder,
                                 UndoResult& result) {
    if (!record.found()) {
        result.error = NothingToUndo(
            folder, "no conversion is recorded there." + std::string(kNothingChanged));
        return nullptr;
    }
    if (record.changeState() == ChangeState::kNone) {
        result.error = NothingToUndo(
            folder, "its record of written files, " + Quoted(recordPath) +
                        ", comes from an earlier version of the program, which kept no account "
                        "of what a conversion changed." +
                        kNothingChanged);
        return nullptr;
    }
    if (record.changeState() == ChangeState::kDamaged) {
        FailedUnchanged(result, "The account of the last change in the record " +
                                    Quoted(recordPath) +
                                    " is damaged, so the change cannot be undone.");
        return nullptr;
    }
    const LastChange& change = record.change();
    if (change.Empty()) {
        result.error = NothingToUndo(
            folder, "the last change there changed no file." + std::string(kNothingChanged));
        return nullptr;
    }
    const fs::path config = PathInRecord(folder, change.config);
    if (!isFolder && !SameFile(config, folder / given.filename())) {
        result.error = NothingToUndo(folder, "its last change wrote " + Quoted(config) + ", not " +
                                                 Quoted(given) + "." + kNothingChanged);
        return nullptr;
    }
    return &change;
}

// One step for each file of the change. The config the player runs is put
// back last, as a conversion puts it last.
std::vector<Step> PlanSteps(const fs::path& folder, const LastChange& change) {
    std::vector<Step> steps;
    for (const ChangedFile& entry : change.files) {
        Step step;
        step.entry = entry;
        step.path = PathInRecord(folder, entry.name);
        steps.push_back(std::move(step));
    }
    std::stable_partition(steps.begin(), steps.end(),
                          [&](const Step& step) { return step.entry.name != change.config; });
    return steps;
}

// Makes the folders the files go back into: the ones the change removed, and
// any that went since. Adds each to `made`; false with `failure` at the first
// that cannot be made.
bool MakeFolders(const fs::path& folder, const LastChange& change, const std::vector<Step>& steps,
                 std::vector<fs::path>& made, std::string& failure) {
    std::vector<fs::path> wanted;
    for (const std::string& name : change.removedFolders)
        wanted.push_back(PathInRecord(folder, name));
    for (const Step& step : steps) {
        if (step.target.present) wanted.push_back(step.path.parent_path());
    }
    for (const fs::path& want : wanted) {
        std::error_code ec;
        if (fs::is_directory(want, ec)) continue;
        fs::create_directory(want, ec);
        if (ec) {
            failure = "Cannot make the folder " + Quoted(want) + ": " + ErrnoText(ec.value()) + ".";
            return false;
        }
        made.push_back(want);
    }
    return true;
}

// Puts back or removes each file in turn; false with `failure` at the first
// that fails.
bool CarryOutSteps(std::vector<Step>& steps, std::string& failure) {
    for (Step& step : steps) {
        if (step.current == step.target) continue;
        const bool ok = step.target.present ? PutBack(step.path, step.source, step.target, failure)
                                            : RemoveFile(step.path, failure);
        if (!ok) return false;
        step.done = true;
    }
    return true;
}

// Sets `result` to the failure that stopped the undo and reverses what was
// done; where all of it is reversed, the folders made and the copies kept go
// again.
void FailAndReverse(std::vector<Step>& steps, const std::vector<fs::path>& made,
                    const std::string& failure, UndoResult& result) {
    result.status = UndoStatus::kFailed;
    result.error = "Cannot undo the last change: " + failure;
    if (Reverse(steps, result.error)) {
        for (auto folderMade = made.rbegin(); folderMade != made.rend(); ++folderMade) {
            RemoveEmptyFolder(*folderMade);
        }
        for (Step& step : steps) {
            std::error_code ec;
            if (!step.kept.empty()) fs::remove(step.kept, ec);
        }
        result.error += kNothingChanged;
    }
    for (std::string& note : TakeLeftBehindNotes()) result.error += " " + note;
}

// Removes the folders the change made where they are empty now; the ones removed.
std::vector<fs::path> RemoveMadeFolders(const fs::path& folder, const LastChange& change) {
    std::vector<fs::path> removed;
    for (const std::string& name : change.madeFolders) {
        const fs::path made = PathInRecord(folder, name);
        if (RemoveEmptyFolder(made)) removed.push_back(made);
    }
    return removed;
}

// The undo as a change of its own, which an undo reverses in turn.
LastChange UndoAsChange(const fs::path& folder, const LastChange& change,
                        const std::vector<Step>& steps, const std::vector<fs::path>& made,
                        const std::vector<fs::path>& removed) {
    LastChange undo;
    undo.kind = LastChange::Kind::kUndo;
    undo.config = change.config;
    for (const fs::path& path : made) undo.madeFolders.push_back(NameInRecord(folder, path));
    for (const fs::path& path : removed) undo.removedFolders.push_back(NameInRecord(folder, path));
    for (const Step& step : steps) {
        if (!step.done) continue;
        undo.files.push_back({step.entry.name, step.current,
                              step.kept.empty() ? std::string() : NameInRecord(folder, step.kept),
                              step.target});
    }
    return undo;
}

// Lists in `result` what the undo did with each file and folder.
void ListUndone(const std::vector<Step>& steps, const std::vector<fs::path>& made,
                const std::vector<fs::path>& removed, UndoResult& result) {
    for (const Step& step : steps) {
        if (!step.done) continue;
        UndoneFile done;
        done.file = Utf8FromPath(step.path);
        done.action =
            step.target.present ? UndoneFile::Action::kRestored : UndoneFile::Action::kRemoved;
        if (step.target.present) done.from = Utf8FromPath(step.source);
        if (step.edited) done.editKept = Utf8FromPath(step.kept);
        result.files.push_back(std::move(done));
    }
    for (const fs::path& path : made) result.madeFolders.push_back(Utf8FromPath(path));
    for (const fs::path& path : removed) result.removedFolders.push_back(Utf8FromPath(path));
}

// Writes the undo into the record as the folder's last change; a warning in
// `result` where the record cannot be written.
void RecordUndo(WrittenRecord& record, const fs::path& recordPath, const fs::path& folder,
                const std::vector<Step>& steps, LastChange undo, UndoResult& result) {
    // Put back or gone, a file is no longer known as written by this program:
    // the next conversion keeps a copy of it.
    for (const Step& step : steps) {
        if (step.done) record.Forget(step.entry.name);
    }
    record.SetChange(std::move(undo));
    if (!record.Save()) {
        result.warnings.push_back("The record " + Quoted(recordPath) +
                                  " could not be written, so this undo cannot be undone in turn.");
    } else {
        TidyUndoStore(folder, record.change());
    }
}

}  // namespace

UndoResult UndoLastChange(const std::string& destination) {
    UndoResult result;
    const fs::path given = PathFromUtf8(destination);
    std::error_code ec;
    const bool isFolder = fs::is_directory(given, ec);
    const fs::path folder = FolderOf(given, isFolder);
    result.folder = Utf8FromPath(folder);

    WrittenRecord record;
    record.Load(folder);
    const fs::path recordPath = folder / fs::path(kWrittenRecordName);
    const LastChange* found = UndoableChange(record, recordPath, folder, given, isFolder, result);
    if (found == nullptr) return result;
    const LastChange& change = *found;
    result.undidUndo = change.kind == LastChange::Kind::kUndo;

    std::vector<Step> steps = PlanSteps(folder, change);
    if (!CheckSteps(folder, steps, result)) return result;
    if (!KeepCurrent(folder, steps, std::time(nullptr), result.error)) {
        result.status = UndoStatus::kFailed;
        result.error += kNothingChanged;
        return result;
    }
    std::vector<fs::path> made;
    std::string failure;
    if (!MakeFolders(folder, change, steps, made, failure) || !CarryOutSteps(steps, failure)) {
        FailAndReverse(steps, made, failure, result);
        return result;
    }
    const std::vector<fs::path> removed = RemoveMadeFolders(folder, change);

    LastChange undo = UndoAsChange(folder, change, steps, made, removed);
    ListUndone(steps, made, removed, result);
    RecordUndo(record, recordPath, folder, steps, std::move(undo), result);
    for (std::string& note : TakeLeftBehindNotes()) result.warnings.push_back(std::move(note));
    result.status = UndoStatus::kUndone;
    return result;
}

bool CanUndo(const std::string& destination) {
    const fs::path given = PathFromUtf8(destination);
    WrittenRecord record;
    record.Load(given.parent_path().empty() ? fs::path(".") : given.parent_path());
    return record.changeState() == ChangeState::kSound && !record.change().Empty() &&
           PathFromUtf8(record.change().config) == given.filename();
}

Report MakeUndoReport(const UndoResult& result, bool window) {
    using S = ReportStyle;
    if (!result.Undone()) return {{{S::kRed, result.error}}};
    const fs::path folder = PathFromUtf8(result.folder);
    // A file in the folder by its name there, any other by its whole path.
    auto shown = [&folder](const std::string& file) {
        std::string name = NameInRecord(folder, PathFromUtf8(file));
        if (kFolderSeparator != "/") std::replace(name.begin(), name.end(), '/', '\\');
        return name;
    };
    Report report{{{S::kNavy, "Undone!\n"},
                   {S::kBlack, std::string("The files in ") + result.folder +
                                   " are as they were before the last " +
                                   (result.undidUndo ? "undo" : "conversion") + ":"}}};
    for (const std::string& made : result.madeFolders) {
        report.segments.push_back({S::kBlack, "\n- the folder " + made + " is made again"});
    }
    for (const UndoneFile& file : result.files) {
        report.segments.push_back({S::kBlack, "\n- "});
        report.segments.push_back({S::kNavy, shown(file.file)});
        if (file.action == UndoneFile::Action::kRemoved) {
            report.segments.push_back({S::kBlack, " is removed"});
        } else if (PathFromUtf8(file.from).parent_path().filename() == fs::path(kUndoStoreName)) {
            report.segments.push_back({S::kBlack, " is back"});
        } else {
            report.segments.push_back({S::kBlack, " is back from " + FileNameOf(file.from)});
        }
    }
    for (const std::string& removed : result.removedFolders) {
        report.segments.push_back({S::kBlack, "\n- the empty folder " + removed + " is removed"});
    }
    for (const UndoneFile& file : result.files) {
        if (file.editKept.empty()) continue;
        report.segments.push_back({S::kBlack, "\nYour edit of " + shown(file.file) +
                                                  " since the last change is kept beside it as " +
                                                  FileNameOf(file.editKept) + "."});
    }
    for (const std::string& warning : result.warnings) {
        report.segments.push_back({S::kRed, "\n" + warning});
    }
    report.segments.push_back(
        {S::kBlack, window ? "\nUndo again to return to the files as they were before this undo."
                           : "\n--undo again returns to the files as they were before this undo."});
    return report;
}
