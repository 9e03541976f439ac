#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace tolva {

// One straight or circular stretch of a carrier's body, in drawing
// millimetres, with a direction: a line from (ax, ay) to (bx, by), or an arc
// of the circle (cx, cy, r) from angle s turning by d radians (d < 0
// clockwise). A point of it is named by t in [0, 1] from its start.
struct Piece {
    bool arc = false;
    double ax = 0, ay = 0, bx = 0, by = 0;
    double cx = 0, cy = 0, r = 0, s = 0, d = 0;
};

struct PiecePoint {
    double x = 0, y = 0;
};

Piece LinePiece(double ax, double ay, double bx, double by);
Piece ArcPiece(double cx, double cy, double r, double s, double d);

PiecePoint PieceAt(const Piece& p, double t);
double PieceLength(const Piece& p);

// The point of p nearest to (x, y), as t, and its distance.
struct Nearest {
    double t = 0, dist = 0;
};
Nearest NearestOnPiece(const Piece& p, double x, double y);
// The same for the line from (ax, ay) to (bx, by), for the walks that look
// at many lines without making pieces of them.
inline Nearest NearestOnLine(double ax, double ay, double bx, double by, double x, double y) {
    const double vx = bx - ax, vy = by - ay;
    const double len2 = vx * vx + vy * vy;
    const double t = len2 == 0 ? 0 : std::clamp(((x - ax) * vx + (y - ay) * vy) / len2, 0.0, 1.0);
    const double dx = ax + t * vx - x, dy = ay + t * vy - y;
    return {t, std::sqrt(dx * dx + dy * dy)};
}

// A box round a piece (an arc: round its whole circle), grown far beyond
// the slack a crossing may lie off the piece and beyond the rounding of its
// t, so that pieces whose boxes are apart never meet. Most pairs that the
// chords of curves make are told apart by their boxes, before any division.
struct PieceBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
PieceBox BoxOf(const Piece& p);
// False where a number is not finite: such pieces take the long way.
inline bool Apart(const PieceBox& a, const PieceBox& b) {
    return a.x2 < b.x1 || b.x2 < a.x1 || a.y2 < b.y1 || b.y2 < a.y1;
}

// Where a and b meet: up to two points, each with its t on a and on b. Pieces
// that run along each other (parallel lines, concentric arcs) meet nowhere
// here: where they overlap, one's end lies on the other's body, and callers
// find that as a touch.
struct Crossing {
    double ta = 0, tb = 0;
    PiecePoint at;
};
struct Crossings {
    int n = 0;
    std::array<Crossing, 2> c{};
};
Crossings Cross(const Piece& a, const Piece& b);

}  // namespace tolva
