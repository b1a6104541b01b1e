// The conversion driver: one conversion from the checks of the names to
// putting every written file in place, as its list of steps, on the disk or
// in memory alike.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CKonwerter.h"
#include "account.h"
#include "config/config_parts.h"
#include "config/config_writer.h"
#include "config/translation.h"
#include "conversion_output.h"
#include "files/files.h"
#include "files/kept_copies.h"
#include "hud/hud_writer.h"
#include "hud_picture/hud_check.h"
#include "naming.h"

namespace {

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

SettingOrigin OspOrigin(const CCommand* ospVars, const ConversionAccount& account, int osp) {
    return {ospVars[osp].name, ospVars[osp].value, account.ospLine[osp]};
}

// What the source assigned to a CPMA variable: a name of both tables was
// stored as the OSP setting.
SettingOrigin OwnOrigin(const CCommand* ospVars, const CCommand* cpmaVars,
                        const ConversionAccount& account, int cpma) {
    const std::string& name = cpmaVars[cpma].name;
    const VariableSlots slots = FindVariable(name);
    if (slots.osp >= 0) {
        SettingOrigin origin = OspOrigin(ospVars, account, slots.osp);
        origin.variable = name;
        return origin;
    }
    return {name, account.assignedCpma[cpma], account.cpmaLine[cpma]};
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

void CKonwerter::Parsuj(const ConversionOptions& options, ConversionAccount* account) {
    if (account != nullptr) account->Clear();
    {
        DiskOutput disk(PathsOfOutputs(), options.keepCopies);
        RunSteps(disk, options, account);
    }
    // Once the temporary files of the output are gone with it.
    TellLeftBehind(result);
    if (account != nullptr) CloseAccount(*account);
}

void CKonwerter::ConvertInMemory(std::string_view source, ConvertedFiles& files,
                                 const ConversionOptions& options, ConversionAccount* account) {
    files = ConvertedFiles();
    if (account != nullptr) account->Clear();
    MemoryOutput memory(source, files);
    RunSteps(memory, options, account);
    if (account != nullptr) CloseAccount(*account);
}

OutputPaths CKonwerter::PathsOfOutputs() const {
    return {sourcePath, targetPath, HudFilePath()};
}

void CKonwerter::RunSteps(ConversionOutput& output, const ConversionOptions& options,
                          ConversionAccount* account) {
    result = ConversionResult();
    result.options = options;
    Init();
    if (!CheckNames()) return;
    std::string_view sample;
    if (!output.OpenSource(sample)) return Fail(output.error());
    if (!CheckSource(sample)) return;
    if (!output.CheckBeforeWriting()) return Fail(output.error());

    OutputFile* config = output.StartConfig();
    if (config == nullptr) return Fail(output.error());
    if (!CopySource(output.source(), *config, account)) return;
    output.CloseSource();
    // The CPMA values as the source left them, before the section sets its own.
    if (account != nullptr) {
        for (int i = 0; i < kCpmaVarCount; ++i) account->assignedCpma[i] = cpmaVars[i].value;
    }
    ToHUD();
    if (!FinishConfig(*config)) return;
    result.configBytes = config->size();
    std::string whole;
    std::vector<ConfigPart> plan;
    if (!PlanConfigParts(*config, options.execLimit, whole, plan)) return;
    const std::string partError =
        GamePathError(targetPath, targetName, std::max<int>(1, static_cast<int>(plan.size())));
    if (!partError.empty()) return Fail(partError);
    if (!output.CheckParts(plan)) return Fail(output.error());

    // Every output is complete before any is put in place, so a failure
    // anywhere leaves the old files as they were.
    NameHudFile();
    if (!output.WriteFiles(plan, NamesOfParts(), hudText)) return Fail(output.error());
    result.configParts.clear();
    for (const ConfigPart& part : plan) result.configParts.push_back(part.path);
    if (plan.empty()) result.configParts.push_back(targetPath);
    if (!output.PutInPlace(result.kept, result.warnings)) return Fail(output.error());
    Succeed();
}

PartNames CKonwerter::NamesOfParts() const {
    const std::string path = targetPath;
    return {targetPath, FileNameOf(targetPath), [path](int next) {
                return "exec " + ConsoleArgument(ExecNameOf(ConfigPartPath(path, next)));
            }};
}

bool CKonwerter::PlanConfigParts(OutputFile& config, std::uintmax_t execLimit, std::string& whole,
                                 std::vector<ConfigPart>& plan) {
    const std::uintmax_t bytes = config.size();
    if (!NeedsParts(bytes, execLimit)) return true;
    auto tooLarge = [this](std::string advice) {
        result.status = ConversionStatus::kTooLarge;
        result.tooLargeAdvice = std::move(advice);
        return true;
    };
    std::string advice = TooLargeToSplit(bytes, execLimit);
    if (!advice.empty()) return tooLarge(std::move(advice));
    if (!config.ReadBack(whole)) {
        Fail(config.error());
        return false;
    }
    if (!PlanParts(whole, OnDiskSize(ConfigSection(cpmaVars)), execLimit, NamesOfParts(), plan,
                   advice)) {
        return tooLarge(std::move(advice));
    }
    return true;
}

void CKonwerter::Succeed() {
    result.hudFile = HudFilePath();
    result.hudOverlaps = CheckHud(hudElements);
    if (result.status != ConversionStatus::kTooLarge) result.status = ConversionStatus::kDone;
}

bool CKonwerter::CheckNames() {
    const std::string error = DestinationNameError(targetPath, targetName);
    if (!error.empty()) {
        Fail(error);
        result.refusedBeforeWriting = true;
        return false;
    }
    std::string remark = UnusualNameRemark(targetPath, targetName);
    if (!remark.empty()) result.warnings.push_back(std::move(remark));
    return true;
}

bool CKonwerter::CheckSource(std::string_view sample) {
    const SourceSample judged = JudgeSample(sample);
    if (judged.nulAt != 0) {
        FailNulByte(judged.nulAt);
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

bool CKonwerter::CommitFile(AtomicFile& file) {
    if (file.Commit()) return true;
    Fail(file.error());
    return false;
}

void CKonwerter::CloseAccount(ConversionAccount& account) const {
    if (!result.Converted()) return;
    for (const SectionRow& row : kSectionRows) {
        if (!row.written) continue;
        const int i = row.cpma;
        SectionValue value;
        value.name = cpmaVars[i].name;
        value.value = cpmaVars[i].value;
        const std::vector<int> inputs = TranslationInputs(i, ospVars);
        if (!inputs.empty()) {
            value.how = SectionSource::kTranslated;
            for (int osp : inputs) value.from.push_back(OspOrigin(ospVars, account, osp));
        } else {
            // ch_file names the HUD file of the conversion, whatever the source assigned.
            const bool fixed =
                row.how == SectionSource::kFixed || row.how == SectionSource::kHudName;
            value.how = fixed ? SectionSource::kFixed : SectionSource::kKept;
            value.own = OwnOrigin(ospVars, cpmaVars, account, i);
        }
        account.section.push_back(std::move(value));
    }
    for (int i = 0; i < kOspVarCount; ++i) {
        if (hudSettingsRead_[i]) account.hudInputs.push_back(OspOrigin(ospVars, account, i));
    }
}
