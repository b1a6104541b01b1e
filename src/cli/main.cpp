// vantorix-convert: one conversion from the command line, for scripts and batch use.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CKonwerter.h"
#include "account.h"
#include "account_json.h"
#include "files.h"
#include "hud_preview.h"
#include "platform.h"
#include "report.h"
#include "version.h"

namespace {

constexpr const char* kUsage = "Usage: vantorix-convert SOURCE [DESTINATION]";

enum : int { kExitDone = 0, kExitFailed = 1, kExitUsage = 2, kExitTooLarge = 3 };

void PrintHelp() {
    std::printf(
        "%s\n"
        "Converts an OSP client config into a CPMA config and a CPMA HUD file.\n"
        "\n"
        "  SOURCE        the OSP config to convert\n"
        "  DESTINATION   the CPMA config to write; by default SOURCE with\n"
        "                \"_cpma.cfg\" in place of its extension. \".cfg\" is\n"
        "                added to a DESTINATION without an extension\n"
        "\n"
        "The HUD file goes into a \"hud\" directory beside DESTINATION.\n"
        "\n"
        "Exit status: 0 done, 1 the conversion failed, 2 bad usage,\n"
        "3 the config was written but is too large for the game to execute.\n"
        "\n"
        "  --explain     after the report, explain the conversion: the lines not\n"
        "                copied and what the CPMA section sets instead, your own\n"
        "                values it replaces, the translated values and the OSP\n"
        "                settings the HUD was built from\n"
        "  --json        print the same account as one JSON object instead of the\n"
        "                report (status, errors, config, hud, exec, lines, cpma,\n"
        "                hud_inputs); the exit status stays the same\n"
        "  --preview FILE.svg\n"
        "                also draw the generated HUD as an SVG picture of the\n"
        "                game's 640 x 480 screen, each placed element as a box\n"
        "                with its name; written only when the conversion succeeded\n"
        "  --help        show this help\n"
        "  --version     show the version\n",
        kUsage);
}

// Writes the HUD preview in one piece; false with the message printed when it cannot.
bool WritePreview(const std::string& path, const CKonwerter& converter) {
    AtomicFile file;
    if (file.Open(PathFromUtf8(path), "the HUD preview")) {
        file.Write(HudPreviewSvg(converter));
        if (file.Commit()) return true;
    }
    std::fprintf(stderr, "vantorix-convert: %s\n", file.error().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = StartCommand(argc, argv);
    std::vector<std::string> paths;
    std::string previewPath;
    bool explain = false;
    bool asJson = false;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--help") {
            PrintHelp();
            return kExitDone;
        } else if (!optionsEnded && arg == "--version") {
            std::printf("vantorix-convert (%s) %s\n", kProgramName, kProgramVersion);
            return kExitDone;
        } else if (!optionsEnded && arg == "--explain") {
            explain = true;
        } else if (!optionsEnded && arg == "--json") {
            asJson = true;
        } else if (!optionsEnded && (arg == "--preview" || arg.rfind("--preview=", 0) == 0)) {
            std::string value;
            if (arg == "--preview") {
                if (i + 1 >= args.size()) {
                    std::fprintf(stderr, "vantorix-convert: --preview needs a file name\n%s\n",
                                 kUsage);
                    return kExitUsage;
                }
                value = args[++i];
            } else {
                value = arg.substr(std::strlen("--preview="));
            }
            if (value.empty() || !previewPath.empty()) {
                std::fprintf(stderr, "vantorix-convert: --preview needs one file name\n%s\n",
                             kUsage);
                return kExitUsage;
            }
            previewPath = value;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "vantorix-convert: unknown option '%s'\n%s\n", arg.c_str(),
                         kUsage);
            return kExitUsage;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty() || paths.size() > 2 || paths[0].empty() ||
        (paths.size() == 2 && paths[1].empty())) {
        std::fprintf(stderr, "%s\n", kUsage);
        return kExitUsage;
    }

    CKonwerter& converter = Konwerter;
    converter.sourcePath = paths[0];
    if (paths.size() == 2) {
        // The game can only execute a config by name when it has an extension.
        converter.targetPath = WithCfgExtension(paths[1]);
        converter.targetName = BaseNameOf(converter.targetPath);
    } else {
        converter.targetPath = DerivedTargetPath(paths[0]);
        converter.targetName = BaseNameOf(paths[0]);
    }
    if (!previewPath.empty()) {
        for (const std::string& other :
             {converter.sourcePath, converter.targetPath, converter.HudFilePath()}) {
            if (SameFile(PathFromUtf8(previewPath), PathFromUtf8(other))) {
                std::fprintf(stderr,
                             "vantorix-convert: the HUD preview \"%s\" would replace \"%s\"; "
                             "choose another preview file\n",
                             previewPath.c_str(), other.c_str());
                return kExitUsage;
            }
        }
    }
    ConversionAccount account;
    if (explain || asJson) converter.account = &account;
    converter.Parsuj();

    const Report report = MakeReport(converter);
    const bool converted = report.kind == ReportKind::Done || report.kind == ReportKind::TooLarge;
    if (asJson) {
        std::printf("%s\n", AccountJson(account).c_str());
    } else if (converted) {
        std::printf("%s\n", PlainText(report).c_str());
        if (explain) std::printf("%s", ExplainText(account).c_str());
    } else {
        std::fprintf(stderr, "vantorix-convert: %s\n", PlainText(report).c_str());
    }
    if (!converted) return kExitFailed;
    if (!previewPath.empty() && !WritePreview(previewPath, converter)) return kExitFailed;
    return report.kind == ReportKind::TooLarge ? kExitTooLarge : kExitDone;
}
