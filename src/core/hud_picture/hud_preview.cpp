// The HUD preview: an SVG picture of the 640 x 480 screen with every placed HUD element on it.
#include "hud_picture/hud_preview.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "hud/hud_writer.h"
#include "hud_picture/hud_drawing.h"
#include "hud_picture/svg_text.h"
#include "tables/tables.h"

namespace {

// Colours of the picture itself.
constexpr const char* kScreenColour = "#505862";
constexpr const char* kMarkColour = "#9aa4ae";
constexpr const char* kLabelColour = "#ffffff";

constexpr double kLabelSize = 7;
// Labels shrink down to this size to fit into the width of their box.
constexpr double kSmallestLabelSize = 4.5;
// Width of an average label character, in units of the font size.
constexpr double kLabelCharWidth = 0.6;

std::string Hex(const std::array<float, 4>& colour) {
    return SvgColour(colour[0], colour[1], colour[2]);
}

std::string Hex(const DrawColour& colour) {
    return SvgColour(colour.red, colour.green, colour.blue);
}

// The element's text colour, opaque, so that faint elements still show; the
// own team and enemy colours as the player's picture draws them.
std::string OutlineColour(const CHUD& record) {
    if (record.colorMode == kColorOwnTeam) return Hex(kOwnTeamColour);
    if (record.colorMode == kColorEnemy) return Hex(kEnemyColour);
    return Hex(record.color);
}

void AppendElement(std::string& svg, const CHUD& record, int index) {
    const PreviewBox box = PreviewBoxOf(record);
    const bool anchor = record.rect[2] == 0 && record.rect[3] == 0;
    const std::string outline = OutlineColour(record);
    const std::string name = XmlEscape(record.name);

    svg += "<g id=\"hud-" + std::to_string(index) + "\" class=\"element\">\n";
    svg += "<title>" + name + ": rect " + JoinInts(record.rect.data(), record.rect.size()) +
           "</title>\n";
    svg += "<rect class=\"box\" x=\"" + NumberText(box.x) + "\" y=\"" + NumberText(box.y) +
           "\" width=\"" + NumberText(box.width) + "\" height=\"" + NumberText(box.height) + "\"";
    if (ColourChannel(record.bgcolor[3]) > 0) {
        svg += " fill=\"" + Hex(record.bgcolor) + "\" fill-opacity=\"" +
               SvgOpacity(record.bgcolor[3]) + "\"";
    } else {
        svg += " fill=\"none\"";
    }
    svg += " stroke=\"" + outline + "\"/>\n";
    if (anchor) {
        svg += "<circle class=\"anchor\" cx=\"" + std::to_string(record.rect[0]) + "\" cy=\"" +
               std::to_string(record.rect[1]) + "\" r=\"1.5\" fill=\"" + outline + "\"/>\n";
    }
    // The label sits inside the box, on the side away from the nearer screen
    // edge, so that names of elements at the right edge stay on the screen.
    const bool rightHalf = box.x + box.width / 2 > kScreenWidth / 2;
    const double labelX = rightHalf ? box.x + box.width - 1.5 : box.x + 1.5;
    const double fitting =
        record.name.empty() ? kLabelSize : (box.width - 3) / (kLabelCharWidth * record.name.size());
    const double rounded =
        std::floor(std::clamp(fitting, kSmallestLabelSize, kLabelSize) * 10) / 10;
    svg += "<text class=\"label\" x=\"" + NumberText(labelX) + "\" y=\"" +
           NumberText(box.y + rounded) + "\"";
    if (rounded != kLabelSize) svg += " font-size=\"" + NumberText(rounded) + "\"";
    if (rightHalf) svg += " text-anchor=\"end\"";
    svg += ">" + name + "</text>\n";
    svg += "</g>\n";
}

}  // namespace

bool IsPlacedElement(const HudElements& elements, int index) {
    if (index <= kHudTemplate || index >= kHudElementCount) return false;
    const CHUD& record = elements[index];
    if (record.name == kTemplateName) return false;
    // An element that equals the template is written as its name, "{" and "}".
    const std::string emptyBlock = record.name + "\n{\n}";
    return HudBlock(record, elements[kHudTemplate]) != emptyBlock;
}

PreviewBox PreviewBoxOf(const CHUD& record) {
    PreviewBox box;
    box.x = record.rect[0];
    box.y = record.rect[1];
    if (record.rect[2] == 0 && record.rect[3] == 0) {
        box.width = static_cast<double>(kPreviewSampleLength) * record.fontsize[0];
        box.height = record.fontsize[1];
        if (record.textalign == kAlignCenter) {
            box.x -= box.width / 2;
        } else if (record.textalign == kAlignRight) {
            box.x -= box.width;
        }
    } else {
        box.width = record.rect[2];
        box.height = record.rect[3];
    }
    if (box.width < 0) {
        box.x += box.width;
        box.width = -box.width;
    }
    if (box.height < 0) {
        box.y += box.height;
        box.height = -box.height;
    }
    return box;
}

std::string HudPreviewSvg(const HudElements& elements, const std::string& hudFileName) {
    const std::string width = std::to_string(kScreenWidth);
    const std::string height = std::to_string(kScreenHeight);
    const std::string title = hudFileName.empty() ? "HUD preview" : "HUD preview: " + hudFileName;

    std::string svg = SvgScreenStart(
        "DejaVu Sans, Verdana, sans-serif", XmlEscape(title),
        "The game's 640 x 480 virtual screen with every HUD element that differs "
        "from the template. Text elements are shown as a box of three characters of their "
        "font size; outlines in blue and red stand for the own and enemy team colours.");

    // The screen, its edges and its centre.
    svg += "<rect id=\"screen\" x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height +
           "\" fill=\"" + kScreenColour + "\"/>\n";
    svg += std::string("<g id=\"marks\" fill=\"none\" stroke=\"") + kMarkColour + "\">\n";
    svg += "<rect x=\"0.5\" y=\"0.5\" width=\"639\" height=\"479\"/>\n";
    svg += "<line x1=\"320\" y1=\"0\" x2=\"320\" y2=\"480\" stroke-dasharray=\"4 4\"/>\n";
    svg += "<line x1=\"0\" y1=\"240\" x2=\"640\" y2=\"240\" stroke-dasharray=\"4 4\"/>\n";
    svg += "<circle cx=\"320\" cy=\"240\" r=\"6\"/>\n";
    svg += "</g>\n";

    svg += std::string("<g id=\"elements\" stroke-width=\"1\" font-size=\"") +
           NumberText(kLabelSize) + "\" fill=\"" + kLabelColour + "\">\n";
    for (int index = kHudTemplate + 1; index < kHudElementCount; ++index) {
        if (IsPlacedElement(elements, index)) {
            AppendElement(svg, elements[index], index);
        }
    }
    svg += "</g>\n";
    svg += "</svg>\n";
    return svg;
}
