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
// name; here a word is broken after its last "_", ".", "-", "\" or "/" that
// fits in the second half of the line, or else after the last character that fits.
std::vector<ReportSegment> BreakLongWords(const std::vector<ReportSegment>& segments, int width,
                                          const TextWidth& widthOf);

// The number of lines a text takes when it is wrapped at blanks into lines of
// `width`; each line break starts a new line, and a word wider than a line
// takes one of its own.
int WrappedLineCount(const std::string& text, int width, const TextWidth& widthOf);
