// vantorix-convert: one conversion from the command line, for scripts and batch use.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "CKonwerter.h"
#include "account.h"
#include "account_json.h"
#include "files/files.h"
#include "game/system_places.h"
#include "hud_picture/hud_check.h"
#include "hud_picture/hud_drawing.h"
#include "hud_picture/hud_preview.h"
#include "naming.h"
#include "options.h"
#include "platform.h"
#include "put.h"
#include "report.h"
#include "result.h"
#include "undo.h"
#include "version.h"

namespace {

enum : int { kExitDone = 0, kExitFailed = 1, kExitUsage = 2, kExitTooLarge = 3 };

// The smallest and the largest exec buffer --exec-limit takes: no engine has
// a smaller one, and a part must still hold the CPMA section.
constexpr std::uintmax_t kMinExecLimit = 1024;
constexpr std::uintmax_t kMaxExecLimit = std::uintmax_t{1} << 30;

// The HUD pictures the command can draw.
enum class PreviewKind : int { kOneOnOne, kTeam, kBoxes };
// A picture asked for on the command line: which one, and its file.
struct PreviewRequest {
    PreviewKind kind;
    std::string path;
};

// What the command line asks of the game's folders.
struct GameRequest {
    bool into = false;     // put the files into the game
    std::string folder;    // the game's folder named, or empty for the likeliest found
    bool replace = false;  // replace the player's files that hide ours
};

// What the command line asks for.
struct Request {
    std::vector<std::string> paths;  // SOURCE, then DESTINATION if given
    std::vector<PreviewRequest> previews;
    ConversionOptions options;
    bool explain = false;
    bool asJson = false;
    GameRequest game;
    // The destination config (or folder) whose last change is undone; empty
    // for a conversion.
    std::string undo;
    // The options given besides --undo and --json, which an undo does not take.
    std::vector<std::string> conversionOptions;
};

// What an option's handler leaves to do: read on (kReadOn), or end the
// command at once with this exit status, any message printed.
using Next = std::optional<int>;
constexpr Next kReadOn = std::nullopt;

struct Option;
// Does what an option asks; `value` is its argument, empty for an option
// that takes none.
using Handler = Next (*)(const Option& option, const std::string& value, Request& request);

// An option's argument: its name in the usage and the help, and what a
// message asks for when it is missing. An option without one has no name.
struct Argument {
    const char* name;
    const char* what;
    // Given only as "--name=VALUE"; "--name" alone leaves it empty.
    bool optional = false;
};
constexpr Argument kNoArgument = {nullptr, nullptr};
constexpr Argument kBytes = {"BYTES", "a number of bytes"};
constexpr Argument kSvgFile = {"FILE.svg", "a file name"};
constexpr Argument kGameFolder = {"GAME_FOLDER", "a folder", true};
constexpr Argument kDestination = {"DESTINATION", "a destination config or its folder"};

// One option of the command: "--name", "--name VALUE" or "--name=VALUE".
struct Option {
    const char* name;
    Argument argument;
    // Its bracket in the short usage, counted from 1; the options of one
    // bracket are alternatives. 0: named only in the help.
    int usageBracket;
    Handler handler;
    // Its lines in the help, without their indent.
    std::string help;
};

// The command's options, in the order the help lists them.
const std::vector<Option>& Options();

// The most columns a line of the short usage takes.
constexpr size_t kUsageWidth = 90;
// The column where the help of each option starts.
constexpr size_t kHelpColumn = 16;

// The option as the usage and the help write it: its name and argument.
std::string Spelling(const Option& option) {
    std::string name = option.name;
    if (option.argument.name == nullptr) return name;
    return option.argument.optional ? name + "[=" + option.argument.name + "]"
                                    : name + " " + option.argument.name;
}

// The usage that follows a message about bad usage: the files, then the
// options in their brackets.
std::string ShortUsage() {
    std::vector<std::string> brackets;
    for (const Option& option : Options()) {
        if (option.usageBracket == 0) continue;
        const size_t at = static_cast<size_t>(option.usageBracket) - 1;
        if (brackets.size() <= at) brackets.resize(at + 1);
        brackets[at] += (brackets[at].empty() ? "" : " | ") + Spelling(option);
    }
    std::vector<std::string> words = {"SOURCE", "[DESTINATION]"};
    for (const std::string& bracket : brackets) {
        if (!bracket.empty()) words.push_back("[" + bracket + "]");
    }
    const std::string start = "Usage: vantorix-convert";
    const std::string undoLine = "\n       vantorix-convert --undo DESTINATION [--json]";
    std::string usage = start;
    size_t lineStart = 0;
    for (const std::string& word : words) {
        if (usage.size() - lineStart + 1 + word.size() > kUsageWidth) {
            usage += "\n";
            lineStart = usage.size();
            usage += std::string(start.size(), ' ');
        }
        usage += " " + word;
    }
    return usage + undoLine + "\nTry 'vantorix-convert --help' for more information.";
}

// Prints a message about bad usage and the short usage; the exit status for it.
Next BadUsage(const std::string& message) {
    std::fprintf(stderr, "vantorix-convert: %s\n%s\n", message.c_str(), ShortUsage().c_str());
    return kExitUsage;
}

// The start of the help: what the command does, its files and the outputs.
constexpr const char* kHelpStart =
    "Usage: vantorix-convert SOURCE [DESTINATION] [OPTIONS]\n"
    "       vantorix-convert --undo DESTINATION [--json]\n"
    "Converts an OSP client config into a CPMA config and a CPMA HUD file.\n"
    "\n"
    "  SOURCE        the OSP config to convert\n"
    "  DESTINATION   the CPMA config to write; by default SOURCE with\n"
    "                \"_cpma.cfg\" in place of its extension. \".cfg\" is\n"
    "                added to a DESTINATION without an extension\n"
    "\n"
    "The HUD file goes into a \"hud\" directory beside DESTINATION.\n";
// The help after the bound on names, up to the options: the parts and the
// exit status.
constexpr const char* kHelpParts =
    "\n"
    "A config too large for the game's exec buffer is written as a chain of\n"
    "parts, DESTINATION, NAME_2.cfg, NAME_3.cfg, ... (NAME being DESTINATION's\n"
    "name without its extension): each runs the next, and you type only the\n"
    "first.\n"
    "\n"
    "Exit status: 0 done, 1 the conversion failed (or nothing was undone), 2\n"
    "bad usage or a DESTINATION name too long for the game, 3 the config was\n"
    "written but is too large for the game to execute.\n"
    "\n";

// The help: what the command does, then each option with its lines indented
// to kHelpColumn, beside the option where it leaves room.
std::string HelpText() {
    const std::string indent(kHelpColumn, ' ');
    std::string text = kHelpStart;
    text += "The game reads at most " + std::to_string(kMaxGamePath) +
            " bytes of a file's path, \"hud/NAME_hud.cfg\"\n"
            "among them: a DESTINATION whose name before its extension is longer than\n" +
            std::to_string(LongestDestinationName("NAME.cfg", 1)) + " bytes is refused.\n";
    text += kHelpParts;
    for (const Option& option : Options()) {
        std::string head = "  " + Spelling(option);
        if (head.size() + 2 <= kHelpColumn) {
            head.resize(kHelpColumn, ' ');
        } else {
            head += "\n" + indent;
        }
        text += head;
        for (const char c : option.help) text += c == '\n' ? "\n" + indent : std::string(1, c);
        text += "\n";
    }
    return text;
}

// The handlers the table of options names.
Next ShowHelp(const Option&, const std::string&, Request&) {
    std::fputs(HelpText().c_str(), stdout);
    return kExitDone;
}

Next ShowVersion(const Option&, const std::string&, Request&) {
    std::printf("vantorix-convert (%s) %s\n", kProgramName, kProgramVersion);
    return kExitDone;
}

Next SetExplain(const Option&, const std::string&, Request& request) {
    request.explain = true;
    return kReadOn;
}

Next SetNoBackup(const Option&, const std::string&, Request& request) {
    request.options.keepCopies = false;
    return kReadOn;
}

Next SetIntoGame(const Option&, const std::string& value, Request& request) {
    request.game.into = true;
    request.game.folder = value;
    return kReadOn;
}

Next SetReplaceShadowing(const Option&, const std::string&, Request& request) {
    request.game.replace = true;
    return kReadOn;
}

Next SetUndo(const Option& option, const std::string& value, Request& request) {
    if (value.empty() || !request.undo.empty()) {
        return BadUsage(std::string(option.name) + " needs one destination config or folder");
    }
    request.undo = value;
    return kReadOn;
}

Next SetJson(const Option&, const std::string&, Request& request) {
    request.asJson = true;
    return kReadOn;
}

// Takes the exec buffer when it is a number of bytes the game could have.
Next SetExecLimit(const Option& option, const std::string& value, Request& request) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long limit = std::strtoull(value.c_str(), &end, 10);
    const bool number =
        !value.empty() && value[0] >= '0' && value[0] <= '9' && *end == '\0' && errno == 0;
    if (!number || (limit > 0 && limit < kMinExecLimit) || limit > kMaxExecLimit) {
        std::fprintf(stderr,
                     "vantorix-convert: %s takes 0 (one file) or a number of bytes "
                     "from %llu to %llu, not '%s'\n",
                     option.name, static_cast<unsigned long long>(kMinExecLimit),
                     static_cast<unsigned long long>(kMaxExecLimit), value.c_str());
        return kExitUsage;
    }
    request.options.execLimit = limit;
    return kReadOn;
}

