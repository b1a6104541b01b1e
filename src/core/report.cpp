// The report after a conversion: what to type in the console and where the files go.
#include "report.h"

#include "CKonwerter.h"
#include "naming.h"

namespace {

// "a.cfg", "a.cfg and b.cfg", "a.cfg, b.cfg and c.cfg".
std::string ListOfNames(const std::vector<std::string>& paths) {
    std::string list;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) list += i + 1 == paths.size() ? " and " : ", ";
        list += FileNameOf(paths[i]);
    }
    return list;
}

}  // namespace

Report MakeReport(const CKonwerter& converter) {
    using S = ReportStyle;
    const ConversionResult& result = converter.result;
    if (converter.sourcePath.empty()) {
        return {ReportKind::NoSource, {{S::Red, "Choose the source file!"}}};
    }
    if (!result.Converted()) return {ReportKind::Failed, {{S::Red, result.error}}};

    // Remarks about the source come last, after what the player must do.
    std::vector<ReportSegment> remarks;
    for (const std::string& warning : result.warnings) remarks.push_back({S::Red, "\n" + warning});

    if (result.status == ConversionStatus::TooLarge) {
        Report report{ReportKind::TooLarge,
                      {{S::Red,
                        "WARNING: CPMA Config size is greater than 16KB!\n"
                        "You will not be able to run it."}}};
        if (!result.tooLargeAdvice.empty()) {
            report.segments.push_back({S::Red, "\n" + result.tooLargeAdvice});
        }
        report.segments.insert(report.segments.end(), remarks.begin(), remarks.end());
        return report;
    }
    // Named after the files actually written, so a destination picked by hand
    // is reported by its own name.
    const std::vector<std::string>& parts = result.configParts;
    const std::string configNames =
        parts.empty() ? FileNameOf(converter.targetPath) : ListOfNames(parts);
    const std::string execName = ConsoleArgument(ExecNameOf(converter.targetPath));
    const std::string& hud = converter.hudFileName;
    Report report{ReportKind::Done,
                  {
                      {S::Navy, "Done!\n"},
                      {S::Red, "Now type "},
                      {S::Navy, "\\exec "},
                      {S::Navy, execName},
                      {S::Red, " in the console.\n"},
                      {S::Black, "Make sure that:\n- "},
                      {S::Navy, configNames},
                      {S::Black, parts.size() > 1 ? " files are in the baseq3 directory\n- "
                                                  : " file is in the baseq3 directory\n- "},
                      {S::Navy, hud},
                      {S::Black,
                       " file is in the baseq3\\hud directory and there is no other file with the "
                       "same name"},
                      {S::Black, " in the cpma\\hud directory or just copy the "},
                      {S::Navy, hud},
                      {S::Black, " file to the cpma\\hud directory"},
                  }};
    report.segments.insert(report.segments.end(), remarks.begin(), remarks.end());
    return report;
}

std::string PlainText(const Report& report) {
    std::string text;
    for (const ReportSegment& segment : report.segments) text += segment.text;
    return text;
}
