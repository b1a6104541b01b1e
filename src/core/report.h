// The report shown after a conversion, as styled text segments for either front end.
#pragma once

#include <string>
#include <vector>

class CKonwerter;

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

// Builds the report for the conversion the converter last ran, from its result.
Report MakeReport(const CKonwerter& converter);

// The report's whole text, without styles.
std::string PlainText(const Report& report);