// Asks for the picture `kind` in the file `value`; each picture once.
template <PreviewKind kind>
Next AddPreview(const Option& option, const std::string& value, Request& request) {
    const bool repeated =
        std::any_of(request.previews.begin(), request.previews.end(),
                    [](const PreviewRequest& previous) { return previous.kind == kind; });
    if (value.empty() || repeated) {
        return BadUsage(std::string(option.name) + " needs one file name");
    }
    request.previews.push_back({kind, value});
    return kReadOn;
}

const std::vector<Option>& Options() {
    // A row: the option, its argument, its bracket in the short usage, its
    // handler and its lines in the help.
    // clang-format off
    static const std::vector<Option> kOptions = {
        {"--exec-limit", kBytes, 2, &SetExecLimit,
         "the game's exec buffer: every part holds at most BYTES-1\n"
         "bytes (default " + std::to_string(kExecBufferSize) + ", as in id's engine and CPMA's\n"
         "client; ioquake3 has 131072); 0 writes one file\n"
         "whatever its size"},
        {"--explain", kNoArgument, 1, &SetExplain,
         "after the report, explain the conversion: the lines not\n"
         "copied and what the CPMA section sets instead, your own\n"
         "values it replaces, the translated values, the OSP\n"
         "settings the HUD was built from and the HUD's elements\n"
         "drawn over each other, with their boxes"},
        {"--json", kNoArgument, 1, &SetJson,
         "print the same account as one JSON object instead of the\n"
         "report (status, errors, config, hud, exec, kept, lines,\n"
         "cpma, hud_inputs, hud_overlaps, game); the exit status\n"
         "stays the same"},
        {"--preview", kSvgFile, 3, &AddPreview<PreviewKind::kOneOnOne>,
         "also draw the generated HUD as the player sees it in a\n"
         "one-on-one game, as an SVG picture of the game's\n"
         "640 x 480 screen with sample values; elements drawn over\n"
         "each other are outlined in red"},
        {"--preview-team", kSvgFile, 4, &AddPreview<PreviewKind::kTeam>,
         "the same picture in a team game (CTF): with the team\n"
         "overlay, team chat, team counts and flag status"},
        {"--preview-boxes", kSvgFile, 5, &AddPreview<PreviewKind::kBoxes>,
         "an outline picture for checking a layout: each placed\n"
         "element as a box with its name; pictures are written\n"
         "only when the conversion succeeded"},
        {"--no-backup", kNoArgument, 6, &SetNoBackup,
         "replace files without keeping a copy of their earlier\n"
         "versions (by default a file the conversion replaces or\n"
         "removes is kept beside it as NAME.DATE-TIME.bak, unless\n"
         "it is exactly what an earlier conversion wrote there)"},
        {"--into-game", kGameFolder, 7, &SetIntoGame,
         "write the files where the game reads them under CPMA:\n"
         "DESTINATION's name (or SOURCE_cpma.cfg) in the baseq3\n"
         "folder of GAME_FOLDER, the HUD file in baseq3/hud; by\n"
         "default into the likeliest installation found (the engine's\n"
         "home folder for its engine: ~/.config/Quake3 for a newer\n"
         "ioquake3, else ~/.q3a, %APPDATA%\\Quake3 on Windows;\n"
         "VirtualStore for the CD install under Program Files)"},
        {"--replace-shadowing", kNoArgument, 8, &SetReplaceShadowing,
         "replace your files of the same names in the cpma and\n"
         "cpma/hud folders, which the game reads before baseq3:\n"
         "each is kept as NAME.DATE-TIME.bak and removed"},
        {"--undo", kDestination, 0, &SetUndo,
         "undo the last change in DESTINATION's folder (or in\n"
         "DESTINATION, a folder): the conversion, put or undo that\n"
         "wrote DESTINATION. Every file it replaced comes back from\n"
         "the copy it kept, every file it added is removed, and a\n"
         "file edited since is kept as NAME.DATE-TIME.bak first;\n"
         "all or nothing. --undo again undoes the undo"},
        {"--help", kNoArgument, 0, &ShowHelp, "show this help"},
        {"--version", kNoArgument, 0, &ShowVersion, "show the version"},
    };
    // clang-format on
    return kOptions;
}

