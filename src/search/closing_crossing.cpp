#include "search/closing_crossing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolva {

namespace {

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Two lines: each coordinate is taken from the line along which it changes
// least, y from the flatter line at the crossing's x and then x from the
// steeper one at that y, so that a crossing with a level or upright line
// has that line's own coordinate to the last digit, and a corner of a
// rectangle closes exactly at its corner.
ClosingCrossings LineLine(const ClosingCarrier& k, const ClosingCarrier& l) {
    const double kx = k.b.x - k.a.x, ky = k.b.y - k.a.y, lx = l.b.x - l.a.x, ly = l.b.y - l.a.y;
    const double d = Cross(kx, ky, lx, ly);
    if (d == 0 || !std::isfinite(d)) return {};
    const double t = Cross(l.a.x - k.a.x, l.a.y - k.a.y, lx, ly) / d;
    const double x = k.a.x + t * kx;
    const bool kFlatter = std::fabs(ky) * std::hypot(lx, ly) <= std::fabs(ly) * std::hypot(kx, ky);
    const ClosingCarrier& flat = kFlatter ? k : l;
    const ClosingCarrier& steep = kFlatter ? l : k;
    const double fx = flat.b.x - flat.a.x, fy = flat.b.y - flat.a.y;
    const double sx = steep.b.x - steep.a.x, sy = steep.b.y - steep.a.y;
    const double y = flat.a.y + (x - flat.a.x) * fy / fx;
    return {1, {TPointD{steep.a.x + (y - steep.a.y) * sx / sy, y}}};
}

// Through the foot of the centre on the line, so that the two points lie
// on the line as closely as the foot does.
ClosingCrossings LineCircle(const ClosingCarrier& line, const ClosingCarrier& circle, double tolerance) {
    const TPointD f = Project(line, circle.c);
    const double d = Dist(f.x, f.y, circle.c.x, circle.c.y), r = std::fabs(circle.r);
    if (!(d <= r + tolerance)) return {};
    if (d >= r) return {1, {f}};
    const double h = std::sqrt((r - d) * (r + d));
    const double dx = line.b.x - line.a.x, dy = line.b.y - line.a.y, n = std::hypot(dx, dy);
    return {2, {TPointD{f.x - dx / n * h, f.y - dy / n * h}, TPointD{f.x + dx / n * h, f.y + dy / n * h}}};
}

// In the ellipse's own frame, its tilt turned back and its axes made one
// long, the ellipse is the unit circle and the line a line: the crossings
// are found there as a circle's are, through the foot of the centre on the
// line, taken back into the drawing and onto the drawn line itself, so that
// a level or upright line keeps its own coordinate and a line through a
// vertex meets it at the vertex's very numbers. A line that passes within
// tolerance of the ellipse touches it at the foot.
ClosingCrossings LineEllipse(const ClosingCarrier& line, const ClosingCarrier& ellipse, double tolerance) {
    const double a = std::fabs(ellipse.r), b = std::fabs(ellipse.r * ellipse.ratio);
    const auto unit = [&](const TPointD& p) {
        const TPointD q = Untilted(ellipse, p);
        return TPointD{q.x / a, q.y / b};
    };
    const auto back = [&](const TPointD& q) { return Project(line, Tilted(ellipse, {q.x * a, q.y * b})); };
    const TPointD p = unit(line.a), q = unit(line.b);
    const double dx = q.x - p.x, dy = q.y - p.y, n = std::hypot(dx, dy);
    if (!(n > 0) || !std::isfinite(n)) return {};
    const double ux = dx / n, uy = dy / n;
    // The foot of the centre on the line, and how far the crossings lie
    // either side of it.
    const double along = -(p.x * ux + p.y * uy);
    const TPointD foot{p.x + along * ux, p.y + along * uy};
    const double d = std::hypot(foot.x, foot.y);
    if (!(d < 1)) {
        const TPointD at = back(foot);
        if (!(DistanceTo(ellipse, at) <= tolerance)) return {};
        return {1, {at}};
    }
    const double h = std::sqrt((1 - d) * (1 + d));
    return {2, {back({foot.x - ux * h, foot.y - uy * h}), back({foot.x + ux * h, foot.y + uy * h})}};
}

ClosingCrossings CircleCircle(const ClosingCarrier& k, const ClosingCarrier& l, double tolerance) {
    const double dx = l.c.x - k.c.x, dy = l.c.y - k.c.y, d = std::hypot(dx, dy);
    const double r1 = std::fabs(k.r), r2 = std::fabs(l.r);
    if (d == 0 || !(d <= r1 + r2 + tolerance) || !(d >= std::fabs(r1 - r2) - tolerance)) return {};
    const double a = (d * d + (r1 - r2) * (r1 + r2)) / (2 * d);
    const double h2 = (r1 - a) * (r1 + a);
    const TPointD m{k.c.x + dx / d * a, k.c.y + dy / d * a};
    if (!(h2 > 0)) return {1, {m}};
    const double h = std::sqrt(h2);
    return {2, {TPointD{m.x + dy / d * h, m.y - dx / d * h}, TPointD{m.x - dy / d * h, m.y + dx / d * h}}};
}

}  // namespace

ClosingCrossings CurvesCrossNear(const ClosingCarrier& k, const ClosingCarrier& l, const TPointD& near,
                                 double tolerance) {
    TPointD p = near;
    double apart = std::numeric_limits<double>::infinity();
    for (int round = 0; round < 200; ++round) {
        const TPointD q = Project(l, Project(k, p));
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return {};
        const double off = DistanceTo(k, q);
        const double moved = Dist(p.x, p.y, q.x, q.y);
        p = q;
        if (!(off < apart)) break;
        apart = off;
        if (moved == 0) break;
    }
    if (!(apart <= tolerance)) return {};
    return {1, {p}};
}

ClosingCrossings CrossingsOf(const ClosingCarrier& k, const ClosingCarrier& l, double tolerance, const TPointD& near) {
    if (k.shape == ClosingShape::None || l.shape == ClosingShape::None) return {};
    if (k.shape == ClosingShape::Line && l.shape == ClosingShape::Line) return LineLine(k, l);
    if (k.shape == ClosingShape::Line) {
        return l.shape == ClosingShape::Ellipse ? LineEllipse(k, l, tolerance) : LineCircle(k, l, tolerance);
    }
    if (l.shape == ClosingShape::Line) {
        return k.shape == ClosingShape::Ellipse ? LineEllipse(l, k, tolerance) : LineCircle(l, k, tolerance);
    }
    if (k.shape == ClosingShape::Ellipse || l.shape == ClosingShape::Ellipse)
        return CurvesCrossNear(k, l, near, tolerance);
    return CircleCircle(k, l, tolerance);
}

}  // namespace tolva
