// The disk and memory outputs of a conversion: the source, the checks of
// the files a conversion replaces, and putting the written files in place.
#include "conversion_output.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "naming.h"
#include "result.h"

namespace fs = std::filesystem;

namespace {

// A text with each "\n" written as kLineEnd, as it is on disk.
std::string OnDiskText(std::string_view text) {
    StringOutput output;
    output.WriteText(text);
    return std::move(output.text());
}

// The name of a file in the record of its destination's folder.
std::string RecordName(const std::string& path, bool inHudFolder) {
    return (inHudFolder ? "hud/" : "") + Utf8FromPath(PathFromUtf8(path).filename());
}

// The bytes of a finished output file, for comparing with the file it replaces.
std::function<bool(std::string&)> BytesOf(AtomicFile& file) {
    return [&file](std::string& bytes) { return file.ReadBack(bytes); };
}

}  // namespace

size_t OnDiskSize(std::string_view text) {
    return text.size() +
           static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) * (kLineEnd.size() - 1);
}

std::string CannotReadSourceMessage(const std::string& path, const std::string& why) {
    return "Cannot read the source file \"" + path + "\": " + why + ".";
}

bool PrepareHudFile(AtomicFile& hud, const std::string& path, std::string_view text,
                    std::string& error) {
    const fs::path file = PathFromUtf8(path);
    const fs::path directory = file.parent_path();
    std::error_code made;
    fs::create_directory(directory, made);
    error = NoFolderMessage(kHudDirectory, directory, made ? made.value() : EIO);
    if (!error.empty()) return false;
    if (hud.Open(file, "the HUD file")) {
        hud.WriteText(text);
        if (hud.Finish()) return true;
    }
    error = hud.error();
    return false;
}

DiskOutput::~DiskOutput() {
    if (putInPlace_ || hadHudFolder_) return;
    // The temporary HUD file first: the folder goes only if nothing is in it.
    hud_.Abort();
    std::error_code ignored;
    fs::remove(PathFromUtf8(paths_.hudFile).parent_path(), ignored);
}

bool DiskOutput::Refuse(std::string message) {
    error_ = std::move(message);
    return false;
}

bool DiskOutput::OpenSource(std::string_view& sample) {
    // Worded as the window asks for a source: the report shows it as it is.
    if (paths_.source.empty()) return Refuse("Choose the source file!");
    if (paths_.config.empty()) return Refuse("No destination file chosen.");
    present_ = PartsInFolder(paths_.config);

    const fs::path path = PathFromUtf8(paths_.source);
    const std::string quoted = "\"" + paths_.source + "\"";
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        return Refuse(CannotReadSourceMessage(paths_.source, "it is a directory"));
    }
    // A pipe would block the open and a device such as /dev/zero never ends.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return Refuse(CannotReadSourceMessage(paths_.source, "it is not a regular file"));
    }
    UniqueFile source(OpenFile(path, "rb"));
    // Unbuffered, before its first read: the reader reads straight into a buffer of its own.
    if (source != nullptr) std::setvbuf(source.get(), nullptr, _IONBF, 0);
    if (source == nullptr) {
        return Refuse("Cannot open the source file " + quoted + ": " + ErrnoText(errno) + ".");
    }
    if (SameFile(path, PathFromUtf8(paths_.config))) {
        return Refuse("The destination file \"" + paths_.config +
                      "\" is the source file itself. Choose another destination.");
    }
    if (SameFile(path, PathFromUtf8(paths_.hudFile))) {
        return Refuse("The HUD file \"" + paths_.hudFile +
                      "\" would replace the source file. Choose another destination.");
    }
    // A part of a split config must not replace the source either; a part
    // that is not there cannot be the source, which is.
    for (int number = 2; number <= kMaxConfigParts; ++number) {
        if (!present_[static_cast<size_t>(number)]) continue;
        const std::string part = ConfigPartPath(paths_.config, number);
        if (SameFile(path, PathFromUtf8(part))) {
            return Refuse("The config part \"" + part +
                          "\" would replace the source file. Choose another destination.");
        }
    }

    // The first bytes tell whether the source looks like a game config; the
    // reader then gets them first and reads the rest of the file.
    reader_ = std::make_unique<FileReader>(std::move(source));
    sample = reader_->Peek(kSourceSample);
    if (reader_->error() != 0) {
        return Refuse(CannotReadSourceMessage(paths_.source, ErrnoText(reader_->error())));
    }
    return true;
}