// The option `arg` names, alone or with "=VALUE"; null when it names none.
const Option* FindOption(const std::string& arg) {
    for (const Option& option : Options()) {
        const size_t length = std::strlen(option.name);
        if (arg.compare(0, length, option.name) != 0) continue;
        if (arg.size() == length || (option.argument.name != nullptr && arg[length] == '=')) {
            return &option;
        }
    }
    return nullptr;
}

// Reads the command's arguments into `request`: options anywhere before a
// "--", the files in their order. Ends the command (an exit status) at
// --help, --version or bad usage, with the message printed.
Next ReadArguments(const std::vector<std::string>& args, Request& request) {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" and the empty string are file names, as is everything after "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            request.paths.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const Option* option = FindOption(arg);
        if (option == nullptr) return BadUsage("unknown option '" + arg + "'");
        std::string value;
        if (option->argument.name != nullptr) {
            const size_t length = std::strlen(option->name);
            if (arg.size() > length) {
                value = arg.substr(length + 1);
                if (option->argument.optional && value.empty()) {
                    return BadUsage(std::string(option->name) + " needs " + option->argument.what +
                                    " after '='");
                }
            } else if (option->argument.optional) {
                value.clear();
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return BadUsage(std::string(option->name) + " needs " + option->argument.what);
            }
        }
        if (const Next next = option->handler(*option, value, request)) return next;
        const std::string name = option->name;
        if (name != "--undo" && name != "--json") request.conversionOptions.push_back(name);
    }
    const std::vector<std::string>& paths = request.paths;
    if (!request.undo.empty()) {
        if (!paths.empty()) return BadUsage("--undo takes no SOURCE: it names the DESTINATION");
        if (!request.conversionOptions.empty()) {
            return BadUsage("--undo takes no " + request.conversionOptions.front() +
                            ": only --json");
        }
        return kReadOn;
    }
    if (paths.empty()) return BadUsage("no SOURCE given");
    if (paths.size() > 2) {
        return BadUsage("too many files: give one SOURCE and at most one DESTINATION");
    }
    if (paths[0].empty() || (paths.size() == 2 && paths[1].empty())) {
        return BadUsage("an empty file name");
    }
    return kReadOn;
}

