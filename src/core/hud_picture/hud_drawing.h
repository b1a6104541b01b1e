// The player's picture of a HUD: the elements drawn as the game draws them, as
// a list of plain drawing operations that the SVG writer and the window share.
// The operations are in hud_picture/draw_ops.h. Defined in
// hud_picture/hud_drawing.cpp, the SVG form in hud_picture/hud_drawing_svg.cpp.
#pragma once

#include <string>
#include <vector>

#include "hud_picture/draw_ops.h"
#include "hud_picture/hud_overlap.h"
#include "tables/klasy.h"
#include "tables/tables.h"

// The name of a situation as the command and the window give it: "one-on-one" or "team".
const char* SituationName(HudSituation situation);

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