bool DiskOutput::RefuseReadOnly(const std::vector<OutgoingFile>& files) {
    // Asked for no copies, KeepWhatIsReplaced only refuses a read-only file.
    std::vector<KeptCopy> none;
    return KeepWhatIsReplaced(files, WrittenRecord(), false, 0, none, error_);
}

bool DiskOutput::CheckBeforeWriting() {
    const fs::path hudFile = PathFromUtf8(paths_.hudFile);
    if (!RefuseReadOnly({{PathFromUtf8(paths_.config), "", "The destination config", nullptr},
                         {hudFile, "", "The HUD file", nullptr}})) {
        return false;
    }
    const fs::path folder = hudFile.parent_path();
    std::error_code ec;
    hadHudFolder_ = fs::exists(fs::symlink_status(folder, ec));
    std::string why = NoFolderMessage(kHudDirectory, folder, 0);
    if (!why.empty()) return Refuse(std::move(why));
    return true;
}

OutputFile* DiskOutput::StartConfig() {
    if (config_.Open(PathFromUtf8(paths_.config), "the destination config")) return &config_;
    error_ = config_.error();
    return nullptr;
}

std::vector<OutgoingFile> DiskOutput::Outgoing() {
    std::vector<OutgoingFile> outgoing;
    for (size_t i = 0; i < configPaths_.size(); ++i) {
        AtomicFile* file = parts_.empty() ? &config_ : parts_[i].get();
        outgoing.push_back({PathFromUtf8(configPaths_[i]), RecordName(configPaths_[i], false),
                            i == 0 ? "The destination config" : "The config part", BytesOf(*file)});
    }
    outgoing.push_back({PathFromUtf8(paths_.hudFile), RecordName(paths_.hudFile, true),
                        "The HUD file", BytesOf(hud_)});
    for (const std::string& part : stale_) {
        outgoing.push_back({PathFromUtf8(part), RecordName(part, false),
                            "The old config part (no longer needed)", nullptr});
    }
    return outgoing;
}

bool DiskOutput::CheckParts(const std::vector<ConfigPart>& plan) {
    configPaths_.clear();
    for (const ConfigPart& part : plan) configPaths_.push_back(part.path);
    if (configPaths_.empty()) configPaths_.push_back(paths_.config);
    // A directory in a part's place would stop the renames half-way.
    for (size_t i = 1; i < plan.size(); ++i) {
        if (!present_[static_cast<size_t>(plan[i].number)]) continue;
        std::error_code ec;
        if (fs::is_directory(PathFromUtf8(plan[i].path), ec)) {
            return Refuse("Cannot write a part of the destination config \"" + plan[i].path +
                          "\": a directory of that name is in the way.");
        }
    }
    // The parts of an earlier conversion that this one does not write again:
    // only files this program wrote as parts.
    PartNumbers later = present_;
    for (size_t number = 0; number <= configPaths_.size(); ++number) later.reset(number);
    const PartNumbers ours = OurParts(paths_.config, later);
    stale_.clear();
    for (int number = 2; number <= kMaxConfigParts; ++number) {
        if (ours[static_cast<size_t>(number)]) {
            stale_.push_back(ConfigPartPath(paths_.config, number));
        }
    }
    // The destination config and the HUD file were checked before writing.
    std::vector<OutgoingFile> parts = Outgoing();
    parts.erase(parts.begin());
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(configPaths_.size()) - 1);
    return RefuseReadOnly(parts);
}

bool DiskOutput::WriteFiles(const std::vector<ConfigPart>& plan, const PartNames& names,
                            std::string_view hudText) {
    if (!PrepareHudFile(hud_, paths_.hudFile, hudText, error_)) return false;
    // Every part is written complete before any is put in place.
    for (size_t i = 0; i < plan.size(); ++i) {
        const ConfigPart& planned = plan[i];
        auto part = std::make_unique<AtomicFile>();
        if (!part->Open(PathFromUtf8(planned.path), planned.number == 1
                                                        ? "the destination config"
                                                        : "a part of the destination config")) {
            error_ = part->error();
            return false;
        }
        WritePart(*part, planned, i + 1 == plan.size(), names);
        if (!part->Finish()) {
            error_ = part->error();
            return false;
        }
        parts_.push_back(std::move(part));
    }
    return true;
}

bool DiskOutput::Commit(AtomicFile& file) {
    if (file.Commit()) return true;
    error_ = file.error();
    return false;
}

