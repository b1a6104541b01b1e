// The CPMA section at the end of the destination config.
#include <cerrno>
#include <iterator>
#include <memory>
#include <system_error>

#include "CKonwerter.h"
#include "files.h"

namespace {

struct FixedValue {
    int index;
    const char* value;
};

// Network and prediction settings every converted config gets, whatever the
// source assigned.
constexpr FixedValue kFixedValues[] = {
    {kCpmaChSelfOnTeamOverlay, "0"}, {kCpmaCgAltLightning, "0"}, {kCpmaRate, "25000"},
    {kCpmaSnaps, "30"},              {kCpmaClTimeNudge, "0"},    {kCpmaClPacketDup, "0"},
    {kCpmaCgNudge, "0"},             {kCpmaCgXerpClients, "1"},  {kCpmaCgOptimiseBw, "1"},
    {kCpmaCgLagHax, "-1"},           {kCpmaCgPredict, "1"},
};

}  // namespace

std::string CKonwerter::ConfigSection() {
    for (const FixedValue& fixed : kFixedValues) cpmaVars[fixed.index].value = fixed.value;
    std::string text = "\n\n//Vantorix Config Converter\n";
    Zamieniarka();
    for (const CCommand& var : cpmaVars) {
        if (var.name == "snaps") continue;
        text += "seta " + var.name + " \"" + var.value + "\"\n";
    }
    text += "wait 10\nreloadhud\nvid_restart";
    return text;
}

void CKonwerter::ZapiszConfig() {
    const std::string section = ConfigSection();
    std::unique_ptr<AtomicFile> config = std::move(pendingConfig_);
    if (config == nullptr) {
        // Outside a conversion: append to the file as it stands, still
        // replacing it only once the new text is complete.
        if (targetPath.empty()) return;
        const std::filesystem::path target = PathFromUtf8(targetPath);
        config = std::make_unique<AtomicFile>();
        if (!config->Open(target, "the destination config")) {
            errors.push_back(config->error());
            return;
        }
        if (std::FILE* old = OpenFile(target, "rb")) {
            char buffer[1 << 14];
            size_t got = 0;
            while ((got = std::fread(buffer, 1, sizeof buffer, old)) > 0) {
                config->Write(std::string_view(buffer, got));
            }
            const bool readFailed = std::ferror(old) != 0;
            std::fclose(old);
            if (readFailed) {
                errors.push_back("Cannot read the destination config \"" + targetPath + "\".");
                return;
            }
        }
    }
    // The HUD file of this conversion goes in place only with a complete
    // config; if the config fails, dropping `hud` removes its temporary file.
    const std::unique_ptr<AtomicFile> hud = std::move(pendingHud_);
    config->WriteText(section);
    if (!config->Finish()) {
        errors.push_back(config->error());
        return;
    }
    if (hud != nullptr && !hud->Commit()) {
        errors.push_back(hud->error());
        return;
    }
    if (!config->Commit()) errors.push_back(config->error());
}
