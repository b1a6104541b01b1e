// The report after a conversion: what to type in the console and where the files go.
#include "report.h"

#include "files/files.h"
#include "game/folder_names.h"
#include "naming.h"

namespace {

// "a.cfg", "a.cfg and b.cfg", "a.cfg, b.cfg and c.cfg": the names navy,
// the words between them black.
void AddListOfNames(std::vector<ReportSegment>& segments, const std::vector<std::string>& paths) {
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i > 0)
            segments.push_back({ReportStyle::kBlack, i + 1 == paths.size() ? " and " : ", "});
        segments.push_back({ReportStyle::kNavy, FileNameOf(paths[i])});
    }
}

// A folder inside another as the player's system writes it: "baseq3" and
// "hud" give "baseq3/hud" ("baseq3\\hud" on Windows).
std::string Folder(const std::string& outer, const std::string& inner) {
    return outer + std::string(kFolderSeparator) + inner;
}

// The lines about the game's folders after the report's own: where the files
// belong when the game does not read them, the player's files that hide
// ours, and after a put where the files are now. None when unchecked.
std::vector<ReportSegment> GameSegments(const ConversionResult& result, OverlapHint hint) {
    using S = ReportStyle;
    const GameCheck& game = result.game;
    std::vector<ReportSegment> lines;
    const bool window = hint == OverlapHint::kShowHud;
    if (!game.checked) {
        if (!game.putError.empty()) lines.push_back({S::kRed, "\n" + game.putError});
        return lines;
    }
    const std::string hudFolder = Folder(game.putFolder, kHudFolder);
    if (game.put) {
        // Where files of the player's come first, the game does not read ours.
        lines.push_back({S::kBlack, game.shadowing.empty()
                                        ? "\nThe files are now where CPMA reads them: "
                                        : "\nThe files were written: "});
        AddListOfNames(lines, result.configParts);
        lines.push_back({S::kBlack, " in " + game.putFolder + ", "});
        lines.push_back({S::kNavy, FileNameOf(result.hudFile)});
        lines.push_back({S::kBlack, " in " + hudFolder + "."});
    } else if (!game.inGame && !game.putFolder.empty()) {
        lines.push_back({S::kRed,
                         "\nThe game does not read these files here under CPMA: they "
                         "belong in " +
                             game.putFolder + " and the HUD file in " + hudFolder +
                             (window ? " (Put into game puts them there)."
                                     : " (--into-game puts them there).")});
    } else if (!game.inGame) {
        lines.push_back({S::kRed,
                         "\nThe game does not read these files here under CPMA, and "
                         "the folder it reads them from, " +
                             Folder(game.installation.folder, kBaseGameFolder) +
                             ", only an administrator can write."});
    }
    for (const KeptCopy& replaced : game.replaced) {
        lines.push_back({S::kBlack, "\nThe game now takes ours instead of " + replaced.file +
                                        ", which is kept as " + FileNameOf(replaced.copy) + "."});
    }
    for (const ShadowingFile& shadow : game.shadowing) {
        lines.push_back(
            {S::kRed, std::string(game.put ? "\nThe game will still take " : "\nThe game takes ") +
                          shadow.file + " instead of " + FileNameOf(shadow.ours) +
                          ": remove or rename it" +
                          (window ? " (Put into game replaces it, keeping a copy)."
                                  : " (--replace-shadowing replaces it, keeping a "
                                    "copy).")});
    }
    if (!game.replaceError.empty()) lines.push_back({S::kRed, "\n" + game.replaceError});
    if (!game.putError.empty()) lines.push_back({S::kRed, "\n" + game.putError});
    return lines;
}

}  // namespace

std::string KeptCopiesText(const std::vector<KeptCopy>& kept) {
    if (kept.empty()) return std::string();
    if (kept.size() == 1) {
        return "Your earlier " + FileNameOf(kept[0].file) + " is kept beside it as " +
               FileNameOf(kept[0].copy) + ".";
    }
    std::vector<std::string> pairs;
    pairs.reserve(kept.size());
    for (const KeptCopy& copy : kept) {
        pairs.push_back(FileNameOf(copy.file) + " as " + FileNameOf(copy.copy));
    }
    std::string list;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0) list += i + 1 == pairs.size() ? " and " : ", ";
        list += pairs[i];
    }
    return "Your earlier files are kept beside them: " + list + ".";
}

