// The conversion driver: one conversion from the checks of the paths to
// putting every written file in place, as its list of steps.
#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "CKonwerter.h"
#include "account.h"
#include "files/files.h"
#include "hud/hud_check.h"
#include "naming.h"

namespace fs = std::filesystem;

namespace {

// The start of the first line of every part of a config after the first, which
// goes on with the part's number, " of " and the config's file name. It tells
// the next conversion that the file is one of ours, which it may remove.
constexpr std::string_view kPartHeaderStart = "//Vantorix Config Converter: part ";
// The console command that ends every part but the last, before the name of
// the next part.
constexpr std::string_view kExecCommand = "exec ";

std::string PartHeader(int number, const std::string& configFileName) {
    return std::string(kPartHeaderStart) + std::to_string(number) + " of " + configFileName;
}

// Whether a file's first line is the header of a part of `configFileName`.
bool IsOurPart(const fs::path& path, const std::string& configFileName) {
    const UniqueFile file(OpenFile(path, "rb"));
    if (file == nullptr) return false;
    char line[512] = {};
    if (std::fgets(line, sizeof line, file.get()) == nullptr) return false;
    std::string_view first(line);
    while (!first.empty() && (first.back() == '\n' || first.back() == '\r')) first.remove_suffix(1);
    if (first.substr(0, kPartHeaderStart.size()) != kPartHeaderStart) return false;
    const std::string ending = " of " + configFileName;
    return first.size() >= ending.size() && first.substr(first.size() - ending.size()) == ending;
}

// The line that runs part `next` of the config at `targetPath`, without its line end.
std::string ExecLine(const std::string& targetPath, int next) {
    return std::string(kExecCommand) +
           ConsoleArgument(ExecNameOf(ConfigPartPath(targetPath, next)));
}

// The number N of a file name that ends in "_N.cfg", letters in any case,
// for N from 2 to kMaxConfigParts; 0 for any other name. `name` may hold the
// file's directory too.
template <typename Char>
int PartNumberOf(const std::basic_string<Char>& name) {
    constexpr std::string_view kExtension = ".cfg";
    if (name.size() < kExtension.size() + 2) return 0;
    size_t at = name.size() - kExtension.size();
    for (size_t i = 0; i < kExtension.size(); ++i) {
        const Char c = name[at + i];
        const Char lower = c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
        if (lower != static_cast<Char>(kExtension[i])) return 0;
    }
    int number = 0;
    int scale = 1;
    while (at > 0 && name[at - 1] >= '0' && name[at - 1] <= '9' && scale <= 10) {
        --at;
        number += static_cast<int>(name[at] - '0') * scale;
        scale *= 10;
    }
    const bool leadingZero = scale > 1 && name[at] == '0';
    if (at == 0 || name[at - 1] != '_' || leadingZero) return 0;
    return number >= 2 && number <= kMaxConfigParts ? number : 0;
}

// How much of a source is read to judge whether it looks like a game config.
constexpr size_t kSourceSample = 1 << 16;

// What the first bytes of a source say about it.
struct SourceSample {
    bool empty = false;
    std::uint64_t nulAt = 0;  // where its first NUL byte is, from 1; 0 for none
    bool mostlyNotText = false;
};

SourceSample JudgeSample(std::string_view sample) {
    SourceSample judged;
    judged.empty = sample.empty();
    if (const void* nul = std::memchr(sample.data(), 0, sample.size())) {
        judged.nulAt =
            static_cast<std::uint64_t>(static_cast<const char*>(nul) - sample.data()) + 1;
        return judged;
    }
    // Counted in blocks whose counts fit in a byte and whose size is a
    // multiple of 16, so that the compiler counts 16 bytes or more at a time.
    constexpr size_t kBlock = 240;
    size_t control = 0;
    for (size_t block = 0; block < sample.size(); block += kBlock) {
        const size_t end = std::min(sample.size(), block + kBlock);
        unsigned char controls = 0;
        for (size_t i = block; i < end; ++i) {
            const auto byte = static_cast<unsigned char>(sample[i]);
            controls += static_cast<unsigned char>((byte < 0x20) & (byte != '\t') & (byte != '\n') &
                                                   (byte != '\r') & (byte != '\f'));
        }
        control += controls;
    }
    // Text has next to no control characters; a program or a picture has many.
    judged.mostlyNotText = control * 10 > sample.size();
    return judged;
}

// The bytes a text takes on disk, where each "\n" is written as kLineEnd.
size_t OnDiskSize(std::string_view text) {
    return text.size() +
           static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) * (kLineEnd.size() - 1);
}

