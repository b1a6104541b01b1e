// The explanation of a conversion in styled segments.
#include "details_text.h"

namespace {

// Appends text in a style, joining it to the last segment when that has the same style.
void Add(std::vector<DetailsSegment>& segments, ReportStyle style, bool heading,
         const std::string& text) {
    if (text.empty()) return;
    if (!segments.empty() && segments.back().style == style && segments.back().heading == heading) {
        segments.back().text += text;
        return;
    }
    segments.push_back({style, heading, text});
}

// An indented line: the values in quotes navy, the rest black; a file name
// alone on its line (a part of a split config) navy.
void AddIndented(std::vector<DetailsSegment>& segments, const std::string& line) {
    const size_t start = line.find_first_not_of(' ');
    if (start != std::string::npos && line.find_first_of(" \"", start) == std::string::npos) {
        Add(segments, ReportStyle::kBlack, false, line.substr(0, start));
        Add(segments, ReportStyle::kNavy, false, line.substr(start));
        return;
    }
    size_t at = 0;
    while (at < line.size()) {
        const size_t open = line.find('"', at);
        // A quote without its closing one leaves the rest of the line black.
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos) {
            Add(segments, ReportStyle::kBlack, false, line.substr(at));
            return;
        }
        Add(segments, ReportStyle::kBlack, false, line.substr(at, open - at));
        Add(segments, ReportStyle::kNavy, false, line.substr(open, close + 1 - open));
        at = close + 1;
    }
}

}  // namespace

std::vector<DetailsSegment> DetailsSegments(const std::string& explanation) {
    std::string text = explanation;
    if (!text.empty() && text.front() == '\n') text.erase(0, 1);
    std::vector<DetailsSegment> segments;
    bool headingSeen = false;
    // The lines in the first column since the last blank or indented line:
    // a heading, where the last of them ends in ":", is all of them.
    std::string paragraph;
    const auto addParagraph = [&](bool heading) {
        headingSeen = headingSeen || heading;
        Add(segments, heading || headingSeen ? ReportStyle::kBlack : ReportStyle::kRed, heading,
            paragraph);
        paragraph.clear();
    };
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        const std::string line =
            text.substr(at, (end == std::string::npos ? text.size() : end) - at);
        const std::string lineEnd = text.substr(at + line.size(), next - at - line.size());
        at = next;
        if (line.empty() || line.front() == ' ') {
            addParagraph(false);
            if (!line.empty()) AddIndented(segments, line);
            Add(segments, ReportStyle::kBlack, false, lineEnd);
            continue;
        }
        paragraph += line + lineEnd;
        if (line.back() == ':') addParagraph(true);
    }
    addParagraph(false);
    return segments;
}
