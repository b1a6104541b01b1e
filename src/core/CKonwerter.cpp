// The converter's state and its named steps: each opens what it needs and
// hands the work to the config (config/), the HUD (hud/) or the file layer
// (files/).
#include "CKonwerter.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "account.h"
#include "config/config_writer.h"
#include "config/line_grammar.h"
#include "config/source_copier.h"
#include "config/translation.h"
#include "conversion_output.h"
#include "files/files.h"
#include "hud/hud_layout.h"
#include "hud/hud_writer.h"
#include "naming.h"

namespace fs = std::filesystem;

CKonwerter Konwerter;

CKonwerter::CKonwerter() {
    Init();
}

CKonwerter::~CKonwerter() = default;

void CKonwerter::Init() {
    hudSettingsRead_.reset();
    for (const VarDefault& row : kOspDefaults) {
        ospVars[row.index].name = row.name;
        ospVars[row.index].value = row.value;
    }
    hudElements[kHudTemplate] = TemplateElement();
    for (int i = 1; i < kHudElementCount; ++i) {
        hudElements[i] = hudElements[kHudTemplate];
        hudElements[i].name = kHudNames[i];
    }
    for (const VarDefault& row : kCpmaDefaults) {
        cpmaVars[row.index].name = row.name;
        cpmaVars[row.index].value = row.value;
    }
}

ROZMIAR CKonwerter::GetRozmiar(std::string text) const {
    return ReadSize(text);
}

std::pair<std::string, std::string> CKonwerter::GetModel(std::string text) const {
    return SplitModel(text);
}

// Reading and storing.

std::string CKonwerter::LowCase(std::string text) const {
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

CCommand CKonwerter::Rozloz(std::string line) const {
    const ConfigLine read = ReadConfigLine(line);
    CCommand command;
    command.kind = read.kind;
    command.name = std::string(read.name);
    command.value = read.kind == kBindLine ? BindCommand(read.value) : std::string(read.value);
    return command;
}

void CKonwerter::Zapisywarka(CCommand command) {
    if (command.kind != kAssignment) return;
    StoreValue(FindVariable(command.name), command.value);
}

void CKonwerter::StoreValue(VariableSlots slots, std::string_view value) {
    // A name of both tables is stored as the OSP setting.
    if (slots.osp >= 0) {
        ospVars[slots.osp].value.assign(value);
    } else if (slots.cpma >= 0) {
        cpmaVars[slots.cpma].value.assign(value);
    }
}

bool CKonwerter::StoreLine(const ConfigLine& read, std::string_view line, std::uint64_t number,
                           ConversionAccount* account) {
    const VariableSlots slots = read.slots;
    StoreValue(slots, read.value);
    if (account != nullptr) {
        account->RecordAssignment(
            number, slots.osp, slots.cpma,
            slots.osp >= 0 ? ospVars[slots.osp].name : cpmaVars[slots.cpma].name, line);
    }
    return slots.cpma < 0;
}

bool CKonwerter::CopySource(SourceReader& source, OutputFile& target, ConversionAccount* account) {
    const StoreLineFunction store = [this, account](const ConfigLine& read, std::string_view line,
                                                    std::uint64_t number) {
        return StoreLine(read, line, number, account);
    };
    const CopyOutcome copied = CopySourceLines(source, target, store);
    if (copied.nulAt != 0) {
        FailNulByte(copied.nulAt);
        return false;
    }
    if (copied.readError != 0) {
        Fail(CannotReadSourceMessage(sourcePath, ErrnoText(copied.readError)));
        return false;
    }
    if (account != nullptr) account->lineCount = copied.lines;
    if (copied.writeFailed) {
        Fail(target.error());
        return false;
    }
    return true;
}

void CKonwerter::FailNulByte(std::uint64_t at) {
    FailNotAConfig("it holds a NUL byte at byte " + std::to_string(at) +
                   " (the game stops reading a config there)");
}

// The CPMA section.

void CKonwerter::Zamieniarka() {
    TranslateValues(ospVars, cpmaVars);
}

bool CKonwerter::FinishConfig(OutputFile& config) {
    SetSectionValues(ospVars, cpmaVars);
    config.WriteText(ConfigSection(cpmaVars));
    if (config.Finish()) return true;
    Fail(config.error());
    return false;
}

void CKonwerter::ZapiszConfig() {
    if (targetPath.empty()) return;
    // The file as it stands, then the section; the file is replaced only once
    // the new text is complete.
    const fs::path target = PathFromUtf8(targetPath);
    AtomicFile config;
    if (!config.Open(target, "the destination config")) {
        Fail(config.error());
        return;
    }
    if (UniqueFile old{OpenFile(target, "rb")}) {
        char buffer[1 << 14];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, old.get())) > 0) {
            config.Write(std::string_view(buffer, got));
        }
        if (std::ferror(old.get()) != 0) {
            Fail("Cannot read the destination config \"" + targetPath + "\".");
            return;
        }
    }
    if (FinishConfig(config)) CommitFile(config);
}

// The HUD.

void CKonwerter::ToHUD() {
    cpmaVars[kCpmaChFile].value = HudSetting(targetName);
    hudSettingsRead_ = LayOutHud(ospVars, hudElements);
}

void CKonwerter::DrawTeamOverlay(ROZMIAR size, int offset, int mode) {
    PlaceTeamOverlay(ospVars, hudElements, size, offset, mode);
}

void CKonwerter::DrawTeamChat(ROZMIAR size, int lineWidth, int offset, bool inverse) {
    PlaceTeamChat(ospVars, hudElements, size, lineWidth, offset, inverse);
}

std::string CKonwerter::HUD2String(CHUD record) const {
    return HudBlock(record, hudElements[kHudTemplate]);
}

std::string CKonwerter::HudFilePath() const {
    // A conversion asks for it at every step that touches the HUD file: made
    // once for the names it is made from.
    if (hudPath_.empty() || hudPathOf_.first != targetPath || hudPathOf_.second != targetName) {
        hudPathOf_ = {targetPath, targetName};
        hudPath_ = HudFilePathFor(targetPath, targetName);
    }
    return hudPath_;
}

void CKonwerter::NameHudFile() {
    hudFileName = HudFileName(targetName);
    hudText = HudFileText(hudElements);
}

void CKonwerter::ZapiszHUD() {
    if (targetPath.empty()) return;
    NameHudFile();
    AtomicFile hud;
    std::string error;
    if (!PrepareHudFile(hud, HudFilePath(), hudText, error)) return Fail(std::move(error));
    CommitFile(hud);
}