// A text with each "\n" written as kLineEnd, as it is on disk.
std::string OnDiskText(std::string_view text) {
    StringOutput output;
    output.WriteText(text);
    return std::move(output.text());
}

// The numbers of the parts of a split config that may be beside the config
// at `targetPath`, from one look at its folder: those of the names there that
// end in "_N.cfg" in any letter case. All of them when the folder cannot be
// listed, so that each part is then looked for by its name.
std::bitset<kMaxConfigParts + 1> PartsInFolder(const std::string& targetPath) {
    std::bitset<kMaxConfigParts + 1> found;
    const fs::path folder = PathFromUtf8(targetPath).parent_path();
    std::error_code ec;
    fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, ec);
    for (; !ec && entry != fs::directory_iterator(); entry.increment(ec)) {
        // The whole path: only its end is looked at.
        found.set(static_cast<size_t>(PartNumberOf(entry->path().native())));
    }
    // A folder that cannot be listed: every part is looked for by its name.
    if (ec) found.set();
    found.reset(0);
    return found;
}

// Tells the player of the temporary files a conversion could not remove:
// after its message when it failed, else among its warnings.
void TellLeftBehind(ConversionResult& result) {
    for (std::string& note : TakeLeftBehindNotes()) {
        if (result.status == ConversionStatus::kFailed) {
            result.error += " " + note;
        } else {
            result.warnings.push_back(std::move(note));
        }
    }
}

}  // namespace

void CKonwerter::SetPaths(const std::string& source, const std::string& destination) {
    ConversionNames names = NamesFor(source, destination);
    sourcePath = std::move(names.sourcePath);
    targetPath = std::move(names.targetPath);
    targetName = std::move(names.targetName);
}

void CKonwerter::Fail(std::string message) {
    // The first failure is the one that stopped the conversion.
    if (result.status == ConversionStatus::kFailed && !result.error.empty()) return;
    result.status = ConversionStatus::kFailed;
    result.error = std::move(message);
}

void CKonwerter::Parsuj() {
    if (account != nullptr) account->Clear();
    const fs::path hudFolder = PathFromUtf8(HudFilePath()).parent_path();
    std::error_code ec;
    const bool hadHudFolder = fs::exists(fs::symlink_status(hudFolder, ec));
    Convert();
    // A HUD folder made by a conversion that failed goes again, if it is still empty.
    if (result.status == ConversionStatus::kFailed && !hadHudFolder) fs::remove(hudFolder, ec);
    // Once the files of Convert are gone with its locals.
    TellLeftBehind(result);
    if (account != nullptr) account->Close(*this);
}

