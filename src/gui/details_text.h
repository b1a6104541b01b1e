// The account of a conversion as the Details window shows it: the lines of
// the command's explanation, styled for reading.
#pragma once

#include <string>
#include <vector>

#include "report.h"

// A stretch of the explanation in one style: the report's colours, and bold
// for the headings.
struct DetailsSegment {
    ReportStyle style;
    bool heading;
    std::string text;

    bool operator==(const DetailsSegment& other) const {
        return style == other.style && heading == other.heading && text == other.text;
    }
};

// The explanation (FullExplanation) without its first blank line, in segments:
// a line that starts in the first column and ends in ":", with the lines in
// the first column right above it, is a heading (bold black); the remarks before the first heading,
// about the source, are red, as the report's warnings; in the indented lines below the headings,
// the values in quotes and a line that is a file name alone are navy, as the report's names; the
// rest is black. Joined, the texts are the explanation.
std::vector<DetailsSegment> DetailsSegments(const std::string& explanation);