std::string PreviewText(PreviewKind kind, const CKonwerter& converter) {
    if (kind == PreviewKind::kBoxes)
        return HudPreviewSvg(converter.hudElements, converter.hudFileName);
    const HudSituation situation =
        kind == PreviewKind::kTeam ? HudSituation::kTeam : HudSituation::kOneOnOne;
    const std::string title =
        (converter.hudFileName.empty() ? std::string("HUD") : converter.hudFileName) + ", " +
        SituationName(situation) + " game";
    return HudPictureSvg(DrawHud(converter.hudElements, situation), converter.hudElements, title,
                         MarkedElements(converter.result.hudOverlaps, situation));
}

// Writes a HUD picture in one piece; false with the message printed when it cannot.
bool WritePreview(const PreviewRequest& request, const CKonwerter& converter) {
    AtomicFile file;
    if (file.Open(PathFromUtf8(request.path), "the HUD preview")) {
        file.Write(PreviewText(request.kind, converter));
        if (file.Commit()) return true;
    }
    std::fprintf(stderr, "vantorix-convert: %s\n", file.error().c_str());
    file.Abort();
    for (const std::string& note : TakeLeftBehindNotes()) {
        std::fprintf(stderr, "vantorix-convert: %s\n", note.c_str());
    }
    return false;
}