void CKonwerter::Convert() {
    result = ConversionResult();
    result.execLimit = execLimit;
    Init();
    if (sourcePath.empty()) {
        // Worded as the window asks for a source: the report shows it as it is.
        Fail("Choose the source file!");
        return;
    }
    if (targetPath.empty()) {
        Fail("No destination file chosen.");
        return;
    }
    if (!CheckNames()) return;
    const PartNumbers present = PartsInFolder(targetPath);
    std::unique_ptr<FileReader> source;
    if (!OpenSource(present, source)) return;

    // Every output is completed in a temporary file first and put in place
    // once all are complete, the HUD file before the config the player runs,
    // so a failure anywhere leaves the old files as they were; the temporary
    // files go with the locals.
    AtomicFile config;
    if (!config.Open(PathFromUtf8(targetPath), "the destination config")) {
        Fail(config.error());
        return;
    }
    if (!CopySource(*source, config)) return;
    source.reset();
    LayOut();
    AtomicFile hud;
    if (!WriteHudFile(hud) || !FinishConfig(config)) return;
    result.configBytes = config.size();
    std::string whole;
    std::vector<ConfigPart> plan;
    if (!PlanParts(config, whole, plan)) return;
    const std::string partError =
        GamePathError(targetPath, targetName, std::max<int>(1, static_cast<int>(plan.size())));
    if (!partError.empty()) {
        Fail(partError);
        return;
    }
    std::vector<std::unique_ptr<AtomicFile>> parts;
    if (!WriteParts(plan, present, parts)) return;
    const std::vector<std::string> stale = StaleParts(present);
    WrittenRecord record;
    record.Load(PathFromUtf8(targetPath).parent_path());
    if (!KeepReplacedFiles(config, parts, hud, stale, record)) return;
    if (!parts.empty()) config.Abort();

    // The further parts, then the HUD file, then the config the player runs:
    // until that last rename the old config runs as before.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (!CommitFile(*parts[i])) return;
    }
    if (!CommitFile(hud)) return;
    if (!CommitFile(parts.empty() ? config : *parts.front())) return;
    NoteWrittenFiles(stale, record);
    Succeed();
}

void CKonwerter::ConvertInMemory(std::string_view source, ConvertedFiles& files) {
    files = ConvertedFiles();
    if (account != nullptr) account->Clear();
    ConvertBytes(source, files);
    if (account != nullptr) account->Close(*this);
}

void CKonwerter::ConvertBytes(std::string_view source, ConvertedFiles& files) {
    // The steps of Convert in the same order, on strings.
    result = ConversionResult();
    result.execLimit = execLimit;
    Init();
    if (!CheckNames() || !CheckSource(source.substr(0, kSourceSample))) return;
    BytesReader reader(source);
    StringOutput config;
    // Most of a source is copied, and the section is short: one allocation.
    config.text().reserve(source.size() + 4096);
    if (!CopySource(reader, config)) return;
    LayOut();
    hudFileName = HudFileName(targetName);
    hudText = HudFileText();
    const std::string hud = OnDiskText(hudText);
    if (!FinishConfig(config)) return;
    result.configBytes = config.size();
    std::string whole;
    std::vector<ConfigPart> plan;
    if (!PlanParts(config, whole, plan)) return;
    for (size_t i = 0; i < plan.size(); ++i) {
        StringOutput part;
        WritePart(part, plan[i], i + 1 == plan.size());
        files.configParts.push_back(std::move(part.text()));
        result.configParts.push_back(plan[i].path);
    }
    if (plan.empty()) files.configParts.push_back(std::move(config.text()));
    files.hud = hud;
    Succeed();
}

void CKonwerter::LayOut() {
    if (account != nullptr) {
        for (int i = 0; i < kCpmaVarCount; ++i) account->assignedCpma[i] = cpmaVars[i].value;
    }
    ToHUD();
}

void CKonwerter::Succeed() {
    result.hudFile = HudFilePath();
    result.hudOverlaps = CheckHud(*this);
    if (result.status != ConversionStatus::kTooLarge) result.status = ConversionStatus::kDone;
}

bool CKonwerter::CheckNames() {
    const std::string error = DestinationNameError(targetPath, targetName);
    if (!error.empty()) {
        Fail(error);
        return false;
    }
    std::string remark = UnusualNameRemark(targetPath, targetName);
    if (!remark.empty()) result.warnings.push_back(std::move(remark));
    return true;
}

