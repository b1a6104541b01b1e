// The SVG form of the player's HUD picture: each drawing operation as an SVG element.
#include <algorithm>
#include <string>
#include <vector>

#include "hud_picture/hud_check.h"
#include "hud_picture/hud_drawing.h"
#include "hud_picture/svg_text.h"

namespace {

// A colour as the SVG attribute `attribute` (fill or stroke), with its
// opacity where it is not opaque.
std::string Fill(const DrawColour& colour, const char* attribute) {
    // Builds the colour attribute and, only for alpha below 1, a matching opacity attribute, so
    // opaque colours stay short: a half-transparent red fill gives fill="…" plus fill-opacity for
    // 0.5.
    std::string out =
        std::string(attribute) + "=\"" + SvgColour(colour.red, colour.green, colour.blue) + "\"";
    if (colour.alpha < 1) {
        out += std::string(" ") + attribute + "-opacity=\"" + SvgOpacity(colour.alpha) + "\"";
    }
    return out;
}

// Joins the points as "x,y" pairs separated by single spaces, the form SVG polygon and polyline
// points take; an empty list gives an empty string.
std::string Points(const std::vector<DrawPoint>& points) {
    std::string out;
    for (const DrawPoint& point : points) {
        if (!out.empty()) out += ' ';
        out += NumberText(point.x) + "," + NumberText(point.y);
    }
    return out;
}

// The advance of one character of the picture's monospaced font, in parts
// of its size; each text is stretched so that one character fills one cell.
constexpr double kFontAdvance = 0.6;
// Where the baseline of a character stands in its cell, in parts of the cell's height.
constexpr double kBaseline = 0.82;

// Appends one SVG element for an operation; the element's colour goes through Fill, so
// transparency carries over.
void AppendOp(std::string& svg, const DrawOp& op) {
    switch (op.kind) {
        case DrawKind::kRect:
            svg += "<rect x=\"" + NumberText(op.x) + "\" y=\"" + NumberText(op.y) + "\" width=\"" +
                   NumberText(op.width) + "\" height=\"" + NumberText(op.height) + "\" " +
                   Fill(op.colour, "fill") + "/>\n";
            break;
        case DrawKind::kPolygon:
            svg +=
                "<polygon points=\"" + Points(op.points) + "\" " + Fill(op.colour, "fill") + "/>\n";
            break;
        // A polyline is an open stroke: fill is forced to none and the colour becomes the stroke,
        // at the operation's line width.
        case DrawKind::kPolyline:
            svg += "<polyline points=\"" + Points(op.points) + "\" fill=\"none\" " +
                   Fill(op.colour, "stroke") + " stroke-width=\"" + NumberText(op.lineWidth) +
                   "\"/>\n";
            break;
        case DrawKind::kText: {
            // Scales the glyphs across so each character fills one cell: at size op.height a
            // character advances 0.6 × height, so a cell 8 wide and 12 high gives 8 / 7.2 ≈ 1.11.
            const double stretch = op.width / (kFontAdvance * op.height);
            // The text sits at 0,0 and is moved by the transform, so the horizontal scale
            // stretches the glyphs without shifting the start; the baseline goes 0.82 of the cell
            // below its top (y 100, height 10 gives 108.2). Preserved spaces keep the team
            // overlay's columns.
            svg += "<text xml:space=\"preserve\" x=\"0\" y=\"0\" transform=\"translate(" +
                   NumberText(op.x) + " " + NumberText(op.y + kBaseline * op.height) + ") scale(" +
                   NumberText(stretch) + " 1)\" font-size=\"" + NumberText(op.height) + "\"";
            if (op.bold) svg += " font-weight=\"bold\"";
            // data-cell keeps the cell size of the text, which the drawn glyphs alone no longer
            // show after the stretch.
            svg += " " + Fill(op.colour, "fill") + " data-cell=\"" + NumberText(op.width) + " " +
                   NumberText(op.height) + "\">" + XmlEscape(op.text) + "</text>\n";
            break;
        }
    }
}

// The width of the outline around each element that overlaps another.
constexpr double kMarkStroke = 1.5;

// The legend of the marks: a sample outline and its words, on a dark ground.
constexpr double kLegendTextSize = 7;
constexpr double kLegendSwatchWidth = 10;
constexpr double kLegendSwatchHeight = 6;
constexpr double kLegendPadding = 3;
constexpr double kLegendHeight = kLegendTextSize + 2 * kLegendPadding;
constexpr double kLegendMargin = 2;

// Padding, swatch, padding, words and padding side by side, the words measured at the font's
// advance: each legend character takes 0.6 × 7 = 4.2 units.
double LegendWidth() {
    const double words =
        kFontAdvance * kLegendTextSize * std::char_traits<char>::length(kOverlapLegend);
    return kLegendPadding + kLegendSwatchWidth + kLegendPadding + words + kLegendPadding;
}

// How much of a box the drawn elements cover.
double CoveredArea(const HudBox& box, const std::vector<DrawOp>& ops) {
    // Adds the overlap of the box with each operation's drawn box, leaving out the backdrop that
    // covers the whole screen; operations on top of each other count twice, so the sum ranks
    // places rather than giving a true area.
    double area = 0;
    for (const DrawOp& op : ops) {
        if (op.element == kBackdrop) continue;
        const HudBox drawn = DrawnBox(op);
        const double across =
            std::min(box.x + box.width, drawn.x + drawn.width) - std::max(box.x, drawn.x);
        const double down =
            std::min(box.y + box.height, drawn.y + drawn.height) - std::max(box.y, drawn.y);
        if (across > 0 && down > 0) area += across * down;
    }
    return area;
}

// Where the legend goes: the first place along the screen's edges that no
// element draws on, or the one they cover least.
HudBox LegendBox(const std::vector<DrawOp>& ops) {
    // Tries eight places along the edges in a fixed order, top centre first; the first one no
    // element covers wins at once, otherwise the least covered, with ties going to the earlier
    // place because only a strictly smaller cover replaces it.
    const double width = LegendWidth();
    const double left = kLegendMargin;
    const double centre = (kScreenWidth - width) / 2;
    const double right = kScreenWidth - width - kLegendMargin;
    const double top = kLegendMargin;
    const double middle = (kScreenHeight - kLegendHeight) / 2;
    const double bottom = kScreenHeight - kLegendHeight - kLegendMargin;
    const double places[][2] = {{centre, top},   {left, top},      {right, top},   {left, bottom},
                                {right, bottom}, {centre, bottom}, {left, middle}, {right, middle}};
    HudBox best;
    // -1 means no place tried yet, so the first place is always taken as the best so far.
    double least = -1;
    for (const auto& place : places) {
        const HudBox box{place[0], place[1], width, kLegendHeight};
        const double covered = CoveredArea(box, ops);
        if (least < 0 || covered < least) best = box, least = covered;
        if (covered == 0) break;
    }
    return best;
}

// Outlines every marked element in one group whose stroke its rects inherit, then adds the legend,
// placed by the drawn operations rather than by the marks.
void AppendMarks(std::string& svg, const std::vector<DrawOp>& ops, const CHUD* elements,
                 const std::vector<MarkedElement>& marked) {
    const std::string colour = Fill(kOverlapColour, "stroke");
    svg += "<g id=\"overlaps\" class=\"overlaps\" fill=\"none\" " + colour + " stroke-width=\"" +
           NumberText(kMarkStroke) + "\">\n";
    for (const MarkedElement& mark : marked) {
        const HudBox outline = MarkOutline(mark.box, kMarkStroke);
        svg += "<rect class=\"overlap\" data-name=\"" + XmlEscape(elements[mark.element].name) +
               "\" x=\"" + NumberText(outline.x) + "\" y=\"" + NumberText(outline.y) +
               "\" width=\"" + NumberText(outline.width) + "\" height=\"" +
               NumberText(outline.height) + "\"/>\n";
    }
    svg += "</g>\n";

    const HudBox legend = LegendBox(ops);
    const double swatchX = legend.x + kLegendPadding;
    // Centres the swatch down the legend: (13 - 6) / 2 puts it 3.5 below the legend's top.
    const double swatchY = legend.y + (kLegendHeight - kLegendSwatchHeight) / 2;
    svg += "<g id=\"overlap-legend\" class=\"legend\">\n";
    svg += "<rect x=\"" + NumberText(legend.x) + "\" y=\"" + NumberText(legend.y) + "\" width=\"" +
           NumberText(legend.width) + "\" height=\"" + NumberText(legend.height) +
           "\" fill=\"#000000\" fill-opacity=\"0.75\"/>\n";
    svg += "<rect x=\"" + NumberText(swatchX) + "\" y=\"" + NumberText(swatchY) + "\" width=\"" +
           NumberText(kLegendSwatchWidth) + "\" height=\"" + NumberText(kLegendSwatchHeight) +
           "\" fill=\"none\" " + colour + " stroke-width=\"" + NumberText(kMarkStroke) + "\"/>\n";
    // The words start one padding right of the swatch; their baseline stands at the legend's top
    // plus 3 + 0.82 × 7 = 8.74.
    svg += "<text x=\"" + NumberText(swatchX + kLegendSwatchWidth + kLegendPadding) + "\" y=\"" +
           NumberText(legend.y + kLegendPadding + kBaseline * kLegendTextSize) + "\" font-size=\"" +
           NumberText(kLegendTextSize) + "\" fill=\"#ffffff\">" + kOverlapLegend + "</text>\n";
    svg += "</g>\n";
}

}  // namespace