std::string BufferSizeText(std::uintmax_t bytes, const char* unitGap) {
    constexpr std::uintmax_t kKilobyte = 1024;
    constexpr std::uintmax_t kMegabyte = kKilobyte * kKilobyte;
    if (bytes != 0 && bytes % kMegabyte == 0) {
        return std::to_string(bytes / kMegabyte) + unitGap + "MB";
    }
    if (bytes != 0 && bytes % kKilobyte == 0) {
        return std::to_string(bytes / kKilobyte) + unitGap + "KB";
    }
    return std::to_string(bytes) + " bytes";
}

std::string OneFileSizeRemark(const ConversionResult& result) {
    const std::uintmax_t bytes = result.configBytes;
    if (result.options.execLimit != 0 || bytes < kExecBufferSize) return std::string();
    // Tenths of a kilobyte, rounded.
    const std::uintmax_t tenths = (bytes * 10 + 512) / 1024;
    const std::string size = std::to_string(bytes) + " bytes (" + std::to_string(tenths / 10) +
                             "." + std::to_string(tenths % 10) + " KB)";
    // The buffers' sizes written as the config's own, "128 KB" beside "17.9 KB".
    const std::string ioquake3 =
        "ioquake3's exec buffer of " + BufferSizeText(kIoquake3ExecBufferSize, " ");
    const std::string clients =
        "id's and CPMA's clients' of " + BufferSizeText(kExecBufferSize, " ");
    const std::string start = "The config is written as one file of " + size + ", as you chose: ";
    if (bytes < kIoquake3ExecBufferSize) {
        return start + ioquake3 + " holds it, but " + clients + " do not.";
    }
    return start + "no engine's buffer holds it, neither " + ioquake3 + " nor " + clients + ".";
}

namespace {

// After what the player must do: the size of a config written as one file on
// purpose, where the earlier versions of the replaced files are, then the one
// remark about the HUD itself, red as every remark that does not stop the
// conversion, and last the game's folders.
std::vector<ReportSegment> ClosingSegments(const ConversionResult& result, OverlapHint hint) {
    using S = ReportStyle;
    std::vector<ReportSegment> closing;
    const std::string sizeRemark = OneFileSizeRemark(result);
    if (!sizeRemark.empty()) closing.push_back({S::kRed, "\n" + sizeRemark});
    const std::string keptText = KeptCopiesText(result.kept);
    if (!keptText.empty()) closing.push_back({S::kBlack, "\n" + keptText});
    const std::string overlaps = OverlapSentence(result.hudOverlaps, hint);
    if (!overlaps.empty()) closing.push_back({S::kRed, "\n" + overlaps});
    const std::vector<ReportSegment> game = GameSegments(result, hint);
    closing.insert(closing.end(), game.begin(), game.end());
    return closing;
}

// A config written too large for the game's exec buffer: the warning, how to
// make it fit and the remarks about the source.
Report TooLargeReport(const ConversionResult& result) {
    using S = ReportStyle;
    Report report{{{S::kRed, "WARNING: CPMA Config size is greater than " +
                                 BufferSizeText(result.ExecBuffer()) +
                                 "!\n"
                                 "You will not be able to run it."}}};
    if (!result.tooLargeAdvice.empty()) {
        report.segments.push_back({S::kRed, "\n" + result.tooLargeAdvice});
    }
    for (const std::string& warning : result.warnings) {
        report.segments.push_back({S::kRed, "\n" + warning});
    }
    return report;
}

// Where the config's files and the HUD file must lie for the game to read
// them: the config in baseq3, the HUD file in baseq3/hud or cpma/hud.
void AddWhereFilesGo(std::vector<ReportSegment>& segments, const ConversionResult& result) {
    using S = ReportStyle;
    const std::vector<std::string>& parts = result.configParts;
    const std::string hud = FileNameOf(result.hudFile);
    const std::string baseq3Hud = Folder(kBaseGameFolder, kHudFolder);
    const std::string cpmaHud = Folder(kCpmaFolder, kHudFolder);
    segments.push_back({S::kBlack, "Make sure that:\n- "});
    AddListOfNames(segments, parts);
    segments.insert(segments.end(),
                    {
                        {S::kBlack, parts.size() > 1 ? " files are in the baseq3 directory\n- "
                                                     : " file is in the baseq3 directory\n- "},
                        {S::kNavy, hud},
                        {S::kBlack, " file is in the " + baseq3Hud +
                                        " directory and there is no other file with the same name"},
                        {S::kBlack, " in the " + cpmaHud + " directory or just copy the "},
                        {S::kNavy, hud},
                        {S::kBlack, " file to the " + cpmaHud + " directory"},
                    });
}

// A config the game can run: the remarks about the source, what to type in
// the console and where the files must lie.
Report DoneReport(const ConversionResult& result) {
    using S = ReportStyle;
    // Named after the files actually written, so a destination picked by hand
    // is reported by its own name; the config the player runs is the first.
    const std::string execName = ConsoleArgument(ExecNameOf(result.Config()));
    Report report{{{S::kNavy, "Done!\n"}}};
    // Remarks about the source come right after it, before what to do.
    for (const std::string& warning : result.warnings) {
        report.segments.push_back({S::kRed, warning + "\n"});
    }
    report.segments.insert(report.segments.end(), {
                                                      {S::kRed, "Now type "},
                                                      {S::kNavy, "\\exec "},
                                                      {S::kNavy, execName},
                                                      {S::kRed, " in the console.\n"},
                                                  });
    AddWhereFilesGo(report.segments, result);
    return report;
}

}  // namespace