bool CKonwerter::CheckSource(std::string_view sample) {
    const SourceSample judged = JudgeSample(sample);
    if (judged.nulAt != 0) {
        FailNotAConfig("it holds a NUL byte at byte " + std::to_string(judged.nulAt) +
                       " (the game stops reading a config there)");
        return false;
    }
    if (judged.mostlyNotText) {
        FailNotAConfig("most of its first bytes are not text, as in a program or a picture");
        return false;
    }
    if (judged.empty) {
        result.warnings.push_back(
            "The source file \"" + sourcePath +
            "\" is empty: the converted config holds only the CPMA settings.");
    }
    return true;
}

void CKonwerter::FailNotAConfig(const std::string& why) {
    Fail("The source file \"" + sourcePath + "\" is not a game config: " + why +
         ". Nothing was written.");
}

bool CKonwerter::OpenSource(const PartNumbers& present, std::unique_ptr<FileReader>& reader) {
    const fs::path path = PathFromUtf8(sourcePath);
    const std::string quoted = "\"" + sourcePath + "\"";
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        Fail("Cannot read the source file " + quoted + ": it is a directory.");
        return false;
    }
    // A pipe would block the open and a device such as /dev/zero never ends.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        Fail("Cannot read the source file " + quoted + ": it is not a regular file.");
        return false;
    }
    UniqueFile source(OpenFile(path, "rb"));
    // Unbuffered, before its first read: the reader reads straight into a buffer of its own.
    if (source != nullptr) std::setvbuf(source.get(), nullptr, _IONBF, 0);
    if (source == nullptr) {
        Fail("Cannot open the source file " + quoted + ": " + ErrnoText(errno) + ".");
        return false;
    }
    if (SameFile(path, PathFromUtf8(targetPath))) {
        Fail("The destination file \"" + targetPath +
             "\" is the source file itself. Choose another destination.");
        return false;
    }
    if (SameFile(path, PathFromUtf8(HudFilePath()))) {
        Fail("The HUD file \"" + HudFilePath() +
             "\" would replace the source file. Choose another destination.");
        return false;
    }
    // A part of a split config must not replace the source either; a part
    // that is not there cannot be the source, which is.
    for (int number = 2; number <= kMaxConfigParts; ++number) {
        if (!present[static_cast<size_t>(number)]) continue;
        const std::string part = ConfigPartPath(targetPath, number);
        if (SameFile(path, PathFromUtf8(part))) {
            Fail("The config part \"" + part +
                 "\" would replace the source file. Choose another destination.");
            return false;
        }
    }

    // The first bytes tell whether the source looks like a game config; the
    // reader then gets them first and reads the rest of the file.
    reader = std::make_unique<FileReader>(std::move(source));
    const std::string_view sample = reader->Peek(kSourceSample);
    if (reader->error() != 0) {
        Fail("Cannot read the source file " + quoted + ": " + ErrnoText(reader->error()) + ".");
        return false;
    }
    return CheckSource(sample);
}

