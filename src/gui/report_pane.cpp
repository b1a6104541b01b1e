// Fitting the report into its pane.
#include "report_pane.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\n';
}

// True at the start of a UTF-8 sequence, where a text may be broken.
bool StartsCharacter(const std::string& text, size_t at) {
    return at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

// Where a name reads well broken: after these characters.
bool IsBreakAfter(char c) {
    return c != '\0' && std::strchr("_.-\\/", c) != nullptr;
}

bool IsFolderSeparator(char c) {
    return c == '/' || c == '\\';
}

// Where the piece of `word` from `start` to `end`, which fits a line, ends
// best: after its last folder separator, so that a path keeps its file's
// name whole; else after its last "_", ".", "-" in its second half; else at
// `end`.
size_t BreakIn(const std::string& word, size_t start, size_t end) {
    for (size_t at = end; at > start + 1; --at) {
        if (IsFolderSeparator(word[at - 1])) return at;
    }
    for (size_t at = end; at > start + (end - start) / 2; --at) {
        if (IsBreakAfter(word[at - 1])) return at;
    }
    return end;
}

// The offsets in `word` after which a line break goes, so that every piece
// is at most `width` wide; each piece holds at least one character.
std::vector<size_t> BreaksInWord(const std::string& word, int width, const TextWidth& widthOf) {
    std::vector<size_t> breaks;
    size_t start = 0;
    while (widthOf(word.substr(start)) > width) {
        // The longest piece from start that fits, ending between two characters.
        size_t end = start + 1;
        while (!StartsCharacter(word, end)) ++end;
        for (size_t next = end + 1; next < word.size(); ++next) {
            if (!StartsCharacter(word, next)) continue;
            if (widthOf(word.substr(start, next - start)) > width) break;
            end = next;
        }
        end = BreakIn(word, start, end);
        breaks.push_back(end);
        start = end;
    }
    return breaks;
}

// The segments with a line break put before each of the offsets, which are
// offsets in their whole text, in ascending order.
std::vector<ReportSegment> WithBreaks(const std::vector<ReportSegment>& segments,
                                      const std::vector<size_t>& breaks) {
    if (breaks.empty()) return segments;
    std::vector<ReportSegment> result;
    size_t start = 0;  // offset of the segment's first character in the whole text
    auto next = breaks.begin();
    for (const ReportSegment& segment : segments) {
        ReportSegment broken{segment.style, {}};
        for (size_t i = 0; i < segment.text.size(); ++i) {
            if (next != breaks.end() && *next == start + i) {
                broken.text += '\n';
                ++next;
            }
            broken.text += segment.text[i];
        }
        start += segment.text.size();
        result.push_back(std::move(broken));
    }
    return result;
}

}  // namespace

std::vector<ReportSegment> BreakLongWords(const std::vector<ReportSegment>& segments, int width,
                                          const TextWidth& widthOf) {
    std::string text;
    for (const ReportSegment& segment : segments) text += segment.text;

    // Offsets in the whole text before which a line break goes.
    std::vector<size_t> breaks;
    for (size_t at = 0; at < text.size();) {
        if (IsBlank(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        for (size_t offset : BreaksInWord(text.substr(at, end - at), width, widthOf)) {
            breaks.push_back(at + offset);
        }
        at = end;
    }
    return WithBreaks(segments, breaks);
}

std::vector<ReportSegment> WrapReport(const std::vector<ReportSegment>& segments, int width,
                                      const TextWidth& widthOf) {
    const std::vector<ReportSegment> broken = BreakLongWords(segments, width, widthOf);
    std::string text;
    for (const ReportSegment& segment : broken) text += segment.text;

    // Offsets in the whole text before which a line break goes: after the
    // blanks before words that do not fit on their line.
    std::vector<size_t> breaks;
    size_t lineStart = 0;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '\n') {
            lineStart = ++at;
            continue;
        }
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        // The blanks before the word hang at the line's end, as the toolkit
        // draws them, and are not counted.
        if (at > lineStart && widthOf(text.substr(lineStart, end - lineStart)) > width) {
            breaks.push_back(at);
            lineStart = at;
        }
        at = end;
    }
    return WithBreaks(broken, breaks);
}

int LineCount(const std::vector<ReportSegment>& segments) {
    int lines = 1;
    for (const ReportSegment& segment : segments) {
        lines += static_cast<int>(std::count(segment.text.begin(), segment.text.end(), '\n'));
    }
    return lines;
}

int WrappedLineCount(const std::string& text, int width, const TextWidth& widthOf) {
    int lines = 0;
    size_t paragraph = 0;
    while (true) {
        const size_t end = std::min(text.find('\n', paragraph), text.size());
        ++lines;
        std::string line;
        size_t at = paragraph;
        while (at < end) {
            size_t wordEnd = std::min(text.find(' ', at), end);
            const std::string word = text.substr(at, wordEnd - at);
            std::string longer = line;
            if (!longer.empty()) longer += ' ';
            longer += word;
            if (!line.empty() && widthOf(longer) > width) {
                ++lines;
                line = word;
            } else {
                line = longer;
            }
            at = wordEnd + 1;
        }
        if (end >= text.size()) break;
        paragraph = end + 1;
    }
    return lines;
}
