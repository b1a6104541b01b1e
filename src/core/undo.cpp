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

// Checks every step before anything is touched; false with `result` saying why.
bool CheckSteps(const fs::path& folder, std::vector<Step>& steps, UndoResult& result) {
    std::vector<std::string> missing;
    for (Step& step : steps) {
        const ChangedFile& entry = step.entry;
        step.target = entry.before;
        if (entry.before.present) {
            if (entry.copy.empty()) {
                result.status = UndoStatus::kFailed;
                result.error = "The last change replaced " + Quoted(step.path) +
                               " without keeping a copy of it (copies were turned off), so it "
                               "cannot be undone." +
                               kNothingChanged;
                return false;
            }
            step.source = PathInRecord(folder, entry.copy);
            Fingerprint copy;
            std::string why;
            if (!FingerprintFile(step.source, copy, why)) {
                result.status = UndoStatus::kFailed;
                result.error = "Cannot read the copy " + Quoted(step.source) + ": " + why + "." +
                               kNothingChanged;
                return false;
            }
            if (!copy.present) {
                missing.push_back(Quoted(step.source));
                continue;
            }
            if (copy != entry.before) {
                result.status = UndoStatus::kFailed;
                result.error = "The copy " + Quoted(step.source) + " of " + Quoted(step.path) +
                               " has changed since the last change kept it, so it cannot be put "
                               "back." +
                               kNothingChanged;
                return false;
            }
        }
        std::string why;
        if (!FingerprintFile(step.path, step.current, why)) {
            result.status = UndoStatus::kFailed;
            result.error = "Cannot read " + Quoted(step.path) + ": " + why + "." + kNothingChanged;
            return false;
        }
        if (step.current == step.target) continue;
        if (step.current.present && IsReadOnly(step.path)) {
            result.status = UndoStatus::kFailed;
            result.error = Quoted(step.path) +
                           " is read-only: make it writable to undo the last change." +
                           kNothingChanged;
            return false;
        }
        step.edited = step.current.present && step.current != entry.after;
    }
    if (!missing.empty()) {
        std::string list;
        for (size_t i = 0; i < missing.size(); ++i) {
            if (i > 0) list += i + 1 == missing.size() ? " and " : ", ";
            list += missing[i];
        }
        result.status = UndoStatus::kNothing;
        result.error = NothingToUndo(folder, (missing.size() == 1 ? "the copy " : "the copies ") +
                                                 list + " that the last change kept " +
                                                 (missing.size() == 1 ? "is" : "are") + " gone." +
                                                 kNothingChanged);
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

}  // namespace

UndoResult UndoLastChange(const std::string& destination) {
    UndoResult result;
    const fs::path given = PathFromUtf8(destination);
    std::error_code ec;
    const bool isFolder = fs::is_directory(given, ec);
    fs::path folder = isFolder ? given : given.parent_path();
    if (folder.empty()) folder = ".";
    folder = fs::absolute(folder, ec).lexically_normal();
    if (folder.has_relative_path() && !folder.has_filename()) folder = folder.parent_path();
    result.folder = Utf8FromPath(folder);

    WrittenRecord record;
    record.Load(folder);
    const fs::path recordPath = folder / fs::path(kWrittenRecordName);
    if (!record.found()) {
        result.error = NothingToUndo(
            folder, "no conversion is recorded there." + std::string(kNothingChanged));
        return result;
    }
    if (record.changeState() == ChangeState::kNone) {
        result.error = NothingToUndo(
            folder, "its record of written files, " + Quoted(recordPath) +
                        ", comes from an earlier version of the program, which kept no account "
                        "of what a conversion changed." +
                        kNothingChanged);
        return result;
    }
    if (record.changeState() == ChangeState::kDamaged) {
        result.status = UndoStatus::kFailed;
        result.error = "The account of the last change in the record " + Quoted(recordPath) +
                       " is damaged, so the change cannot be undone." + kNothingChanged;
        return result;
    }
    const LastChange& change = record.change();
    if (change.Empty()) {
        result.error = NothingToUndo(
            folder, "the last change there changed no file." + std::string(kNothingChanged));
        return result;
    }
    const fs::path config = PathInRecord(folder, change.config);
    if (!isFolder && !SameFile(config, folder / given.filename())) {
        result.error = NothingToUndo(folder, "its last change wrote " + Quoted(config) + ", not " +
                                                 Quoted(given) + "." + kNothingChanged);
        return result;
    }
    result.undidUndo = change.kind == LastChange::Kind::kUndo;

    // The config the player runs is put back last, as a conversion puts it last.
    std::vector<Step> steps;
    for (const ChangedFile& entry : change.files) {
        Step step;
        step.entry = entry;
        step.path = PathInRecord(folder, entry.name);
        steps.push_back(std::move(step));
    }
    std::stable_partition(steps.begin(), steps.end(),
                          [&](const Step& step) { return step.entry.name != change.config; });
    if (!CheckSteps(folder, steps, result)) return result;

    const std::time_t now = std::time(nullptr);
    if (!KeepCurrent(folder, steps, now, result.error)) {
        result.status = UndoStatus::kFailed;
        result.error += kNothingChanged;
        return result;
    }

    // Folders the files go back into: the ones the change removed, and any
    // that went since.
    std::vector<fs::path> made;
    std::vector<fs::path> wanted;
    for (const std::string& name : change.removedFolders)
        wanted.push_back(PathInRecord(folder, name));
    for (const Step& step : steps) {
        if (step.target.present) wanted.push_back(step.path.parent_path());
    }
    std::string failure;
    for (const fs::path& want : wanted) {
        if (fs::is_directory(want, ec)) continue;
        fs::create_directory(want, ec);
        if (ec) {
            failure = "Cannot make the folder " + Quoted(want) + ": " + ErrnoText(ec.value()) + ".";
            break;
        }
        made.push_back(want);
    }

    for (Step& step : steps) {
        if (!failure.empty()) break;
        if (step.current == step.target) continue;
        const bool ok = step.target.present ? PutBack(step.path, step.source, step.target, failure)
                                            : RemoveFile(step.path, failure);
        if (!ok) break;
        step.done = true;
    }
    if (!failure.empty()) {
        result.status = UndoStatus::kFailed;
        result.error = "Cannot undo the last change: " + failure;
        if (Reverse(steps, result.error)) {
            for (auto folderMade = made.rbegin(); folderMade != made.rend(); ++folderMade) {
                RemoveEmptyFolder(*folderMade);
            }
            for (Step& step : steps) {
                if (!step.kept.empty()) fs::remove(step.kept, ec);
            }
            result.error += kNothingChanged;
        }
        for (std::string& note : TakeLeftBehindNotes()) result.error += " " + note;
        return result;
    }

    // The folders the change made go again where they are empty.
    std::vector<fs::path> removed;
    for (const std::string& name : change.madeFolders) {
        const fs::path made_ = PathInRecord(folder, name);
        if (RemoveEmptyFolder(made_)) removed.push_back(made_);
    }

    // The undo is the folder's last change now, which an undo reverses in turn.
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
        // Put back or gone, it is no longer known as written by this program:
        // the next conversion keeps a copy of it.
        record.Forget(step.entry.name);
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
    record.SetChange(std::move(undo));
    if (!record.Save()) {
        result.warnings.push_back("The record " + Quoted(recordPath) +
                                  " could not be written, so this undo cannot be undone in turn.");
    } else {
        TidyUndoStore(folder, record.change());
    }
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
