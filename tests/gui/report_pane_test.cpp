// Fitting the report into its pane, with widths counted in characters.
#include "report_pane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One pixel per character, whatever its UTF-8 length.
int CharacterCount(const std::string& text) {
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so a character counts
    // once however many bytes it has. For a two-byte character, the lead byte masks to 0xC0 and
    // counts 1, and the second byte masks to 0x80 and counts 0.
    int count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// With one unit per character, a line holds exactly ten characters. "abcdefghij" fills a line, and
// an eleventh character starts the next one.
constexpr int kWidth = 10;

// Brackets each segment's text, so an expected string shows both where the segments meet and which
// segment received an inserted '\n'. For example, "[abcdefgh][ij\nklmn]" shows the break landing
// inside the second segment.
std::string Texts(const std::vector<ReportSegment>& segments) {
    std::string texts;
    for (const ReportSegment& segment : segments) texts += "[" + segment.text + "]";
    return texts;
}

// BreakLongWords inserts '\n' only inside words wider than kWidth, at the preferred points these
// rows list. A word with no such point is cut every ten characters: "abcdefghijklmnopqrstuvwxy"
// (25 characters) becomes lines of 10, 10 and 5.
TEST(ReportWrapping, BreaksOnlyWordsWiderThanALine) {
    using S = ReportStyle;
    const struct {
        const char* what;
        std::vector<ReportSegment> segments;
        std::string broken;  // each segment's text in brackets
    } cases[] = {
        {"words that fit",
         {{S::kNavy, "abcdefghij\nabcdefghij abc"}},
         "[abcdefghij\nabcdefghij abc]"},
        {"after the last character that fits",
         {{S::kNavy, "- abcdefghijklmno x"}},
         "[- abcdefghij\nklmno x]"},
        {"into as many lines as it takes",
         {{S::kNavy, "abcdefghijklmnopqrstuvwxy"}},
         "[abcdefghij\nklmnopqrst\nuvwxy]"},
        {"after an underscore in the second half",
         {{S::kNavy, "abcdef_ghijklmn"}},
         "[abcdef_\nghijklmn]"},
        {"after a dot or a backslash",
         {{S::kNavy, "abcdefg.hijkl abcdefgh\\ijkl"}},
         "[abcdefg.\nhijkl abcdefgh\\\nijkl]"},
        {"a path after its last folder, the file's name whole",
         {{S::kNavy, "/q3/a_cpma.cfg"}},
         "[/q3/\na_cpma.cfg]"},
        {"a path after a folder in the first half rather than inside the name",
         {{S::kNavy, "ab/cd_efghij"}},
         "[ab/\ncd_efghij]"},
        {"not after a folder separator that starts the piece",
         {{S::kNavy, "/abcdefghijkl"}},
         "[/abcdefghi\njkl]"},
        {"not after an underscore in the first half",
         {{S::kNavy, "ab_cdefghijklmn"}},
         "[ab_cdefghi\njklmn]"},
        {"a word across segments, in the later one",
         {{S::kNavy, "abcdefgh"}, {S::kNavy, "ijklmn"}, {S::kBlack, " file"}},
         "[abcdefgh][ij\nklmn][ file]"},
        {"at a segment's start",
         {{S::kNavy, "abcdefghij"}, {S::kRed, "klm"}},
         "[abcdefghij][\nklm]"},
        {"between whole UTF-8 characters",
         {{S::kNavy,
           "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
           "\xC3\xA9\xC3\xA9"}},
         "[\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\n\xC3\xA9]"},
    };
    // The segment count and each segment's style must survive. A break is added to an existing
    // segment's text and never splits it into new segments.
    for (const auto& row : cases) {
        const std::vector<ReportSegment> broken =
            BreakLongWords(row.segments, kWidth, CharacterCount);
        EXPECT_EQ(Texts(broken), row.broken) << row.what;
        // ASSERT rather than EXPECT, so the loop below cannot index past the end of either vector.
        ASSERT_EQ(broken.size(), row.segments.size()) << row.what;
        for (size_t i = 0; i < broken.size(); ++i) {
            EXPECT_EQ(broken[i].style, row.segments[i].style) << row.what;
        }
    }
}

TEST(ReportWrapping, StartsAWordThatDoesNotFitOnANewLine) {
    using S = ReportStyle;
    const struct {
        const char* what;
        std::vector<ReportSegment> segments;
        std::string wrapped;  // each segment's text in brackets
        int lines;
    } cases[] = {
        {"a line that fits", {{S::kNavy, "abc defghi"}}, "[abc defghi]", 1},
        {"after the blank before the word", {{S::kNavy, "abc defghij"}}, "[abc \ndefghij]", 2},
        {"a name that fits a line is not broken",
         {{S::kRed, "type "}, {S::kNavy, "ab-cd_efgh"}, {S::kRed, " in"}},
         "[type ][\nab-cd_efgh][ \nin]",
         3},
        {"the line breaks of the text kept",
         {{S::kBlack, "abc\nde fg hijkl\n- k"}},
         "[abc\nde fg \nhijkl\n- k]",
         4},
        {"a word wider than a line broken inside, on lines of its own",
         {{S::kNavy, "- abcdefghijklmno x"}},
         "[- \nabcdefghij\nklmno x]",
         3},
        {"blanks hang at the end of a line",
         {{S::kNavy, "abcdefghij   k"}},
         "[abcdefghij   \nk]",
         2},
        {"nothing", {}, "", 1},
    };
    // LineCount is checked on the wrapped segments themselves. An empty report still counts as one
    // line.
    for (const auto& row : cases) {
        const std::vector<ReportSegment> wrapped = WrapReport(row.segments, kWidth, CharacterCount);
        EXPECT_EQ(Texts(wrapped), row.wrapped) << row.what;
        EXPECT_EQ(LineCount(wrapped), row.lines) << row.what;
        ASSERT_EQ(wrapped.size(), row.segments.size()) << row.what;
        for (size_t i = 0; i < wrapped.size(); ++i) {
            EXPECT_EQ(wrapped[i].style, row.segments[i].style) << row.what;
        }
    }
}

// WrappedLineCount counts lines of plain text wrapped at blanks and at '\n' without returning the
// text. A word wider than a line is not split by this count, so "abcdefghijklmno" stays 1. "abc\n"
// gives 2 because the trailing '\n' starts an empty line.
TEST(ReportWrapping, CountsTheLinesOfTextWrappedAtBlanks) {
    const struct {
        std::string text;
        int lines;
    } cases[] = {
        {"", 1},
        {"abc def", 1},
        {"abcde fghi", 1},
        {"abcde fghij", 2},
        {"abc\ndef", 2},
        {"abc\n", 2},
        {"abcdefghij abcdefghij abc", 3},
        {"Done!\nNow type abc def ghi jkl\nx", 5},
        {"abcdefghijklmno", 1},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(WrappedLineCount(row.text, kWidth, CharacterCount), row.lines) << row.text;
    }
}

}  // namespace
