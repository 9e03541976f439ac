#include "search/piece.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gfx/geometry.h"

namespace tolva {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// A crossing found a rounding beyond a piece's end still counts: a line that
// stops exactly on another one must meet it whichever way the last bit went.
constexpr double kSlack = 1e-9;

bool Within(double t) { return t >= -kSlack && t <= 1 + kSlack; }
double Clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

// The t of angle phi on arc p, or a value outside [0, 1] when phi is off it.
// Angles just short of the start are taken as the start itself, not as a
// whole turn on.
double ArcT(const Piece& p, double phi) {
    double delta = std::fmod(p.d > 0 ? phi - p.s : p.s - phi, kTurn);
    if (delta < 0) delta += kTurn;
    const double sweep = std::fabs(p.d);
    if (sweep <= 0) return delta == 0 ? 0 : 2;
    if (delta > kTurn - kSlack * sweep) delta -= kTurn;
    return delta / sweep;
}

void Add(Crossings& out, double ta, double tb, PiecePoint at) {
    if (!Within(ta) || !Within(tb) || out.n == 2) return;
    out.c[static_cast<std::size_t>(out.n++)] = {Clamp01(ta), Clamp01(tb), at};
}

Crossings LineLine(const Piece& a, const Piece& b) {
    Crossings out;
    const double vx = a.bx - a.ax, vy = a.by - a.ay;
    const double wx = b.bx - b.ax, wy = b.by - b.ay;
    const double den = vx * wy - vy * wx;
    if (den == 0) return out;
    const double ex = b.ax - a.ax, ey = b.ay - a.ay;
    const double ta = (ex * wy - ey * wx) / den;
    const double tb = (ex * vy - ey * vx) / den;
    Add(out, ta, tb, PieceAt(a, Clamp01(ta)));
    return out;
}

// The t on line l of the points where it meets the circle of arc c.
int LineCircle(const Piece& l, const Piece& c, double t[2]) {
    const double vx = l.bx - l.ax, vy = l.by - l.ay;
    const double fx = l.ax - c.cx, fy = l.ay - c.cy;
    const double qa = vx * vx + vy * vy;
    if (qa == 0) return 0;
    const double qb = 2 * (vx * fx + vy * fy);
    const double qc = fx * fx + fy * fy - c.r * c.r;
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return 0;
    // The root of larger size first, the other from the product: no loss
    // when qb dwarfs the root of the discriminant.
    const double q = -0.5 * (qb + std::copysign(std::sqrt(disc), qb));
    if (q == 0) {
        t[0] = 0;
        return 1;
    }
    t[0] = q / qa;
    t[1] = qc / q;
    return disc == 0 ? 1 : 2;
}

Crossings LineArc(const Piece& l, const Piece& c, bool lineFirst) {
    Crossings out;
    double t[2] = {0, 0};
    const int n = LineCircle(l, c, t);
    for (int k = 0; k < n; ++k) {
        const PiecePoint at = PieceAt(l, Clamp01(t[k]));
        const double tc = ArcT(c, std::atan2(at.y - c.cy, at.x - c.cx));
        if (lineFirst) {
            Add(out, t[k], tc, at);
        } else {
            Add(out, tc, t[k], at);
        }
    }
    return out;
}

Crossings ArcArc(const Piece& a, const Piece& b) {
    Crossings out;
    const double dx = b.cx - a.cx, dy = b.cy - a.cy;
    const double d = Dist(0, 0, dx, dy);
    if (d == 0 || d > a.r + b.r || d < std::fabs(a.r - b.r)) return out;
    const double along = (a.r * a.r - b.r * b.r + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, a.r * a.r - along * along));
    const double mx = a.cx + along * dx / d, my = a.cy + along * dy / d;
    const PiecePoint pts[2] = {{mx - h * dy / d, my + h * dx / d}, {mx + h * dy / d, my - h * dx / d}};
    for (int k = 0; k < (h == 0 ? 1 : 2); ++k) {
        const PiecePoint at = pts[k];
        Add(out, ArcT(a, std::atan2(at.y - a.cy, at.x - a.cx)), ArcT(b, std::atan2(at.y - b.cy, at.x - b.cx)), at);
    }
    return out;
}

}  // namespace

PieceBox BoxOf(const Piece& p) {
    if (p.arc) {
        const double r = std::fabs(p.r) * (1 + 1e-6);
        return {p.cx - r, p.cy - r, p.cx + r, p.cy + r};
    }
    const double grow = 1e-6 * (std::fabs(p.bx - p.ax) + std::fabs(p.by - p.ay));
    return {std::min(p.ax, p.bx) - grow, std::min(p.ay, p.by) - grow, std::max(p.ax, p.bx) + grow,
            std::max(p.ay, p.by) + grow};
}

Piece LinePiece(double ax, double ay, double bx, double by) {
    Piece p;
    p.ax = ax;
    p.ay = ay;
    p.bx = bx;
    p.by = by;
    return p;
}

Piece ArcPiece(double cx, double cy, double r, double s, double d) {
    Piece p;
    p.arc = true;
    p.cx = cx;
    p.cy = cy;
    p.r = r;
    p.s = s;
    p.d = d;
    return p;
}

PiecePoint PieceAt(const Piece& p, double t) {
    if (!p.arc) return {p.ax + t * (p.bx - p.ax), p.ay + t * (p.by - p.ay)};
    const double a = p.s + t * p.d;
    return {p.cx + p.r * std::cos(a), p.cy + p.r * std::sin(a)};
}

double PieceLength(const Piece& p) { return p.arc ? p.r * std::fabs(p.d) : Dist(p.ax, p.ay, p.bx, p.by); }

Nearest NearestOnPiece(const Piece& p, double x, double y) {
    if (!p.arc) return NearestOnLine(p.ax, p.ay, p.bx, p.by, x, y);
    const double fromCentre = Dist(x, y, p.cx, p.cy);
    if (fromCentre > 0) {
        const double t = ArcT(p, std::atan2(y - p.cy, x - p.cx));
        if (t >= 0 && t <= 1) return {t, std::fabs(fromCentre - p.r)};
    }
    const PiecePoint s = PieceAt(p, 0), e = PieceAt(p, 1);
    const double ds = Dist(x, y, s.x, s.y), de = Dist(x, y, e.x, e.y);
    return ds <= de ? Nearest{0, ds} : Nearest{1, de};
}

Crossings Cross(const Piece& a, const Piece& b) {
    if (Apart(BoxOf(a), BoxOf(b))) return {};
    if (!a.arc && !b.arc) return LineLine(a, b);
    if (!a.arc) return LineArc(a, b, true);
    if (!b.arc) return LineArc(b, a, false);
    return ArcArc(a, b);
}

}  // namespace tolva
