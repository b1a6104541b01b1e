// Fitting the report into its pane: long names broken where the program
// chooses, and the number of lines the report takes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "report.h"

// The width of a UTF-8 text in pixels, as the pane draws it.
using TextWidth = std::function<int(const std::string&)>;

// The segments with a line break put into every word (a run of characters
// between blanks and line breaks) that is wider than `width`, so that each
// piece fits on a line of its own. GTK breaks such a word itself, after the
// last letter that fits, and draws a hyphen there that is not part of the
// name; here a word is broken after its last "\" or "/" that fits, so that a
// path keeps its file's name whole, else after its last "_", ".", "-" that
// fits in the second half of the line, or else after the last character that fits.
std::vector<ReportSegment> BreakLongWords(const std::vector<ReportSegment>& segments, int width,
                                          const TextWidth& widthOf);

// The segments laid out in lines of at most `width`, as the pane shows them:
// words wider than a line broken as BreakLongWords does, and a line break put
// after the blank before each word that would not fit on what is left of its
// line, so that a name fitting a whole line starts one rather than being
// broken where the toolkit would break it (at a hyphen, say). The pane then
// wraps nothing itself, and the report takes one line more than it has line breaks.
std::vector<ReportSegment> WrapReport(const std::vector<ReportSegment>& segments, int width,
                                      const TextWidth& widthOf);

// The number of lines of a text: one more than its line breaks.
int LineCount(const std::vector<ReportSegment>& segments);

// The number of lines a text takes when it is wrapped at blanks into lines of
// `width`; each line break starts a new line, and a word wider than a line
// takes one of its own.
int WrappedLineCount(const std::string& text, int width, const TextWidth& widthOf);
