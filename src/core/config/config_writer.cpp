// The CPMA section at the end of the destination config.
#include <cerrno>

#include "CKonwerter.h"
#include "files/files.h"
#include "tables/tables.h"

void CKonwerter::SetSectionValues() {
    for (const SectionRow& row : kSectionRows) {
        if (row.how == SectionSource::kFixed) {
            cpmaVars[row.cpma].value = kCpmaDefaults[row.cpma].value;
        }
    }
    Zamieniarka();
}

std::string CKonwerter::ConfigSection() const {
    std::string text = "\n\n//Vantorix Config Converter\n";
    for (const SectionRow& row : kSectionRows) {
        if (!row.written) continue;
        const CCommand& var = cpmaVars[row.cpma];
        text += "seta " + var.name + " \"" + var.value + "\"\n";
    }
    text += "wait 10\nreloadhud\nvid_restart";
    return text;
}

bool CKonwerter::FinishConfig(OutputFile& config) {
    SetSectionValues();
    config.WriteText(ConfigSection());
    if (config.Finish()) return true;
    Fail(config.error());
    return false;
}

void CKonwerter::ZapiszConfig() {
    if (targetPath.empty()) return;
    // The file as it stands, then the section; the file is replaced only once
    // the new text is complete.
    const std::filesystem::path target = PathFromUtf8(targetPath);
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
