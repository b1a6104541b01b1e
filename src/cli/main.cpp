// vantorix-convert: one conversion from the command line, for scripts and batch use.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "report.h"
#include "version.h"

namespace {

constexpr const char* kUsage = "Usage: vantorix-convert SOURCE [DESTINATION]";

// Exit statuses.
enum : int { kExitDone = 0, kExitFailed = 1, kExitUsage = 2, kExitTooLarge = 3 };

void PrintHelp() {
    std::printf(
        "%s\n"
        "Converts an OSP client config into a CPMA config and a CPMA HUD file.\n"
        "\n"
        "  SOURCE        the OSP config to convert\n"
        "  DESTINATION   the CPMA config to write; by default SOURCE with\n"
        "                \"_cpma.cfg\" in place of its last four characters\n"
        "\n"
        "The HUD file goes into a \"hud\" directory beside DESTINATION.\n"
        "\n"
        "Exit status: 0 done, 1 the conversion failed, 2 bad usage,\n"
        "3 the config was written but is too large for the game to execute.\n"
        "\n"
        "  --help        show this help\n"
        "  --version     show the version\n",
        kUsage);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--help") {
            PrintHelp();
            return kExitDone;
        } else if (!optionsEnded && arg == "--version") {
            std::printf("vantorix-convert (%s) %s\n", kProgramName, kProgramVersion);
            return kExitDone;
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
        converter.targetPath = paths[1];
        converter.targetName = BaseNameOf(paths[1]);
    } else {
        converter.targetPath = DerivedTargetPath(paths[0]);
        converter.targetName = BaseNameOf(paths[0]);
    }
    converter.Parsuj();

    const Report report = MakeReport(converter);
    const std::string text = PlainText(report);
    switch (report.kind) {
        case ReportKind::Done:
            std::printf("%s\n", text.c_str());
            return kExitDone;
        case ReportKind::TooLarge:
            std::printf("%s\n", text.c_str());
            return kExitTooLarge;
        case ReportKind::NoSource:
        case ReportKind::Failed:
            break;
    }
    std::fprintf(stderr, "vantorix-convert: %s\n", text.c_str());
    return kExitFailed;
}
