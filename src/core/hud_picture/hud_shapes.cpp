// The shapes of the player's HUD picture: one element's operations and the icons built of them.
#include "hud_picture/hud_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

// The weapons of the weapon list: their ammo, and the one in hand.
constexpr const char* kWeaponAmmo[] = {"100", "10", "25", "80", "10"};
constexpr int kWeaponCount = 5;
constexpr int kWeaponInHand = 2;
// A weapon list this low on the screen runs across it, else down it.
constexpr int kAcrossFromY = 360;

// Colours of the shapes.
constexpr DrawColour kSkinColour{0.85f, 0.68f, 0.52f, 1};
constexpr DrawColour kVisorColour{0.15f, 0.15f, 0.18f, 1};
constexpr DrawColour kPoleColour{0.8f, 0.8f, 0.8f, 1};
constexpr DrawColour kWeaponColour{0.8f, 0.82f, 0.85f, 1};
constexpr DrawColour kGraphUpperColour{0.3f, 0.5f, 1.0f, 1};
constexpr DrawColour kGraphLowerColour{0.2f, 0.9f, 0.3f, 1};
constexpr DrawColour kShadowColour{0, 0, 0, 1};
constexpr DrawColour kWhite{1, 1, 1, 1};
constexpr double kPi = 3.14159265358979323846;

// The lagometer's sample: heights of the upper and lower graph, in parts of half its height.
constexpr double kGraphUpper[] = {0.2, 0.3, 0.25, 0.5, 0.3, 0.2, 0.35, 0.3,
                                  0.6, 0.3, 0.25, 0.2, 0.4, 0.3, 0.25, 0.3};
constexpr double kGraphLower[] = {0.4, 0.45, 0.4,  0.5, 0.8, 0.45, 0.4,  0.42,
                                  0.4, 0.5,  0.45, 0.4, 0.4, 0.55, 0.45, 0.4};

}  // namespace

void ElementPainter::Rect(double x, double y, double width, double height, DrawColour colour) {
    DrawOp op;
    op.kind = DrawKind::kRect;
    op.element = element_;
    op.colour = colour;
    op.x = x, op.y = y, op.width = width, op.height = height;
    ops_.push_back(std::move(op));
}

void ElementPainter::Polygon(std::vector<DrawPoint> points, DrawColour colour) {
    DrawOp op;
    op.kind = DrawKind::kPolygon;
    op.element = element_;
    op.colour = colour;
    op.points = std::move(points);
    ops_.push_back(std::move(op));
}

void ElementPainter::Polyline(std::vector<DrawPoint> points, double width, DrawColour colour) {
    DrawOp op;
    op.kind = DrawKind::kPolyline;
    op.element = element_;
    op.colour = colour;
    op.points = std::move(points);
    op.lineWidth = width;
    ops_.push_back(std::move(op));
}

void ElementPainter::TextAt(double x, double y, std::string_view text, DrawColour colour) {
    const double cellWidth = record_.fontsize[0];
    const double cellHeight = record_.fontsize[1];
    if (text.empty() || cellWidth <= 0 || cellHeight <= 0) return;
    DrawOp op;
    op.kind = DrawKind::kText;
    op.element = element_;
    op.x = x, op.y = y, op.width = cellWidth, op.height = cellHeight;
    op.text = text;
    op.bold = record_.font == kFontIdBlock;
    if (record_.textstyle == 1) {
        // The game's drop shadow, an eighth of a character down and to the right.
        const double offset = std::max(1.0, cellHeight / 8);
        DrawOp shadow = op;
        shadow.x += offset;
        shadow.y += offset;
        shadow.colour = WithAlpha(kShadowColour, colour.alpha);
        shadow.shadow = true;
        ops_.push_back(std::move(shadow));
    }
    op.colour = colour;
    ops_.push_back(std::move(op));
}

void ElementPainter::Background() {
    if (record_.fill && HasArea()) {
        Rect(record_.rect[0], record_.rect[1], record_.rect[2], record_.rect[3],
             Colour(record_.bgcolor));
    }
}

void ElementPainter::AlignedText(std::string_view text, DrawColour colour) {
    const double width = static_cast<double>(text.size()) * record_.fontsize[0];
    const double x = record_.rect[0];
    const double y = record_.rect[1];
    if (IsAnchor()) {
        TextAt(AlignedX(x, 0, width), y, text, colour);
    } else if (HasArea()) {
        TextAt(AlignedX(x, record_.rect[2], width),
               y + (record_.rect[3] - record_.fontsize[1]) / 2.0, text, colour);
    }
}

ElementPainter::Square ElementPainter::ShapeSquare() const {
    const double size = std::min(record_.rect[2], record_.rect[3]);
    return {record_.rect[0] + (record_.rect[2] - size) / 2,
            record_.rect[1] + (record_.rect[3] - size) / 2, size};
}

DrawPoint ElementPainter::At(const Square& square, double u, double v) {
    return {square.x + u * square.size, square.y + v * square.size};
}

void ElementPainter::Cross(DrawColour colour) {
    const Square s = ShapeSquare();
    const double a = 0.1;
    const double b = 0.36;
    const double c = 0.64;
    const double d = 0.9;
    Polygon({At(s, b, a), At(s, c, a), At(s, c, b), At(s, d, b), At(s, d, c), At(s, c, c),
             At(s, c, d), At(s, b, d), At(s, b, c), At(s, a, c), At(s, a, b), At(s, b, b)},
            colour);
}

