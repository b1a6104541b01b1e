// The HUD preview: the elements the layout pass placed, drawn as an SVG
// picture of the screen. Defined in hud_picture/hud_preview.cpp.
#pragma once

#include <string>

#include "tables/tables.h"

// A box on the 640 x 480 virtual screen, in HUD units, with a width and height of 0 or more.
struct PreviewBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Characters of the sample text that stands for a text element's contents.
inline constexpr int kPreviewSampleLength = 3;

// True when the element at this index of hudElements is not the template and
// its HUD file block lists at least one property, that is, the layout pass
// moved it away from the template.
bool IsPlacedElement(const HudElements& elements, int index);

// The box drawn for an element: its rect; or, for a text anchor (width and
// height 0), a box of kPreviewSampleLength characters of its font size, laid
// out from x by its alignment (L starts at x, C centres on x, R ends at x)
// with y as its top. A negative width or height turns the box around its edge.
PreviewBox PreviewBoxOf(const CHUD& record);

// A standalone SVG picture of the HUD that the records describe, titled
// with the HUD file's name when there is one:
// the 640 x 480 screen with its centre and edges marked, and every placed
// element as its box, filled with its background colour when that is not
// transparent, outlined in its text colour (own team and enemy team colours
// as kOwnTeamColour and kEnemyColour, as in the player's picture) and
// labelled with its name. Elements left at the template are not drawn.
std::string HudPreviewSvg(const HudElements& elements, const std::string& hudFileName);