bool CKonwerter::PlanParts(OutputFile& config, std::string& whole, std::vector<ConfigPart>& plan) {
    const std::uintmax_t bytes = config.size();
    if (execLimit == 0) {
        // One file whatever its size; the game's own limit still warns.
        if (bytes >= kExecBufferSize) result.status = ConversionStatus::kTooLarge;
        result.configParts = {targetPath};
        return true;
    }
    if (bytes < execLimit) {
        result.configParts = {targetPath};
        return true;
    }
    const std::uintmax_t room = execLimit - 1;  // bytes a part may hold
    auto tooLarge = [&](std::string advice) {
        result.status = ConversionStatus::kTooLarge;
        result.tooLargeAdvice = std::move(advice);
        result.configParts = {targetPath};
        plan.clear();
        return true;
    };
    if (bytes > room * kMaxConfigParts) {
        return tooLarge("It is " + std::to_string(bytes) + " bytes; even split into " +
                        std::to_string(kMaxConfigParts) + " parts of " + std::to_string(room) +
                        " bytes it does not fit. Remove about " +
                        std::to_string(bytes - room * kMaxConfigParts) +
                        " bytes of lines you do not need from the source.");
    }
    if (!config.ReadBack(whole)) {
        Fail(config.error());
        return false;
    }
    const std::string& text = whole;

    // The CPMA section and the closing commands run last and stay together:
    // no part may end inside them. They start with the line that the section's
    // first line end closes, which is the last copied line when that had no
    // line end of its own.
    const size_t sectionAt = text.size() - OnDiskSize(ConfigSection());
    size_t tailStart = text.rfind('\n', sectionAt == 0 ? 0 : sectionAt - 1);
    tailStart = tailStart == std::string::npos || sectionAt == 0 ? 0 : tailStart + 1;
    if (sectionAt > 0 && text[sectionAt - 1] == '\n') tailStart = sectionAt;

    const std::string fileName = FileNameOf(targetPath);
    auto headerSize = [&](int number) {
        return number == 1 ? 0 : PartHeader(number, fileName).size() + kLineEnd.size();
    };
    auto execSize = [&](int next) { return ExecLine(targetPath, next).size() + kLineEnd.size(); };
    size_t at = 0;
    while (true) {
        const int number = static_cast<int>(plan.size()) + 1;
        const std::string path = number == 1 ? targetPath : ConfigPartPath(targetPath, number);
        if (headerSize(number) + (text.size() - at) <= room) {
            plan.push_back({number, path, std::string_view(text).substr(at)});
            break;
        }
        if (number == kMaxConfigParts) {
            return tooLarge("It would need more than " + std::to_string(kMaxConfigParts) +
                            " parts of " + std::to_string(room) +
                            " bytes. Remove lines you do not need from the source.");
        }
        const size_t capacity = room - headerSize(number) - execSize(number + 1);
        size_t end = at;
        while (end < tailStart) {
            const size_t lineEnd = text.find('\n', end);
            const size_t next = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
            if (next > tailStart || next - at > capacity) break;
            end = next;
        }
        if (end == at) {
            if (at >= tailStart) {
                return tooLarge("The CPMA section at its end does not fit a part of " +
                                std::to_string(room) + " bytes; use a larger --exec-limit.");
            }
            const size_t lineEnd = text.find('\n', at);
            const size_t length = (lineEnd == std::string::npos ? text.size() : lineEnd) - at;
            const auto line =
                1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
            return tooLarge("Line " + std::to_string(line) + " of the converted config is " +
                            std::to_string(length) + " bytes long, more than a part can hold (" +
                            std::to_string(capacity) + "). Shorten or remove it in the source.");
        }
        plan.push_back({number, path, std::string_view(text).substr(at, end - at)});
        at = end;
    }
    return true;
}

void CKonwerter::WritePart(OutputFile& output, const ConfigPart& part, bool last) const {
    if (part.number > 1) {
        output.Write(PartHeader(part.number, FileNameOf(targetPath)));
        output.Write(kLineEnd);
    }
    output.Write(part.lines);
    if (!last) {
        output.Write(ExecLine(targetPath, part.number + 1));
        output.Write(kLineEnd);
    }
}

bool CKonwerter::WriteParts(const std::vector<ConfigPart>& plan, const PartNumbers& present,
                            std::vector<std::unique_ptr<AtomicFile>>& parts) {
    // A directory in a part's place would stop the renames half-way.
    for (size_t i = 1; i < plan.size(); ++i) {
        if (!present[static_cast<size_t>(plan[i].number)]) continue;
        std::error_code ec;
        if (fs::is_directory(PathFromUtf8(plan[i].path), ec)) {
            Fail("Cannot write a part of the destination config \"" + plan[i].path +
                 "\": a directory of that name is in the way.");
            return false;
        }
    }
    // Every part is written complete before any is put in place.
    for (size_t i = 0; i < plan.size(); ++i) {
        const ConfigPart& planned = plan[i];
        auto part = std::make_unique<AtomicFile>();
        if (!part->Open(PathFromUtf8(planned.path), planned.number == 1
                                                        ? "the destination config"
                                                        : "a part of the destination config")) {
            Fail(part->error());
            return false;
        }
        WritePart(*part, planned, i + 1 == plan.size());
        if (!part->Finish()) {
            Fail(part->error());
            return false;
        }
        result.configParts.push_back(planned.path);
        parts.push_back(std::move(part));
    }
    return true;
}

