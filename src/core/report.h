// The report shown after a conversion, as styled text segments for either front end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files.h"

class CKonwerter;

// The game executes a config of at most this many bytes less one.
inline constexpr std::uintmax_t kConfigSizeLimit = 16384;

enum class ReportStyle { Red, Black, Navy };

struct ReportSegment {
    ReportStyle style;
    std::string text;
};

enum class ReportKind {
    NoSource,  // no source file was chosen
    Failed,    // the conversion reported errors
    TooLarge,  // both files written, but the config is too large for the game
    Done,      // both files written
};

struct Report {
    ReportKind kind;
    std::vector<ReportSegment> segments;
};

// Builds the report for the conversion the converter last ran; measures the
// destination config on disk.
Report MakeReport(const CKonwerter& converter);

// The report's whole text, without styles.
std::string PlainText(const Report& report);
