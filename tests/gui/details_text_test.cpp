// The explanation of a conversion styled for the Details window.
#include "details_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// How a failure prints a segment: found by its type, outside the test's namespace.
void PrintTo(const DetailsSegment& segment, std::ostream* out) {
    const char* style = segment.style == ReportStyle::kRed    ? "red"
                        : segment.style == ReportStyle::kNavy ? "navy"
                                                              : "black";
    *out << "{" << style << (segment.heading ? " heading" : "") << " \"" << segment.text << "\"}";
}

namespace {

constexpr ReportStyle kRed = ReportStyle::kRed;
constexpr ReportStyle kBlack = ReportStyle::kBlack;
constexpr ReportStyle kNavy = ReportStyle::kNavy;

TEST(DetailsTextTest, HeadingsBoldQuotedValuesNavyRemarksBeforeTheHeadingsRed) {
    const struct {
        const char* what;
        std::string explanation;
        std::vector<DetailsSegment> expected;
    } cases[] = {
        {"a heading and its lines",
         "\nTranslated from your OSP settings (OSP value -> CPMA value):\n"
         "  cg_drawcrosshair \"13\" (line 36)\n"
         "      -> cg_drawcrosshair \"3\"\n",
         {{kBlack, true, "Translated from your OSP settings (OSP value -> CPMA value):\n"},
          {kBlack, false, "  cg_drawcrosshair "},
          {kNavy, false, "\"13\""},
          {kBlack, false, " (line 36)\n      -> cg_drawcrosshair "},
          {kNavy, false, "\"3\""},
          {kBlack, false, "\n"}}},
        {"a remark about the source before the headings, and the count after them",
         "\nThe source does not look like a game config.\n"
         "\nThe HUD was built from these OSP settings:\n"
         "  cg_drawfps \"1\" (line 39)\n"
         "\n47 lines were copied unchanged.\n",
         {{kRed, false, "The source does not look like a game config.\n"},
          {kBlack, false, "\n"},
          {kBlack, true, "The HUD was built from these OSP settings:\n"},
          {kBlack, false, "  cg_drawfps "},
          {kNavy, false, "\"1\""},
          {kBlack, false, " (line 39)\n\n47 lines were copied unchanged.\n"}}},
        {"the parts of a split config, named alone on their lines",
         "\nThe converted config is too large for one exec, so it was split into 2 parts; "
         "each runs the next, and you type only the first:\n"
         "  my_cpma.cfg\n  my_cpma_2.cfg\n",
         {{kBlack, true,
           "The converted config is too large for one exec, so it was split into 2 parts; "
           "each runs the next, and you type only the first:\n"},
          {kBlack, false, "  "},
          {kNavy, false, "my_cpma.cfg"},
          {kBlack, false, "\n  "},
          {kNavy, false, "my_cpma_2.cfg"},
          {kBlack, false, "\n"}}},
        {"a quote left open, and an empty value",
         "\nLines not copied, because the CPMA section sets these variables:\n"
         "  line 3: seta rate \"25000\n  line 4: seta snaps \"\"\n",
         {{kBlack, true, "Lines not copied, because the CPMA section sets these variables:\n"},
          {kBlack, false, "  line 3: seta rate \"25000\n  line 4: seta snaps "},
          {kNavy, false, "\"\""},
          {kBlack, false, "\n"}}},
        {"a heading wrapped onto a second line, bold on both",
         "\nElements your new HUD draws over each other, each with the box it takes\n"
         "(x y width height on the game's 640 x 480 screen):\n"
         "  in a team game:\n",
         {{kBlack, true,
           "Elements your new HUD draws over each other, each with the box it takes\n"
           "(x y width height on the game's 640 x 480 screen):\n"},
          {kBlack, false, "  in a team game:\n"}}},
        {"nothing", "", {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const std::vector<DetailsSegment> segments = DetailsSegments(row.explanation);
        EXPECT_EQ(segments, row.expected);
        std::string joined;
        for (const DetailsSegment& segment : segments) joined += segment.text;
        EXPECT_EQ("\n" + joined, row.explanation.empty() ? "\n" : row.explanation);
    }
}

}  // namespace
