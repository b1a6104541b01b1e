// The report shown after a conversion, as styled text segments for either front end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// Size in bytes of the file at a UTF-8 path; 0 when it cannot be read.
std::uintmax_t FileSize(const std::string& path);

// A text without its last `count` characters (UTF-8 sequences count as one);
// a shorter text becomes empty.
std::string DropLastCharacters(const std::string& text, size_t count);
// The file name of a UTF-8 path, without its directory.
std::string FileNameOf(const std::string& path);
// The destination proposed for a source: its path without the last four
// characters, followed by "_cpma.cfg".
std::string DerivedTargetPath(const std::string& sourcePath);
// The base name of a picked file: its name without the last four characters.
std::string BaseNameOf(const std::string& path);
