// The HUD check: which elements of a HUD the game draws over each other.
// Defined in hud_picture/hud_check.cpp.
#pragma once

#include <string>
#include <vector>

#include "hud_picture/hud_drawing.h"
#include "hud_picture/hud_overlap.h"
#include "tables/klasy.h"

// What the check compares: the box each element's drawing takes in the
// picture, around the cells of its texts (by their length and alignment,
// without their shadow) and the shapes of its icons, bars, lagometer and
// weapon list, the parts off the screen cut away. Its background (the fill
// of its rect, and of each weapon's box) does not count, and a PreDecorate
// has no box: it is drawn under or over the others on purpose.
//
// Two elements overlap when their boxes cover each other by more than
// kOverlapWidth units across and by more than kOverlapHeightShare of the
// shorter box's height down. Texts that only touch, or whose cells run into
// each other by a sliver, stay legible and are no overlap; neither are the
// lines of the team chat or of the team overlay, which the game stacks a
// line apart.
inline constexpr double kOverlapWidth = 2;
inline constexpr double kOverlapHeightShare = 0.25;

// The box one operation draws on the screen, as the check measures it: a
// text's cells, a shape's points (a line's with half its width around them).
HudBox DrawnBox(const DrawOp& op);

// The overlaps of one situation in the picture's operations of the records
// (DrawHud of `elements` in `situation`): each pair once, in HUD order of the
// first element and then of the second. Elements the situation does not
// show and operations with alpha 0 are not in the operations to begin with.
std::vector<HudOverlap> FindOverlaps(const std::vector<DrawOp>& ops, const CHUD* elements,
                                     HudSituation situation);

// The overlaps of a HUD in both situations, those of a one-on-one game first.
//
// Only what the player sees counts. DrawHud leaves out, for the check and
// both pictures alike, so that no outline marks what is not drawn:
// - a text whose characters are under 2 units (kSmallestSeenCell, pixels of
//   the 640 x 480 screen) across or down: OSP's way to hide the team chat,
//   cf_teamchat "1x1", becomes the chat lines' fontsize 1 1, a dot or two of
//   pixels a line;
// - a text whose characters are larger than the screen (wider than 640 or
//   higher than 480 units, as a size of 50 digits gives fontsize 2147483647):
//   the screen holds less than one character of it, no text;
// - a message shown for under a frame, a `time` of 1 to 7 ms or below 0
//   (kShortestSeenTime, one frame at the 125 frames a second players run):
//   cg_teamchattime "1", OSP's other way to hide the team chat, becomes the
//   chat lines' time 1, gone before the next frame. A time of 0 is written as
//   no time, the game's own; the team overlay, which takes its lines' time
//   from cg_teamchattime too, lists the team mates all game long;
// - an element whose seen parts lie wholly outside 0..640 x 0..480; one
//   partly on the screen counts with its box cut at the screen's edges.
std::vector<HudOverlap> CheckHud(const CHUD* elements);

// The elements that take part in the overlaps of one situation, each once,
// in HUD order: what the pictures mark.
std::vector<MarkedElement> MarkedElements(const std::vector<HudOverlap>& overlaps,
                                          HudSituation situation);

// The rect of the outline the pictures draw around a marked element's box:
// a unit outside it, so that it does not cover what it marks, and kept on
// the screen for a line `stroke` units wide.
HudBox MarkOutline(const HudBox& box, double stroke);

// What a player calls an element: "the item pickup message", "the target
// status". The lines of the team chat are all "the team chat", those of the
// team overlay "the team overlay".
std::string ElementPhrase(int element);

// Where the report's sentence sends the player to see the overlaps.
enum class OverlapHint {
    kShowHud,  // the window's Show HUD link
    kPreview,  // the command's picture options
};

// The report's one line about the overlaps, or an empty text when there are
// none: "In a team game your new HUD draws the team chat over the item pickup
// message and the target status; Show HUD shows where." The lines of the
// team chat, those of the team overlay, and the item pickup's text and icon
// are each named as one; each pair of names is named once, at most three
// pairs, then "and N more".
std::string OverlapSentence(const std::vector<HudOverlap>& overlaps, OverlapHint hint);