Report MakeReport(const ConversionResult& result, OverlapHint hint) {
    if (!result.Converted()) return {{{ReportStyle::kRed, result.error}}};
    Report report =
        result.status == ConversionStatus::kTooLarge ? TooLargeReport(result) : DoneReport(result);
    const std::vector<ReportSegment> closing = ClosingSegments(result, hint);
    report.segments.insert(report.segments.end(), closing.begin(), closing.end());
    return report;
}

std::string GameExplainText(const ConversionResult& result) {
    const GameCheck& game = result.game;
    if (!game.checked) return std::string();
    static const char* const kKinds[] = {"an engine's home folder", "the CD install",
                                         "Steam's Quake 3 Arena", "a game folder"};
    std::string text = "\nThe game's folders:\n";
    text += "  installation: " + game.installation.folder + " (" +
            kKinds[static_cast<int>(game.installation.kind)] + ")\n";
    text += "  read under CPMA, in this order:\n";
    for (const std::string& folder : CpmaSearchPath(game.installation)) {
        text += "    " + folder + "\n";
    }
    text += std::string("  the files are ") + (game.inGame ? "" : "not ") +
            "in a folder the game reads under CPMA\n";
    if (game.put) {
        text += "  put into: " + game.putFolder + "\n";
    } else if (!game.putError.empty()) {
        text += "  the put into " + game.putFolder + " failed: " + game.putError + "\n";
    } else {
        text += "  a put goes into: " +
                (game.putFolder.empty() ? std::string("no folder this program can write")
                                        : game.putFolder) +
                "\n";
    }
    for (const ShadowingFile& shadow : game.shadowing) {
        text += "  the game takes " + shadow.file + " instead of " + shadow.ours + "\n";
    }
    for (const KeptCopy& replaced : game.replaced) {
        text += "  replaced " + replaced.file + ", kept as " + replaced.copy + "\n";
    }
    return text;
}

std::string FullExplanation(const ConversionResult& result, const ConversionAccount& account) {
    // Nothing converted, nothing checked: the account says so alone.
    if (!result.Converted()) return ExplainText(result, account);
    return ExplainText(result, account) + GameExplainText(result);
}

std::string PlainText(const Report& report) {
    std::string text;
    for (const ReportSegment& segment : report.segments) text += segment.text;
    return text;
}