// The installation a put goes into: the one the player named, else the one
// the destination or the source lies in, else the likeliest found, each only
// when the program can write where the game reads. False with `error` when
// there is none.
bool ChooseInstallation(const std::string& folder, const std::vector<std::string>& files,
                        const std::vector<GameInstallation>& found, const FinderPlaces& places,
                        GameInstallation& into, std::string& error) {
    if (!folder.empty()) {
        if (!places.isFolder(folder)) {
            error = "the game's folder \"" + folder + "\" is not a folder";
            return false;
        }
        into = NamedInstallation(folder, found, places);
        return true;
    }
    for (const std::string& file : files) {
        const std::string in = ParentFolder(places.resolve(file), places.windows);
        GameInstallation installation;
        if (InstallationOf(in, found, places, installation) &&
            !PutFolder(installation, places).empty()) {
            into = installation;
            return true;
        }
    }
    for (const GameInstallation& installation : LikeliestFirst(found, places)) {
        if (!PutFolder(installation, places).empty()) {
            into = installation;
            return true;
        }
    }
    error = found.empty() ? "no Quake III installation found: name its folder with "
                            "--into-game=GAME_FOLDER"
                          : "no installation found that the game reads and this program can "
                            "write: name the folder with --into-game=GAME_FOLDER";
    return false;
}

// Undoes the last change beside a destination and reports it; the exit status.
int Undo(const Request& request) {
    const UndoResult result = UndoLastChange(request.undo);
    if (request.asJson) {
        WriteText(stdout, UndoJson(result) + "\n");
    } else if (result.Undone()) {
        WriteText(stdout, PlainText(MakeUndoReport(result, false)) + "\n");
    } else {
        WriteText(stderr, "vantorix-convert: " + PlainText(MakeUndoReport(result, false)) + "\n");
    }
    return result.Undone() ? kExitDone : kExitFailed;
}

// Plans the put that --into-game asks for: into the installation it names,
// else the likeliest; where the put can be done, the converter's names move
// into its baseq3.
Next PlanPutOfCommand(const GameRequest& game, const ConversionOptions& options,
                      CKonwerter& converter, const FinderPlaces& places, PutPlan& plan) {
    GameInstallation into;
    std::string error;
    if (!ChooseInstallation(game.folder, {converter.targetPath, converter.sourcePath},
                            FindInstallations(places), places, into, error)) {
        WriteText(stderr, "vantorix-convert: " + error + "\n");
        return kExitFailed;
    }
    plan = PlanPut(converter, options, into, places);
    if (plan.error.empty()) {
        converter.SetPaths(converter.sourcePath, plan.destination);
        converter.targetName = plan.targetName;
    }
    return kReadOn;
}

