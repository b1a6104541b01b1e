// Copies of the files a conversion replaces or removes, the record of the
// files it wrote, and the undo store of their earlier versions.
#include "files/kept_copies.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "files/files.h"

namespace fs = std::filesystem;

namespace {

// The first line of the record, for a player who opens it.
constexpr std::string_view kRecordHeader =
    "# Vantorix: the files it wrote here last. Any other version of them is kept as a copy "
    "before it is replaced.";

// The size and time of change of a file, or false when it cannot be looked at.
bool Stamp(const fs::path& file, std::uintmax_t& size, std::int64_t& changed) {
    std::error_code ec;
    size = fs::file_size(file, ec);
    if (ec) return false;
    const fs::file_time_type time = fs::last_write_time(file, ec);
    if (ec) return false;
    changed = static_cast<std::int64_t>(time.time_since_epoch().count());
    return true;
}

}  // namespace

void WrittenRecord::Load(const fs::path& folder) {
    folder_ = folder;
    entries_.clear();
    found_ = false;
    changeState_ = ChangeState::kNone;
    change_ = LastChange();
    std::string text;
    std::string error;
    if (!ReadWholeFile(folder / fs::path(kWrittenRecordName), text, error)) return;
    found_ = true;
    std::vector<std::string_view> changeLines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        if (IsChangeLine(line)) {
            changeLines.push_back(line);
            continue;
        }
        // "SIZE CHANGED NAME": two numbers, each followed by one blank.
        Entry entry;
        const char* const lineEnd = line.data() + line.size();
        const auto [sizeEnd, sizeError] = std::from_chars(line.data(), lineEnd, entry.size);
        if (sizeError != std::errc() || sizeEnd == lineEnd || *sizeEnd != ' ') continue;
        const auto [changedEnd, changedError] =
            std::from_chars(sizeEnd + 1, lineEnd, entry.changed);
        if (changedError != std::errc() || changedEnd == lineEnd || *changedEnd != ' ' ||
            changedEnd + 1 == lineEnd) {
            continue;
        }
        entry.name.assign(changedEnd + 1, lineEnd);
        Forget(entry.name);
        entries_.push_back(std::move(entry));
    }
    changeState_ = ReadChangeLines(changeLines, change_);
}

void WrittenRecord::SetChange(LastChange change) {
    change_ = std::move(change);
    changeState_ = ChangeState::kSound;
}

bool WrittenRecord::Save() const {
    // Written over in place, neither renamed nor synced: a record cut short by
    // a crash or lost in a power cut only costs a copy too many, since an
    // entry that lost its end no longer matches its file.
    std::string text(kRecordHeader);
    text += '\n';
    for (const Entry& entry : entries_) {
        char numbers[48];
        const auto [sizeEnd, sizeError] =
            std::to_chars(numbers, numbers + sizeof numbers, entry.size);
        *sizeEnd = ' ';
        const auto [changedEnd, changedError] =
            std::to_chars(sizeEnd + 1, numbers + sizeof numbers - 1, entry.changed);
        *changedEnd = ' ';
        text.append(numbers, static_cast<size_t>(changedEnd + 1 - numbers));
        text += entry.name;
        text += '\n';
    }
    // After the files: a program from before changes were kept reads past it.
    if (changeState_ == ChangeState::kSound) text += ChangeLines(change_);
    UniqueFile file(OpenFile(folder_ / fs::path(kWrittenRecordName), "wb"));
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    return std::fclose(file.release()) == 0 && written;
}

const WrittenRecord::Entry* WrittenRecord::Find(const std::string& name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

bool WrittenRecord::Untouched(const std::string& name, const fs::path& file) const {
    const Entry* entry = Find(name);
    std::uintmax_t size = 0;
    std::int64_t changed = 0;
    return entry != nullptr && Stamp(file, size, changed) && size == entry->size &&
           changed == entry->changed;
}

void WrittenRecord::Note(const std::string& name, const fs::path& file) {
    Forget(name);
    Entry entry;
    if (name.find('\n') != std::string::npos || !Stamp(file, entry.size, entry.changed)) return;
    entry.name = name;
    entries_.push_back(std::move(entry));
}

void WrittenRecord::Forget(const std::string& name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->name == name) {
            entries_.erase(it);
            return;
        }
    }
}

bool IsReadOnly(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) return false;
    return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