std::vector<std::string> CKonwerter::StaleParts(const PartNumbers& present) const {
    std::vector<std::string> stale;
    const std::string fileName = FileNameOf(targetPath);
    const fs::path source = PathFromUtf8(sourcePath);
    for (int number = static_cast<int>(result.configParts.size()) + 1; number <= kMaxConfigParts;
         ++number) {
        if (!present[static_cast<size_t>(number)]) continue;
        std::string part = ConfigPartPath(targetPath, number);
        const fs::path path = PathFromUtf8(part);
        if (IsOurPart(path, fileName) && !SameFile(path, source)) stale.push_back(std::move(part));
    }
    return stale;
}

namespace {

// The name of a file in the record of its destination's folder.
std::string RecordName(const std::string& path, bool inHudFolder) {
    return (inHudFolder ? "hud/" : "") + FileNameOf(path);
}

// The bytes of a finished output file, for comparing with the file it replaces.
std::function<bool(std::string&)> BytesOf(AtomicFile& file) {
    return [&file](std::string& bytes) { return file.ReadBack(bytes); };
}

}  // namespace

bool CKonwerter::KeepReplacedFiles(AtomicFile& config,
                                   std::vector<std::unique_ptr<AtomicFile>>& parts, AtomicFile& hud,
                                   const std::vector<std::string>& stale,
                                   const WrittenRecord& record) {
    std::vector<OutgoingFile> outgoing;
    for (size_t i = 0; i < std::max<size_t>(parts.size(), 1); ++i) {
        const std::string& path = result.configParts.empty() ? targetPath : result.configParts[i];
        AtomicFile& file = parts.empty() ? config : *parts[i];
        outgoing.push_back({PathFromUtf8(path), RecordName(path, false),
                            i == 0 ? "The destination config" : "The config part", BytesOf(file)});
    }
    outgoing.push_back({PathFromUtf8(HudFilePath()), RecordName(HudFilePath(), true),
                        "The HUD file", BytesOf(hud)});
    for (const std::string& part : stale) {
        outgoing.push_back({PathFromUtf8(part), RecordName(part, false),
                            "The old config part (no longer needed)", nullptr});
    }
    std::string error;
    if (!KeepWhatIsReplaced(outgoing, record, keepCopies, std::time(nullptr), result.kept, error)) {
        Fail(error);
        return false;
    }
    return true;
}

void CKonwerter::NoteWrittenFiles(const std::vector<std::string>& stale, WrittenRecord& record) {
    for (const std::string& part : stale) {
        std::error_code ec;
        fs::remove(PathFromUtf8(part), ec);
        if (ec) {
            result.warnings.push_back("The old config part \"" + part +
                                      "\" is no longer needed but could not be removed (" +
                                      ErrnoText(ec.value()) + "); you may delete it.");
        }
        record.Forget(RecordName(part, false));
    }
    const std::vector<std::string> written =
        result.configParts.empty() ? std::vector<std::string>{targetPath} : result.configParts;
    for (const std::string& path : written)
        record.Note(RecordName(path, false), PathFromUtf8(path));
    record.Note(RecordName(HudFilePath(), true), PathFromUtf8(HudFilePath()));
    // A record that cannot be written costs a copy too many next time, no more.
    record.Save();
}

bool CKonwerter::CommitFile(AtomicFile& file) {
    if (file.Commit()) return true;
    Fail(file.error());
    return false;
}