bool DiskOutput::PutInPlace(std::vector<KeptCopy>& kept, std::vector<std::string>& warnings) {
    // Before anything is put in place: a copy of each file the player had
    // that is replaced or removed, as the record of written files tells.
    const fs::path folder = PathFromUtf8(paths_.config).parent_path();
    WrittenRecord record;
    record.Load(folder);
    const std::vector<OutgoingFile> outgoing = Outgoing();
    std::vector<FileBefore> before;
    if (!KeepForChange(outgoing, record, keepCopies_, std::time(nullptr), kept, before, error_)) {
        return false;
    }
    if (!CommitAll()) return false;
    putInPlace_ = true;

    const std::vector<bool> removed = RemoveStaleParts(record, warnings);
    for (const std::string& path : configPaths_) {
        record.Note(RecordName(path, false), PathFromUtf8(path));
    }
    record.Note(RecordName(paths_.hudFile, true), PathFromUtf8(paths_.hudFile));
    LastChange change = ChangeMade(folder, outgoing, before, removed);
    // A conversion that changed nothing leaves the last change that did, so
    // that converting again does not lose its undo.
    if (!change.Empty()) record.SetChange(std::move(change));
    // A record that cannot be written costs a copy too many next time, and
    // the undo of this conversion.
    record.Save();
    TidyUndoStore(folder, record.change());
    return true;
}

bool DiskOutput::CommitAll() {
    if (!parts_.empty()) config_.Abort();
    // The further parts, then the HUD file, then the config the player runs:
    // until that last rename the old config runs as before.
    for (size_t i = 1; i < parts_.size(); ++i) {
        if (!Commit(*parts_[i])) return false;
    }
    return Commit(hud_) && Commit(parts_.empty() ? config_ : *parts_.front());
}

std::vector<bool> DiskOutput::RemoveStaleParts(WrittenRecord& record,
                                               std::vector<std::string>& warnings) {
    std::vector<bool> removed(stale_.size(), false);
    for (size_t i = 0; i < stale_.size(); ++i) {
        const std::string& part = stale_[i];
        std::error_code ec;
        fs::remove(PathFromUtf8(part), ec);
        if (ec) {
            warnings.push_back("The old config part \"" + part +
                               "\" is no longer needed but could not be removed (" +
                               ErrnoText(ec.value()) + "); you may delete it.");
        }
        removed[i] = !ec;
        record.Forget(RecordName(part, false));
    }
    return removed;
}

LastChange DiskOutput::ChangeMade(const fs::path& folder, const std::vector<OutgoingFile>& outgoing,
                                  const std::vector<FileBefore>& before,
                                  const std::vector<bool>& removed) const {
    LastChange change;
    change.config = RecordName(paths_.config, false);
    if (!hadHudFolder_) {
        change.madeFolders.push_back(
            NameInRecord(folder, PathFromUtf8(paths_.hudFile).parent_path()));
    }
    auto note = [&](size_t i, const Fingerprint& after) {
        if (before[i].unchanged || before[i].before == after) return;
        change.files.push_back(
            {outgoing[i].name, before[i].before,
             before[i].copy.empty() ? std::string() : NameInRecord(folder, before[i].copy), after});
    };
    // In the order put in place: the further parts, the HUD file, the config,
    // then the stale parts removed.
    const size_t configs = configPaths_.size();
    for (size_t i = 1; i < configs; ++i) note(i, parts_[i]->fingerprint());
    note(configs, hud_.fingerprint());
    note(0, parts_.empty() ? config_.fingerprint() : parts_.front()->fingerprint());
    for (size_t i = 0; i < stale_.size(); ++i) {
        if (removed[i]) note(configs + 1 + i, Fingerprint());
    }
    return change;
}

bool MemoryOutput::OpenSource(std::string_view& sample) {
    sample = bytes_.substr(0, kSourceSample);
    return true;
}

OutputFile* MemoryOutput::StartConfig() {
    // Most of a source is copied, and the section is short: one allocation.
    config_.text().reserve(bytes_.size() + 4096);
    return &config_;
}

bool MemoryOutput::WriteFiles(const std::vector<ConfigPart>& plan, const PartNames& names,
                              std::string_view hudText) {
    hud_ = OnDiskText(hudText);
    for (size_t i = 0; i < plan.size(); ++i) {
        StringOutput part;
        WritePart(part, plan[i], i + 1 == plan.size(), names);
        parts_.push_back(std::move(part.text()));
    }
    return true;
}

bool MemoryOutput::PutInPlace(std::vector<KeptCopy>&, std::vector<std::string>&) {
    if (parts_.empty()) parts_.push_back(std::move(config_.text()));
    files_.configParts = std::move(parts_);
    files_.hud = std::move(hud_);
    return true;
}
