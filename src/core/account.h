// The account of one conversion: what became of every source line and where
// each value of the CPMA section came from.
// Defined in account.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"
#include "tables/tables.h"

// What the conversion did with a source line.
enum class LineFate {
    kCopied,     // written into the destination config unchanged
    kTakenOver,  // dropped: it assigns a CPMA variable, which the CPMA section sets
};

// A source line that assigns a variable of either table.
struct AccountLine {
    std::uint64_t line = 0;  // from 1
    LineFate fate = LineFate::kCopied;
    std::string variable;  // lower-case name
    std::string text;      // taken-over lines only: the line, cut at kAccountTextLimit bytes
};

// A variable's value and the source line that last set it; line 0 when the
// value is the variable's default.
struct SettingOrigin {
    std::string variable;
    std::string value;
    std::uint64_t line = 0;
};

// One "seta" line of the CPMA section.
struct SectionValue {
    std::string name;
    std::string value;  // as written
    // How the value came about in this conversion: as its row of the section
    // says, except that a translated value whose rule did not apply was kept
    // and the HUD file's name counts as fixed. Never kHudName.
    SectionSource how = SectionSource::kKept;
    // Translated: the OSP settings the rule read.
    std::vector<SettingOrigin> from;
    // Otherwise: the source's own assignment of the variable (line 0: none).
    SettingOrigin own;
};

// Taken-over lines are kept in the account only up to this many bytes each.
inline constexpr size_t kAccountTextLimit = 200;

// What a front end needs to explain a conversion beside its result: what
// became of the source lines and where the section's values came from. The
// reader fills in the lines as it goes, holding only the lines that assign a
// known variable; every other line was copied. The converter fills in the
// section and the HUD inputs once it has written its files; after a failure
// they stay empty.
struct ConversionAccount {
    std::uint64_t lineCount = 0;
    std::vector<AccountLine> lines;  // in source order
    // The line that last set each variable; 0 where none did.
    std::array<std::uint64_t, kOspVarCount> ospLine{};
    std::array<std::uint64_t, kCpmaVarCount> cpmaLine{};
    // The CPMA values as the source left them, before the section set its own.
    std::array<std::string, kCpmaVarCount> assignedCpma;

    std::vector<SectionValue> section;     // in the order of the section's lines
    std::vector<SettingOrigin> hudInputs;  // the OSP settings the HUD was built from

    // Forgets everything of an earlier conversion.
    void Clear() { *this = ConversionAccount(); }
    // Notes a source line that assigns a known variable.
    void RecordAssignment(std::uint64_t line, int osp, int cpma, std::string_view name,
                          std::string_view text);
};

// The texts of the fates, statuses and origins, as the command prints them.
const char* FateText(LineFate fate);
const char* StatusText(ConversionStatus status);
const char* OriginText(SectionSource how);

// The account for a person, in lines of at most 80 columns: the remarks about
// the source, the parts of a split config, the player's values the section
// overrode, the lines taken over, the translated values, the settings the HUD
// was built from, the HUD's elements that the game draws over each other,
// with their boxes, and how many lines were copied.
std::string ExplainText(const ConversionResult& result, const ConversionAccount& account);