bool ReadWholeFile(const fs::path& file, std::string& bytes, std::string& error) {
    bytes.clear();
    const UniqueFile in(OpenFile(file, "rb"));
    if (in == nullptr) {
        error = ErrnoText(errno);
        return false;
    }
    char buffer[1 << 15];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) bytes.append(buffer, got);
    if (std::ferror(in.get()) != 0) {
        error = ErrnoText(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

std::string CopyName(const std::string& fileName, std::time_t when, int number) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = fileName + "." + stamp;
    if (number > 1) name += "-" + std::to_string(number);
    return name + ".bak";
}

bool KeepCopy(const fs::path& file, std::string_view bytes, std::time_t when, KeptCopy& kept,
              std::string& error) {
    const fs::path folder = file.parent_path();
    const std::string fileName = Utf8FromPath(file.filename());
    // More copies of one file in one second than this would be a loop gone wrong.
    constexpr int kCopiesPerSecond = 100;
    AtomicFile copy;
    fs::path target = folder / PathFromUtf8(CopyName(fileName, when));
    if (!copy.Open(target, "a copy of \"" + Utf8FromPath(file) + "\" at")) {
        error = copy.error();
        return false;
    }
    copy.Write(bytes);
    for (int number = 2;; ++number) {
        if (copy.CommitNew()) break;
        if (!copy.exists() || number > kCopiesPerSecond) {
            error = copy.error();
            copy.Abort();
            return false;
        }
        target = folder / PathFromUtf8(CopyName(fileName, when, number));
        copy.Retarget(target);
    }
    kept.file = Utf8FromPath(file);
    kept.copy = Utf8FromPath(target);
    return true;
}

namespace {

// The player protected these files: nothing is touched, copies included.
// False with `error` naming the first one that is read-only.
bool NoneReadOnly(const std::vector<OutgoingFile>& files, std::string& error) {
    for (const OutgoingFile& file : files) {
        if (IsReadOnly(file.path)) {
            error = file.label + " \"" + Utf8FromPath(file.path) +
                    "\" is read-only: make it writable or choose another destination.";
            return false;
        }
    }
    return true;
}

// What the record's last change wrote into the file `name`, where the file
// still has that size; not present when the change did not write it.
Fingerprint WrittenByLastChange(const WrittenRecord& record, const std::string& name,
                                std::uintmax_t size) {
    Fingerprint written;
    for (const ChangedFile& changed : record.change().files) {
        if (changed.name == name && changed.after.present && changed.after.size == size) {
            written = changed.after;
        }
    }
    return written;
}

// Keeps the program's own file in the undo store under a second name rather
// than as a copy. The bytes it holds are known from the last change when that
// wrote it, else read. False with `error` when it cannot be kept.
bool KeepOwnFile(const OutgoingFile& file, const WrittenRecord& record, std::time_t when,
                 FileBefore& known, std::string& error) {
    known.before = WrittenByLastChange(record, file.name, known.before.size);
    std::string why;
    if (!known.before.present && !FingerprintFile(file.path, known.before, why)) {
        error = "Cannot read " + file.label + " \"" + Utf8FromPath(file.path) +
                "\" before replacing it: " + why + ". Nothing was replaced.";
        return false;
    }
    if (!KeepForUndo(record.folder(), file.path, when, known.copy, why)) {
        error = why + " Nothing was replaced.";
        return false;
    }
    return true;
}

// What keeping a copy of one file came to.
enum class CopyKept { kKept, kSameBytes, kFailed };

// Keeps a copy of a file that is not the program's own beside it, unless it
// holds the very bytes that replace it; `before`, where given, says so.
// kFailed with `error` when it cannot be kept.
CopyKept KeepCopyOf(const OutgoingFile& file, std::time_t when, KeptCopy& copy, FileBefore* before,
                    std::string& error) {
    std::string old;
    std::string why;
    if (!ReadWholeFile(file.path, old, why)) {
        error = "Cannot keep a copy of " + file.label + " \"" + Utf8FromPath(file.path) +
                "\" before replacing it: " + why + ". Nothing was replaced.";
        return CopyKept::kFailed;
    }
    if (before != nullptr) before->before = FingerprintOf(old);
    if (file.replacement) {
        std::string replacement;
        if (file.replacement(replacement) && replacement == old) {
            if (before != nullptr) before->unchanged = true;
            return CopyKept::kSameBytes;
        }
    }
    if (!KeepCopy(file.path, old, when, copy, why)) {
        error = why + " Nothing was replaced.";
        return CopyKept::kFailed;
    }
    if (before != nullptr) before->copy = PathFromUtf8(copy.copy);
    return CopyKept::kKept;
}

// Removes again the copies kept from `keptBefore` on and those kept in the
// undo store, after `message` stopped the keeping; false with `error` the
// message and any copy that could not be removed.
bool RemoveKeptAgain(std::vector<KeptCopy>& kept, size_t keptBefore,
                     const std::vector<fs::path>& keptForUndo, std::string message,
                     std::string& error) {
    for (size_t i = keptBefore; i < kept.size(); ++i) {
        std::error_code ec;
        fs::remove(PathFromUtf8(kept[i].copy), ec);
        if (ec) {
            message += " The copy \"" + kept[i].copy + "\" made before could not be removed (" +
                       ErrnoText(ec.value()) + ").";
        }
    }
    for (const fs::path& copy : keptForUndo) {
        std::error_code ec;
        fs::remove(copy, ec);
    }
    kept.resize(keptBefore);
    error = std::move(message);
    return false;
}

// KeepWhatIsReplaced, and with `before` KeepForChange.
bool KeepReplaced(const std::vector<OutgoingFile>& files, const WrittenRecord& record,
                  bool keepCopies, std::time_t when, std::vector<KeptCopy>& kept,
                  std::vector<FileBefore>* before, std::string& error) {
    if (!NoneReadOnly(files, error)) return false;
    if (before != nullptr) before->assign(files.size(), FileBefore());
    const size_t keptBefore = kept.size();
    std::vector<fs::path> keptForUndo;
    for (size_t i = 0; i < files.size(); ++i) {
        const OutgoingFile& file = files[i];
        FileBefore* fileBefore = before != nullptr ? &(*before)[i] : nullptr;
        std::error_code ec;
        const bool there = fs::is_regular_file(file.path, ec);
        if (fileBefore != nullptr && there) {
            // Without copies only its size is known: it cannot come back.
            fileBefore->before = {true, fs::file_size(file.path, ec), 0};
        }
        if (!keepCopies || !there) continue;
        std::string failure;
        if (record.Untouched(file.name, file.path)) {
            if (fileBefore == nullptr) continue;
            if (!KeepOwnFile(file, record, when, *fileBefore, failure)) {
                return RemoveKeptAgain(kept, keptBefore, keptForUndo, failure, error);
            }
            keptForUndo.push_back(fileBefore->copy);
            continue;
        }
        KeptCopy copy;
        const CopyKept result = KeepCopyOf(file, when, copy, fileBefore, failure);
        if (result == CopyKept::kFailed) {
            return RemoveKeptAgain(kept, keptBefore, keptForUndo, failure, error);
        }
        if (result == CopyKept::kKept) kept.push_back(std::move(copy));
    }
    return true;
}

}  // namespace

bool KeepWhatIsReplaced(const std::vector<OutgoingFile>& files, const WrittenRecord& record,
                        bool keepCopies, std::time_t when, std::vector<KeptCopy>& kept,
                        std::string& error) {
    return KeepReplaced(files, record, keepCopies, when, kept, nullptr, error);
}

bool KeepForChange(const std::vector<OutgoingFile>& files, const WrittenRecord& record,
                   bool keepCopies, std::time_t when, std::vector<KeptCopy>& kept,
                   std::vector<FileBefore>& before, std::string& error) {
    return KeepReplaced(files, record, keepCopies, when, kept, &before, error);
}

bool KeepForUndo(const fs::path& folder, const fs::path& file, std::time_t when, fs::path& copy,
                 std::string& error) {
    const fs::path store = folder / fs::path(kUndoStoreName);
    std::error_code ec;
    fs::create_directory(store, ec);
    const std::string why = NoFolderReason(store, ec ? ec.value() : 0);
    if (!why.empty()) {
        error = "Cannot keep \"" + Utf8FromPath(file) + "\" for an undo in \"" +
                Utf8FromPath(store) + "\": " + why + ".";
        return false;
    }
    const std::string fileName = Utf8FromPath(file.filename());
    // More copies of one file in one second than this would be a loop gone wrong.
    constexpr int kCopiesPerSecond = 100;
    for (int number = 1; number <= kCopiesPerSecond; ++number) {
        copy = store / PathFromUtf8(CopyName(fileName, when, number));
        std::error_code linked;
        fs::create_hard_link(file, copy, linked);
        if (!linked) return true;
        if (linked == std::errc::file_exists) continue;
        // A file system without hard links: the bytes are copied.
        std::string bytes;
        std::string why;
        if (!ReadWholeFile(file, bytes, why)) {
            error = "Cannot keep \"" + Utf8FromPath(file) + "\" for an undo: ";
            error += why;
            error += ".";
            return false;
        }
        KeptCopy kept;
        const fs::path beside = store / PathFromUtf8(fileName);
        if (!KeepCopy(beside, bytes, when, kept, error)) return false;
        copy = PathFromUtf8(kept.copy);
        return true;
    }
    error = "Cannot keep \"" + Utf8FromPath(file) + "\" for an undo: too many copies in \"" +
            Utf8FromPath(store) + "\".";
    return false;
}

void TidyUndoStore(const fs::path& folder, const LastChange& change) {
    const fs::path store = folder / fs::path(kUndoStoreName);
    std::error_code ec;
    if (!fs::is_directory(store, ec)) return;
    std::vector<fs::path> unused;
    for (fs::directory_iterator entry(store, ec), end; !ec && entry != end; entry.increment(ec)) {
        bool needed = false;
        for (const ChangedFile& file : change.files) {
            if (!file.copy.empty() && PathInRecord(folder, file.copy).lexically_normal() ==
                                          entry->path().lexically_normal()) {
                needed = true;
                break;
            }
        }
        if (!needed) unused.push_back(entry->path());
    }
    for (const fs::path& path : unused) fs::remove(path, ec);
    fs::remove(store, ec);  // only where it is empty
}
