// Where a conversion reads its source and puts its files: the disk, or
// memory for the fuzzer and the tests. The driver (conversion.cpp) runs the
// same steps on either; the steps that exist only on a disk (the checks of
// the files there, kept copies, stale parts, putting files in place and the
// record of written files) are the disk output's.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/config_parts.h"
#include "files/files.h"
#include "files/kept_copies.h"

struct ConvertedFiles;

// How much of a source is read to judge whether it looks like a game config.
inline constexpr size_t kSourceSample = 1 << 16;

// The bytes a text takes on disk, where each "\n" is written as kLineEnd.
size_t OnDiskSize(std::string_view text);

// The error of a source that cannot be read, and why: "Cannot read the source
// file "PATH": WHY.", `why` without its full stop.
std::string CannotReadSourceMessage(const std::string& path, const std::string& why);

// The files one conversion reads and writes, UTF-8.
struct OutputPaths {
    std::string source;   // the source config
    std::string config;   // the destination config (its first part, when split)
    std::string hudFile;  // the HUD file, in the "hud" folder beside the config
};

// Makes the "hud" folder of `path` where it is missing and writes `text`
// ("\n" line ends) into a temporary file of it, complete but not yet in
// place; false with `error` naming the file or folder that failed.
bool PrepareHudFile(AtomicFile& hud, const std::string& path, std::string_view text,
                    std::string& error);

// One conversion's source and outputs. Each step says whether it succeeded;
// when not, error() says why, naming the file concerned.
class ConversionOutput {
public:
    virtual ~ConversionOutput() = default;
    // Opens the source, refusing one that cannot be read or that an output
    // would replace; `sample` then holds its first bytes (kSourceSample).
    virtual bool OpenSource(std::string_view& sample) = 0;
    // The opened source, read from its start.
    virtual SourceReader& source() = 0;
    // Every check that can refuse the conversion before anything is changed:
    // the files it would replace, and what stands in their way.
    virtual bool CheckBeforeWriting() = 0;
    // Where the destination config is written as one file while the source
    // is read; null when it cannot be started.
    virtual OutputFile* StartConfig() = 0;
    // The source has been read.
    virtual void CloseSource() = 0;
    // The checks of the further parts of `plan` (the config's parts; empty
    // for one file) and of the parts an earlier conversion left, once the
    // plan is known and before anything else is written.
    virtual bool CheckParts(const std::vector<ConfigPart>& plan) = 0;
    // Writes the HUD file, `hudText` with "\n" line ends, and the config's
    // parts, each complete but none in place yet.
    virtual bool WriteFiles(const std::vector<ConfigPart>& plan, const PartNames& names,
                            std::string_view hudText) = 0;
    // Puts every written file in place; copies kept of the files replaced go
    // into `kept`, and what the player should know of the files left as
    // they were into `warnings`.
    virtual bool PutInPlace(std::vector<KeptCopy>& kept, std::vector<std::string>& warnings) = 0;
    virtual const std::string& error() const = 0;
};

// The files on the disk: the source is read from its path, and the outputs
// replace their files only once all of them are complete. With `keepCopies`,
// a file the player had is kept as a copy before it is replaced or removed.
// A "hud" folder the conversion made goes again with the output when the
// files were not put in place, if nothing else is in it.
class DiskOutput final : public ConversionOutput {
public:
    DiskOutput(OutputPaths paths, bool keepCopies)
        : paths_(std::move(paths)), keepCopies_(keepCopies) {}
    ~DiskOutput() override;
    DiskOutput(const DiskOutput&) = delete;
    DiskOutput& operator=(const DiskOutput&) = delete;
    bool OpenSource(std::string_view& sample) override;
    SourceReader& source() override { return *reader_; }
    bool CheckBeforeWriting() override;
    OutputFile* StartConfig() override;
    void CloseSource() override { reader_.reset(); }
    bool CheckParts(const std::vector<ConfigPart>& plan) override;
    bool WriteFiles(const std::vector<ConfigPart>& plan, const PartNames& names,
                    std::string_view hudText) override;
    bool PutInPlace(std::vector<KeptCopy>& kept, std::vector<std::string>& warnings) override;
    const std::string& error() const override { return error_; }

private:
    bool Refuse(std::string message);
    // Puts a finished file in place, keeping its error.
    bool Commit(AtomicFile& file);
    // Puts every written file in place, the config the player runs last.
    bool CommitAll();
    // Removes the parts of an earlier conversion this one did not write
    // again, and forgets them in `record`; which of stale_ went.
    std::vector<bool> RemoveStaleParts(WrittenRecord& record, std::vector<std::string>& warnings);
    // What an undo needs of this conversion: each file before and after (as
    // KeepForChange found them before), and the hud folder if it made it.
    LastChange ChangeMade(const std::filesystem::path& folder,
                          const std::vector<OutgoingFile>& outgoing,
                          const std::vector<FileBefore>& before,
                          const std::vector<bool>& removed) const;
    // Refuses to touch a file of `files` that is read-only.
    bool RefuseReadOnly(const std::vector<OutgoingFile>& files);
    // The files put in place or removed, as KeepWhatIsReplaced takes them.
    std::vector<OutgoingFile> Outgoing();

    const OutputPaths paths_;
    const bool keepCopies_;
    PartNumbers present_;  // parts beside the destination (PartsInFolder)
    std::unique_ptr<FileReader> reader_;
    // Every output is completed in a temporary file first and put in place
    // once all are complete; the temporary files go with the output.
    AtomicFile config_;
    AtomicFile hud_;
    std::vector<std::unique_ptr<AtomicFile>> parts_;  // from part 1, for a split config
    std::vector<std::string> configPaths_;            // of the config or its parts
    std::vector<std::string> stale_;  // parts of an earlier conversion not written again
    bool hadHudFolder_ = true;        // the hud folder was there before the conversion
    bool putInPlace_ = false;         // PutInPlace succeeded
    std::string error_;
};

// Files in memory: the source is bytes, and the outputs are collected in
// `files` when the conversion succeeds.
class MemoryOutput final : public ConversionOutput {
public:
    MemoryOutput(std::string_view bytes, ConvertedFiles& files)
        : bytes_(bytes), reader_(bytes), files_(files) {}
    bool OpenSource(std::string_view& sample) override;
    SourceReader& source() override { return reader_; }
    bool CheckBeforeWriting() override { return true; }
    OutputFile* StartConfig() override;
    void CloseSource() override {}
    bool CheckParts(const std::vector<ConfigPart>&) override { return true; }
    bool WriteFiles(const std::vector<ConfigPart>& plan, const PartNames& names,
                    std::string_view hudText) override;
    bool PutInPlace(std::vector<KeptCopy>& kept, std::vector<std::string>& warnings) override;
    const std::string& error() const override { return error_; }

private:
    std::string_view bytes_;
    BytesReader reader_;
    StringOutput config_;
    std::vector<std::string> parts_;
    std::string hud_;
    ConvertedFiles& files_;
    std::string error_;  // always empty
};
