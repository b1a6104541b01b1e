// The report after a conversion: what to type in the console and where the files go.
#include "report.h"

#include "CKonwerter.h"
#include "files.h"

Report MakeReport(const CKonwerter& converter) {
    using S = ReportStyle;
    if (converter.sourcePath.empty()) {
        return {ReportKind::NoSource, {{S::Red, "Choose the source file!"}}};
    }
    if (!converter.errors.empty()) {
        Report report{ReportKind::Failed, {}};
        for (size_t i = 0; i < converter.errors.size(); ++i) {
            report.segments.push_back({S::Red, (i > 0 ? "\n" : "") + converter.errors[i]});
        }
        return report;
    }
    if (FileSize(converter.targetPath) >= kConfigSizeLimit) {
        return {ReportKind::TooLarge,
                {{S::Red,
                  "WARNING: CPMA Config size is greater than 16KB!\n"
                  "You will not be able to run it."}}};
    }
    // Named after the file actually written, so a destination picked by hand
    // is reported by its own name.
    const std::string configName = FileNameOf(converter.targetPath);
    const std::string execName = ExecNameOf(converter.targetPath);
    const std::string& hud = converter.hudFileName;
    return {ReportKind::Done,
            {
                {S::Navy, "Done!\n"},
                {S::Red, "Now type "},
                {S::Navy, "\\exec "},
                {S::Navy, execName},
                {S::Red, " in the console.\n"},
                {S::Black, "Make sure that:\n- "},
                {S::Navy, configName},
                {S::Black, " file is in the baseq3 directory\n- "},
                {S::Navy, hud},
                {S::Black,
                 " file is in the baseq3\\hud directory and there is no other file with the "
                 "same name"},
                {S::Black, " in the cpma\\hud directory or just copy the "},
                {S::Navy, hud},
                {S::Black, " file to the cpma\\hud directory"},
            }};
}

std::string PlainText(const Report& report) {
    std::string text;
    for (const ReportSegment& segment : report.segments) text += segment.text;
    return text;
}
