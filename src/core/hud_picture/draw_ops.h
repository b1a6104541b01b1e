// The plain drawing operations a HUD picture is made of, on the game's
// 640 x 480 virtual screen, and the colours both pictures share.
#pragma once

#include <string>
#include <vector>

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
