// The shapes of the player's HUD picture: operations drawn in one element's rect, icons among them.
// Defined in hud_picture/hud_shapes.cpp.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "hud_picture/draw_ops.h"
#include "tables/klasy.h"

// The colour with another alpha.
inline DrawColour WithAlpha(DrawColour colour, float alpha) {
    colour.alpha = alpha;
    return colour;
}

// A colour of a HUD element record as a drawing colour.
inline DrawColour Colour(const std::array<float, 4>& c) {
    return {c[0], c[1], c[2], c[3]};
}

// Draws the operations of one element into a list: boxes, polygons, lines and
// text in its rect and its font's cells, and the shapes an icon, a bar, the
// lagometer or the weapon list is drawn as.
class ElementPainter {
public:
    ElementPainter(const CHUD& record, int element, std::vector<DrawOp>& ops)
        : record_(record), element_(element), ops_(ops) {}

    void Rect(double x, double y, double width, double height, DrawColour colour);
    void Polygon(std::vector<DrawPoint> points, DrawColour colour);
    void Polyline(std::vector<DrawPoint> points, double width, DrawColour colour);
    // Text with its left cell at x and its top at y, in the element's cells.
    void TextAt(double x, double y, std::string_view text, DrawColour colour);

    // The background, where the element fills its rect.
    void Background();
    // The text placed by textalign at the anchor or in the rect.
    void AlignedText(std::string_view text, DrawColour colour);

    bool IsAnchor() const { return record_.rect[2] == 0 && record_.rect[3] == 0; }
    bool HasArea() const { return record_.rect[2] > 0 && record_.rect[3] > 0; }

    // The shapes of icons, each in the largest square centred in the rect.
    void Cross(DrawColour colour);
    void Shield(DrawColour colour);
    void Box(DrawColour body, DrawColour lid);
    // A disc about the point (u, v) of the square, its radius in parts of the square's size.
    void Disc(double u, double v, double radius, DrawColour colour);
    void Flag(DrawColour colour);
    void Head(float alpha);
    void TeamIcon(DrawColour colour);

    // A bar filled to its part: from the bottom when it stands upright, else
    // from the side its textalign names (from the centre for C).
    void Bar(double part, DrawColour colour);
    // The lagometer: its upper and lower graph across the rect.
    void Graph(float alpha);
    // The weapon boxes with their ammo, the one in hand in the highlight colour.
    void WeaponList(DrawColour highlight);

private:
    // The square a shape is drawn in: the largest one centred in the rect.
    struct Square {
        double x, y, size;
    };
    Square ShapeSquare() const;
    // A point of the shape square, from parts of its size.
    static DrawPoint At(const Square& square, double u, double v);
    // Where a width of `inner` starts when aligned by textalign in `outer`
    // from x; with outer 0, on the point x.
    double AlignedX(double x, double outer, double inner) const;

    const CHUD& record_;
    int element_;
    std::vector<DrawOp>& ops_;
};
