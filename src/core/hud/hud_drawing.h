// The player's picture of a HUD: the elements drawn as the game draws them, as
// a list of plain drawing operations that the SVG writer and the window share.
// Defined in hud/hud_drawing.cpp, the SVG form in hud/hud_drawing_svg.cpp.
#pragma once

#include <string>
#include <vector>

#include "hud/hud_overlap.h"
#include "tables/klasy.h"
#include "tables/tables.h"

// The name of a situation as the command and the window give it: "one-on-one" or "team".
const char* SituationName(HudSituation situation);

// A colour with its alpha, each component 0 to 1.
struct DrawColour {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 1;
};

struct DrawPoint {
    double x = 0;
    double y = 0;
};

enum class DrawKind : int {
    kRect,      // a filled box: x, y, width, height
    kPolygon,   // a filled polygon through points
    kPolyline,  // an open line through points, lineWidth wide
    kText,      // text in a fixed-width font, one character per cell
};

// One drawing operation on the 640 x 480 virtual screen, in HUD units. The
// operations are drawn in order, each over the ones before it.
struct DrawOp {
    DrawKind kind = DrawKind::kRect;
    // The hudElements entry drawn, or kBackdrop for the screen behind the HUD.
    int element = -1;
    DrawColour colour;
    // Rect: the box. Text: the top left corner of the first character cell
    // (x, y) and the size of one cell (width, height).
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::vector<DrawPoint> points;
    double lineWidth = 1;
    // Text: printable ASCII, one character per cell.
    std::string text;
    // Text in the game's block number font (IDBLOCK), drawn bold.
    bool bold = false;
    // The drop shadow of the text that follows it.
    bool shadow = false;
};

// DrawOp::element of the operations that draw the screen behind the HUD.
inline constexpr int kBackdrop = -1;

// The colours both HUD pictures give the own team's colour (T) and the enemy's (E).
inline constexpr DrawColour kOwnTeamColour{0.25f, 0.5f, 1.0f, 1.0f};
inline constexpr DrawColour kEnemyColour{1.0f, 0.25f, 0.2f, 1.0f};
// The colour both pictures outline an element in that overlaps another.
inline constexpr DrawColour kOverlapColour{1.0f, 0.0f, 0.0f, 1.0f};
// The words for that outline, in both pictures' legends.
inline constexpr const char* kOverlapLegend = "overlaps another element";

// The sample text an element shows in a situation, or an empty text when the
// element shows no text there (an icon, a bar, or an element the game does
// not show in that situation).
std::string SampleText(int element, HudSituation situation);

// The smallest character a player reads: a cell under 2 units (pixels of the
// 640 x 480 screen) across or down is a dot of one or two pixels even on a
// large screen, as OSP players set cf_teamchat "1x1" to hide the team chat.
inline constexpr double kSmallestSeenCell = 2;
// The shortest display time, in ms, a message is seen for: one frame at the
// 125 frames a second players run. cg_teamchattime "1" hides the team chat.
inline constexpr int kShortestSeenTime = 8;

// Whether the game shows the element at all in the middle of a game of this
// kind: not the messages of the warm-up, of a vote or of a spectator, not the
// team elements in a one-on-one game, not the team overlay rows and power-up
// slots beyond the sample's team mates and power-ups.
bool ShownIn(int element, HudSituation situation);

// The picture of the HUD the records describe (kHudElementCount of them, the
// template first): a dim backdrop with a crosshair at the centre, then, in
// HUD order, each element that the game shows in the situation, drawn from
// its fields:
// - its background: rect filled with bgcolor when fill is set;
// - its text: the sample text in cells of fontsize, placed by textalign (a
//   rect of width and height 0 is an anchor: L starts at x, C centres on x,
//   R ends at x, y is the top; in a rect, the text is aligned between its
//   sides and centred between its top and bottom), in its colour (the two
//   team colours for T and E) with its alpha, over a black shadow for
//   textstyle 1;
// - its icon or model as a simple shape in the rect: a cross for health, a
//   shield for armor, a box for ammo and weapons, a disc for a power-up, a
//   flag for flag status and a carried flag, a head for the attacker;
// - a bar filled to its sample value, the lagometer as a small graph, the
//   weapon list as a row of weapon boxes with their ammo.
// Operations that cannot be seen are left out: colour alpha 0, an empty rect
// (width or height 0 or less) where the element is not a text anchor, a text
// whose cells are under kSmallestSeenCell across or down or larger than the
// screen (it shows no more than a piece of one character), and every
// operation of an element whose text and shapes lie wholly off the screen (a
// shadow alone does not make an element show). So is an element the game
// shows for under a frame: a time of its own (a message's `time`, such as the
// team chat's cg_teamchattime) below kShortestSeenTime; a time of 0 leaves the
// game's own. The team overlay lists the team mates whatever time its lines
// carry.
std::vector<DrawOp> DrawHud(const CHUD* elements, HudSituation situation);

// A standalone SVG picture of the operations on the 640 x 480 screen, each
// element's operations in a group of its own named after the element. The
// `marked` elements (MarkedElements of the same situation) get a red outline
// around their boxes, over the picture, and a short legend in a corner the
// HUD leaves free.
std::string HudPictureSvg(const std::vector<DrawOp>& ops, const CHUD* elements,
                          const std::string& title, const std::vector<MarkedElement>& marked = {});