// No picture may replace the source, the outputs or another picture.
Next CheckPreviewPaths(const std::vector<PreviewRequest>& previews, const CKonwerter& converter) {
    for (size_t k = 0; k < previews.size(); ++k) {
        std::vector<std::string> others = {converter.sourcePath, converter.targetPath,
                                           converter.HudFilePath()};
        for (size_t j = 0; j < k; ++j) others.push_back(previews[j].path);
        for (const std::string& other : others) {
            if (SameFile(PathFromUtf8(previews[k].path), PathFromUtf8(other))) {
                std::fprintf(stderr,
                             "vantorix-convert: the HUD preview \"%s\" would replace \"%s\"; "
                             "choose another preview file\n",
                             previews[k].path.c_str(), other.c_str());
                return kExitUsage;
            }
        }
    }
    return kReadOn;
}

// Runs the conversion, or the put as planned, with the check of where the
// game reads the files and the replacement of the files that hide them.
void ConvertForCommand(const Request& request, CKonwerter& converter, const FinderPlaces& places,
                       const PutPlan& plan, ConversionAccount* account) {
    const GameRequest& game = request.game;
    if (game.into) {
        CarryOutPut(converter, plan, account, game.replace, places);
        return;
    }
    converter.Parsuj(request.options, account);
    // The finder looks at every place an installation may be only for a
    // config that may lie in one.
    if (MayLieInAnInstallation(converter.result, places)) {
        CheckGame(converter.result, FindInstallations(places), places);
    }
    if (game.replace && converter.result.game.checked) ReplaceShadowing(converter.result);
}

// Prints what the conversion did, as a report, an explanation or JSON, and
// writes the pictures asked for; gives the command's exit status.
int TellAndDraw(const Request& request, const CKonwerter& converter,
                const ConversionAccount& account) {
    const ConversionResult& result = converter.result;
    // The picture options, not the window's Show HUD, show the overlaps here.
    const Report report = MakeReport(result, OverlapHint::kPreview);
    const bool converted = result.Converted();
    if (request.asJson) {
        WriteText(stdout, AccountJson(result, account) + "\n");
    } else if (converted) {
        WriteText(stdout, PlainText(report) + "\n");
        if (request.explain) WriteText(stdout, FullExplanation(result, account));
    } else {
        WriteText(stderr, "vantorix-convert: " + PlainText(report) + "\n");
    }
    // A destination name the game would cut is the command's bad usage.
    if (!converted) return result.refusedBeforeWriting ? kExitUsage : kExitFailed;
    for (const PreviewRequest& preview : request.previews) {
        if (!WritePreview(preview, converter)) return kExitFailed;
    }
    return result.status == ConversionStatus::kTooLarge ? kExitTooLarge : kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    Request request;
    if (const Next end = ReadArguments(StartCommand(argc, argv), request)) return *end;
    if (!request.undo.empty()) return Undo(request);

    CKonwerter& converter = Konwerter;
    const std::vector<std::string>& paths = request.paths;
    converter.SetPaths(paths[0], paths.size() == 2 ? paths[1] : std::string());
    // The game's installations, for the check of where the files are, and
    // the one a put goes into.
    const FinderPlaces places = SystemFinderPlaces();
    // A put is planned before anything is written; the options decide what
    // the window would ask.
    PutPlan plan;
    if (request.game.into) {
        if (const Next end =
                PlanPutOfCommand(request.game, request.options, converter, places, plan)) {
            return *end;
        }
    }
    if (const Next end = CheckPreviewPaths(request.previews, converter)) return *end;
    ConversionAccount account;
    ConvertForCommand(request, converter, places, plan,
                      request.explain || request.asJson ? &account : nullptr);
    return TellAndDraw(request, converter, account);
}
