#include "search/closing_crossing.h"

#include <cmath>

namespace tolva {

namespace {

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Two lines: each coordinate is taken from the line along which it changes
// least, so that a crossing with a level or upright line has that line's
// own coordinate to the last digit, and a corner of a rectangle closes
// exactly at its corner.
Crossings LineLine(const Carrier& k, const Carrier& l) {
    const double kx = k.b.x - k.a.x, ky = k.b.y - k.a.y, lx = l.b.x - l.a.x, ly = l.b.y - l.a.y;
    const double d = Cross(kx, ky, lx, ly);
    if (d == 0 || !std::isfinite(d)) return {};
    const double wx = l.a.x - k.a.x, wy = l.a.y - k.a.y;
    const double t = Cross(wx, wy, lx, ly) / d, u = Cross(wx, wy, kx, ky) / d;
    const TPointD onK{k.a.x + t * kx, k.a.y + t * ky}, onL{l.a.x + u * lx, l.a.y + u * ly};
    const double kLength = std::hypot(kx, ky), lLength = std::hypot(lx, ly);
    Crossings c{1, {}};
    c.at[0].x = std::fabs(kx) * lLength <= std::fabs(lx) * kLength ? onK.x : onL.x;
    c.at[0].y = std::fabs(ky) * lLength <= std::fabs(ly) * kLength ? onK.y : onL.y;
    return c;
}

// Through the foot of the centre on the line, so that the two points lie
// on the line as closely as the foot does.
Crossings LineCircle(const Carrier& line, const Carrier& circle, double tolerance) {
    const TPointD f = Project(line, circle.c);
    const double d = Dist(f.x, f.y, circle.c.x, circle.c.y), r = std::fabs(circle.r);
    if (!(d <= r + tolerance)) return {};
    if (d >= r) return {1, {f}};
    const double h = std::sqrt((r - d) * (r + d));
    const double dx = line.b.x - line.a.x, dy = line.b.y - line.a.y, n = std::hypot(dx, dy);
    return {2, {TPointD{f.x - dx / n * h, f.y - dy / n * h}, TPointD{f.x + dx / n * h, f.y + dy / n * h}}};
}

Crossings CircleCircle(const Carrier& k, const Carrier& l, double tolerance) {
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

Crossings CrossingsOf(const Carrier& k, const Carrier& l, double tolerance) {
    if (k.shape == CarrierShape::None || l.shape == CarrierShape::None) return {};
    if (k.shape == CarrierShape::Line && l.shape == CarrierShape::Line) return LineLine(k, l);
    if (k.shape == CarrierShape::Line) return LineCircle(k, l, tolerance);
    if (l.shape == CarrierShape::Line) return LineCircle(l, k, tolerance);
    return CircleCircle(k, l, tolerance);
}

}  // namespace tolva