void ElementPainter::Shield(DrawColour colour) {
    const Square s = ShapeSquare();
    Polygon({At(s, 0.15, 0.12), At(s, 0.5, 0.06), At(s, 0.85, 0.12), At(s, 0.82, 0.55),
             At(s, 0.5, 0.94), At(s, 0.18, 0.55)},
            colour);
}

void ElementPainter::Box(DrawColour body, DrawColour lid) {
    const Square s = ShapeSquare();
    Rect(s.x + 0.12 * s.size, s.y + 0.3 * s.size, 0.76 * s.size, 0.58 * s.size, body);
    Rect(s.x + 0.08 * s.size, s.y + 0.18 * s.size, 0.84 * s.size, 0.16 * s.size, lid);
}

void ElementPainter::Disc(double u, double v, double radius, DrawColour colour) {
    constexpr int kSides = 24;
    // The corners of the polygon on the unit circle, worked out once.
    static const std::array<DrawPoint, kSides> kCircle = [] {
        std::array<DrawPoint, kSides> corners;
        for (int k = 0; k < kSides; ++k) {
            const double angle = 2 * kPi * k / kSides;
            corners[k] = {std::cos(angle), std::sin(angle)};
        }
        return corners;
    }();
    const Square s = ShapeSquare();
    std::vector<DrawPoint> points;
    points.reserve(kSides);
    for (const DrawPoint& corner : kCircle) {
        points.push_back(At(s, u + radius * corner.x, v + radius * corner.y));
    }
    Polygon(std::move(points), colour);
}

void ElementPainter::Flag(DrawColour colour) {
    const Square s = ShapeSquare();
    Rect(s.x + 0.2 * s.size, s.y + 0.1 * s.size, 0.07 * s.size, 0.8 * s.size,
         WithAlpha(kPoleColour, colour.alpha));
    Polygon({At(s, 0.27, 0.1), At(s, 0.85, 0.3), At(s, 0.27, 0.5)}, colour);
}

void ElementPainter::Head(float alpha) {
    Disc(0.5, 0.45, 0.32, WithAlpha(kSkinColour, alpha));
    const Square s = ShapeSquare();
    Rect(s.x + 0.26 * s.size, s.y + 0.36 * s.size, 0.48 * s.size, 0.12 * s.size,
         WithAlpha(kVisorColour, alpha));
}

void ElementPainter::TeamIcon(DrawColour colour) {
    const Square s = ShapeSquare();
    Rect(s.x + 0.1 * s.size, s.y + 0.1 * s.size, 0.8 * s.size, 0.8 * s.size, colour);
}

void ElementPainter::Bar(double part, DrawColour colour) {
    const double x = record_.rect[0];
    const double y = record_.rect[1];
    const double width = record_.rect[2];
    const double height = record_.rect[3];
    if (height > width) {
        Rect(x, y + height * (1 - part), width, height * part, colour);
        return;
    }
    const double filled = width * part;
    Rect(AlignedX(x, width, filled), y, filled, height, colour);
}

void ElementPainter::Graph(float alpha) {
    const double x = record_.rect[0];
    const double y = record_.rect[1];
    const double width = record_.rect[2];
    const double half = record_.rect[3] / 2.0;
    constexpr int kPoints = static_cast<int>(sizeof kGraphUpper / sizeof kGraphUpper[0]);
    std::vector<DrawPoint> upper;
    std::vector<DrawPoint> lower;
    upper.reserve(kPoints);
    lower.reserve(kPoints);
    for (int k = 0; k < kPoints; ++k) {
        const double at = x + width * k / (kPoints - 1);
        upper.push_back({at, y + half - half * kGraphUpper[k]});
        lower.push_back({at, y + 2 * half - half * kGraphLower[k]});
    }
    const double line = std::max(0.5, record_.rect[3] / 32.0);
    Polyline(std::move(upper), line, WithAlpha(kGraphUpperColour, alpha));
    Polyline(std::move(lower), line, WithAlpha(kGraphLowerColour, alpha));
}

void ElementPainter::WeaponList(DrawColour highlight) {
    const double width = record_.rect[2];
    const double height = record_.rect[3];
    const bool across = record_.rect[1] >= kAcrossFromY;
    double x = record_.rect[0];
    double y = record_.rect[1];
    if (across) x = AlignedX(x, width, width * kWeaponCount);
    for (int k = 0; k < kWeaponCount; ++k) {
        if (record_.fill) Rect(x, y, width, height, Colour(record_.bgcolor));
        if (k == kWeaponInHand) Rect(x, y, width, height, highlight);
        const double icon = std::max(0.0, height - 2);
        Rect(x + 1, y + 1, icon, icon, kWeaponColour);
        TextAt(x + height + 1, y + (height - record_.fontsize[1]) / 2.0, kWeaponAmmo[k], kWhite);
        if (across) {
            x += width;
        } else {
            y += height;
        }
    }
}

double ElementPainter::AlignedX(double x, double outer, double inner) const {
    if (record_.textalign == kAlignCenter) return x + (outer - inner) / 2;
    if (record_.textalign == kAlignRight) return x + outer - inner;
    return x;
}
