// The report shown after a conversion, as styled text segments for either front end.
// Defined in report.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "account.h"
#include "hud_picture/hud_check.h"
#include "result.h"

enum class ReportStyle { kRed, kBlack, kNavy };

struct ReportSegment {
    ReportStyle style;
    std::string text;
};

struct Report {
    std::vector<ReportSegment> segments;
};

// Builds the report of a conversion from its result alone: the files it
// names are the ones the result lists. A HUD whose elements the game draws
// over each other adds one line at the end, which sends the player to the
// picture that shows them: the window's Show HUD or the command's options.
Report MakeReport(const ConversionResult& result, OverlapHint hint = OverlapHint::kShowHud);

// The report's line about the copies of the replaced files ("Your earlier
// out.cfg is kept beside it as out.cfg.20261217-131500.bak."); empty for none.
std::string KeptCopiesText(const std::vector<KeptCopy>& kept);

// An exec buffer's size as the too-large warning gives it: "16KB" for the
// game's own, whole kilobytes or megabytes in KB or MB, any other in bytes.
// `unitGap` goes between the number and KB or MB: " " in a sentence that
// writes other sizes as "17.9 KB".
std::string BufferSizeText(std::uintmax_t bytes, const char* unitGap = "");

// For a config written as one file on purpose (exec limit 0) that is too
// large for the game's own exec buffer: its size and which engines' buffers
// hold it. Empty for any other config.
std::string OneFileSizeRemark(const ConversionResult& result);
// What was checked of the game's folders (result.game), for the account:
// the installation and the folders its engine reads under CPMA in their
// order, whether the files are there, where a put goes, and the files that
// hide ours. Empty when the destination lies in no installation.
std::string GameExplainText(const ConversionResult& result);

// What the command's --explain prints after the report, and what the window's
// Details show: the account of the conversion (ExplainText) followed by the
// game's folders (GameExplainText).
std::string FullExplanation(const ConversionResult& result, const ConversionAccount& account);

// The report's whole text, without styles.
std::string PlainText(const Report& report);