// Writes the operations clipped to the screen, each run of operations of one element in a group of
// its own, then the marks over them.
std::string HudPictureSvg(const std::vector<DrawOp>& ops, const CHUD* elements,
                          const std::string& title, const std::vector<MarkedElement>& marked) {
    const std::string width = std::to_string(kScreenWidth);
    const std::string height = std::to_string(kScreenHeight);
    std::string svg = SvgScreenStart(
        "DejaVu Sans Mono, Consolas, Courier New, monospace", XmlEscape(title),
        "The HUD on the game's 640 x 480 virtual screen as the game draws it, with "
        "sample values; icons are simple shapes. Blue and red stand for the own and the "
        "enemy team's colour.");
    svg += "<clipPath id=\"screen\"><rect x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" +
           height + "\"/></clipPath>\n";
    svg += "<g clip-path=\"url(#screen)\">\n";
    // A value below the backdrop's stands for no group open; a group is opened whenever the
    // element changes, so operations must come grouped by element, as DrawHud adds them, or one
    // element would get two groups with the same id.
    int open = kBackdrop - 1;
    for (const DrawOp& op : ops) {
        if (op.element != open) {
            if (open != kBackdrop - 1) svg += "</g>\n";
            open = op.element;
            if (open == kBackdrop) {
                svg += "<g id=\"backdrop\">\n";
            } else {
                const std::string name = XmlEscape(elements[open].name);
                svg += "<g id=\"hud-" + std::to_string(open) + "\" class=\"element\" data-name=\"";
                svg += name;
                svg += "\">\n<title>";
                svg += name;
                svg += "</title>\n";
            }
        }
        AppendOp(svg, op);
    }
    // Closes the last element's group only if an operation opened one; with no operations only the
    // clipped group is written.
    if (open != kBackdrop - 1) svg += "</g>\n";
    svg += "</g>\n";
    // The marks come after the clipped group, so they are drawn over the picture and are not
    // clipped to the screen.
    if (!marked.empty()) AppendMarks(svg, ops, elements, marked);
    svg += "</svg>\n";
    return svg;
}
