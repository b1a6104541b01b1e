// The report after a conversion and the file-name rules of the front ends.
#include "report.h"

#include <filesystem>
#include <system_error>

#include "CKonwerter.h"
#include "files.h"

std::uintmax_t FileSize(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(PathFromUtf8(path), ec);
    return ec ? 0 : size;
}

std::string DropLastCharacters(const std::string& text, size_t count) {
    size_t end = text.size();
    for (size_t dropped = 0; dropped < count && end > 0; ++dropped) {
        --end;
        // Step back over UTF-8 continuation bytes to the sequence's lead byte.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    }
    return text.substr(0, end);
}

std::string FileNameOf(const std::string& path) {
    return Utf8FromPath(PathFromUtf8(path).filename());
}

std::string DerivedTargetPath(const std::string& sourcePath) {
    return DropLastCharacters(sourcePath, 4) + "_cpma.cfg";
}

std::string BaseNameOf(const std::string& path) {
    return DropLastCharacters(FileNameOf(path), 4);
}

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
    const std::string execName = DropLastCharacters(configName, 4);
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
