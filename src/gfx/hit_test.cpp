#include "gfx/hit_test.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace tolva {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Brings an angle into [lo, hi] by whole turns. Far-off angles are first
// reduced with fmod so that the stepping cannot run for ages, and a
// non-finite angle becomes NaN, which every range comparison rejects.
double BringIntoRange(double a, double lo, double hi) {
    if (!std::isfinite(a)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (std::fabs(a) > 64.0 * kTwoPi) {
        a = std::fmod(a, kTwoPi);
    }
    while (a < lo) {
        a += kTwoPi;
    }
    while (a > hi) {
        a -= kTwoPi;
    }
    return a;
}

// Where the search point lies seen from the centre: its distance and its
// polar direction relative to the tilt.
struct Probe {
    double d;
    double theta;
};

Probe MakeProbe(double cx, double cy, double ka, double sx, double sy) {
    return {Dist(cx, cy, sx, sy), AngleOf(sx - cx, sy - cy) - ka};
}

// Distance from the centre to the outline along the search direction. The
// polar direction stands in for the parametric angle: exact for circles,
// approximate for ellipses.
double Rho(double r, double he, double theta) { return Dist(0.0, 0.0, r * std::cos(theta), r * he * std::sin(theta)); }

bool OnOutline(const Probe& p, double rho, double tol) { return rho - tol <= p.d && p.d <= rho + tol; }

bool Inside(const Probe& p, double rho, double tol) { return p.d <= rho + tol; }
bool Outside(const Probe& p, double rho, double tol) { return p.d >= rho - tol; }

// Whether the direction theta lies within the arc's angular range.
bool WithinSweep(double sa, double da, double theta) {
    const double lo = da >= 0.0 ? sa : sa + da;
    const double hi = da >= 0.0 ? sa + da : sa;
    const double span = BringIntoRange(hi - lo, 0.0, kTwoPi);
    const double rel = BringIntoRange(theta - lo, 0.0, kTwoPi);
    return span >= rel;
}

bool HitAt(const TPointD& e, double sx, double sy, double tol) { return HitPoint(e.x, e.y, sx, sy, tol); }

bool PickAt(const TPointD& e, double sx, double sy, double tol, double& hx, double& hy) {
    hx = e.x;
    hy = e.y;
    return HitAt(e, sx, sy, tol);
}

bool NearArcEnd(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
                double tol) {
    return HitAt(EllipsePoint(cx, cy, r, he, ka, sa), sx, sy, tol) ||
           HitAt(EllipsePoint(cx, cy, r, he, ka, sa + da), sx, sy, tol);
}

// The arc solids share one gate: the search point must lie inside the
// outline (or, for a region beyond the arc, outside it), and outside the
// arc's angular range only the arc's end points count. Gives the verdict
// where the gate settles it, nothing within the range.
enum class Band { Inside, Outside };

std::optional<bool> ArcGate(Band band, double cx, double cy, double r, double he, double sa, double da, double ka,
                            double sx, double sy, double tol) {
    const Probe p = MakeProbe(cx, cy, ka, sx, sy);
    const double rho = Rho(r, he, p.theta);
    if (!(band == Band::Inside ? Inside(p, rho, tol) : Outside(p, rho, tol))) {
        return false;
    }
    if (!WithinSweep(sa, da, p.theta)) {
        return NearArcEnd(cx, cy, r, he, sa, da, ka, sx, sy, tol);
    }
    return std::nullopt;
}

// A solid is hit when the search point is in it (picking an outline point
// when the outline is hit too, else the centre) or on its outline.
bool HitSolidArc(bool in, double cx, double cy, double r, double he, double sa, double da, double ka, double sx,
                 double sy, double tol, double& hx, double& hy) {
    if (!in) {
        return HitArc(cx, cy, r, he, sa, da, ka, sx, sy, tol, hx, hy);
    }
    if (!HitArc(cx, cy, r, he, sa, da, ka, sx, sy, tol, hx, hy)) {
        hx = cx;
        hy = cy;
    }
    return true;
}

}  // namespace

bool HitEllipse(double cx, double cy, double r, double he, double ka, double sx, double sy, double tol, double& hx,
                double& hy) {
    hx = 0.0;
    hy = 0.0;
    const Probe p = MakeProbe(cx, cy, ka, sx, sy);
    if (!OnOutline(p, Rho(r, he, p.theta), tol)) {
        return false;
    }
    for (int quarter = 0; quarter < 4; ++quarter) {
        if (PickAt(EllipsePoint(cx, cy, r, he, ka, quarter * kPi / 2.0), sx, sy, tol, hx, hy)) {
            return true;
        }
    }
    hx = cx;
    hy = cy;
    return true;
}

bool HitArc(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
            double tol, double& hx, double& hy) {
    if (PickAt(EllipsePoint(cx, cy, r, he, ka, sa), sx, sy, tol, hx, hy) ||
        PickAt(EllipsePoint(cx, cy, r, he, ka, sa + da), sx, sy, tol, hx, hy)) {
        return true;
    }
    hx = cx;
    hy = cy;
    const Probe p = MakeProbe(cx, cy, ka, sx, sy);
    if (!OnOutline(p, Rho(r, he, p.theta), tol)) {
        return false;
    }
    return WithinSweep(sa, da, p.theta);
}

bool HitCurve(bool full, double cx, double cy, double r, double he, double sa, double da, double ka, double sx,
              double sy, double tol, double& hx, double& hy) {
    const double sweep = BringIntoRange(da, -kTwoPi, kTwoPi);
    if (full || std::fabs(sweep) < 1e-12 || std::fabs(sweep - kTwoPi) < 1e-12) {
        return HitEllipse(cx, cy, r, he, ka, sx, sy, tol, hx, hy);
    }
    return HitArc(cx, cy, r, he, sa, sweep, ka, sx, sy, tol, hx, hy);
}

bool InEllipse(double cx, double cy, double r, double he, double ka, double sx, double sy, double tol) {
    const Probe p = MakeProbe(cx, cy, ka, sx, sy);
    return Inside(p, Rho(r, he, p.theta), tol);
}

bool InSector(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
              double tol) {
    return ArcGate(Band::Inside, cx, cy, r, he, sa, da, ka, sx, sy, tol).value_or(true);
}

bool InSegment(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
               double tol) {
    if (const auto gate = ArcGate(Band::Inside, cx, cy, r, he, sa, da, ka, sx, sy, tol)) {
        return *gate;
    }
    const TPointD a = EllipsePoint(cx, cy, r, he, ka, sa);
    const TPointD b = EllipsePoint(cx, cy, r, he, ka, sa + da);
    const TPointD mid = EllipsePoint(cx, cy, r, he, ka, sa + da / 2.0);
    const double s = SideDist(a.x, a.y, b.x, b.y, mid.x, mid.y);
    const double u = SideDist(a.x, a.y, b.x, b.y, sx, sy);
    // The segment lies on the side of the chord where the arc's midpoint is.
    // Below a half turn that is the side away from the centre; above it the
    // centre lies in the segment too.
    return s <= 0.0 ? u <= tol : u >= -tol;
}

void CornerPoints(double cx, double cy, double r, double he, double sa, double da, double ka, TPointD& start,
                  TPointD& end, TPointD& corner) {
    start = EllipsePoint(cx, cy, r, he, ka, sa);
    end = EllipsePoint(cx, cy, r, he, ka, sa + da);
    // The tangent directions are those of a circle, also for an ellipse.
    const double ta = sa + ka + kPi / 2.0;
    const double tb = sa + da + ka - kPi / 2.0;
    double kx = 0.0;
    double ky = 0.0;
    if (LineCrossFine(kx, ky, start.x, start.y, start.x + 10.0 * std::cos(ta), start.y + 10.0 * std::sin(ta), end.x,
                      end.y, end.x + 10.0 * std::cos(tb), end.y + 10.0 * std::sin(tb)) == 0) {
        corner = {cx, cy};
    } else {
        corner = {kx, ky};
    }
}

bool InCorner(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
              double tol) {
    if (const auto gate = ArcGate(Band::Outside, cx, cy, r, he, sa, da, ka, sx, sy, tol)) {
        return *gate;
    }
    TPointD a;
    TPointD b;
    TPointD k;
    CornerPoints(cx, cy, r, he, sa, da, ka, a, b, k);
    const double g = SideDist(a.x, a.y, b.x, b.y, cx, cy);
    const double h = SideDist(a.x, a.y, k.x, k.y, sx, sy);
    const double i = SideDist(k.x, k.y, b.x, b.y, sx, sy);
    return g >= 0.0 ? h >= -tol && i >= -tol : h <= tol && i <= tol;
}

bool InRing(int ring, double cx, double cy, double r, double he, double sa, double da, double ka, double ri, double sx,
            double sy, double tol) {
    const double hi = RingInnerRatio(ring, r, he, ri);
    const Probe p = MakeProbe(cx, cy, ka, sx, sy);
    if (Rho(r, he, p.theta) + tol < p.d || Rho(ri, hi, p.theta) - tol > p.d) {
        return false;
    }
    const double turns = std::fabs(da) / kTwoPi;
    if (turns - std::floor(turns) < 1e-12) {
        return true;
    }
    return WithinSweep(sa, da, p.theta) || NearArcEnd(cx, cy, r, he, sa, da, ka, sx, sy, tol) ||
           NearArcEnd(cx, cy, ri, hi, sa, da, ka, sx, sy, tol);
}

bool HitSolidEllipse(double cx, double cy, double r, double he, double ka, double sx, double sy, double tol, double& hx,
                     double& hy) {
    if (!InEllipse(cx, cy, r, he, ka, sx, sy, tol)) {
        return HitEllipse(cx, cy, r, he, ka, sx, sy, tol, hx, hy);
    }
    if (!HitEllipse(cx, cy, r, he, ka, sx, sy, tol, hx, hy)) {
        hx = cx;
        hy = cy;
    }
    return true;
}

bool HitSolidSector(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
                    double tol, double& hx, double& hy) {
    return HitSolidArc(InSector(cx, cy, r, he, sa, da, ka, sx, sy, tol), cx, cy, r, he, sa, da, ka, sx, sy, tol, hx,
                       hy);
}

bool HitSolidSegment(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
                     double tol, double& hx, double& hy) {
    return HitSolidArc(InSegment(cx, cy, r, he, sa, da, ka, sx, sy, tol), cx, cy, r, he, sa, da, ka, sx, sy, tol, hx,
                       hy);
}

bool HitSolidCorner(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
                    double tol, double& hx, double& hy) {
    TPointD a;
    TPointD b;
    TPointD k;
    CornerPoints(cx, cy, r, he, sa, da, ka, a, b, k);
    if (PickAt(a, sx, sy, tol, hx, hy) || PickAt(b, sx, sy, tol, hx, hy) || PickAt(k, sx, sy, tol, hx, hy)) {
        return true;
    }
    return HitSolidArc(InCorner(cx, cy, r, he, sa, da, ka, sx, sy, tol), cx, cy, r, he, sa, da, ka, sx, sy, tol, hx,
                       hy);
}

bool HitSolidRing(int ring, double cx, double cy, double r, double ri, double he, double sa, double da, double ka,
                  double sx, double sy, double tol, double& hx, double& hy) {
    // An arc hit counts here only when it picked an end point; the body of
    // the ring is judged by InRing below.
    if (HitArc(cx, cy, r, he, sa, da, ka, sx, sy, tol, hx, hy) && !EqualPt(hx, hy, cx, cy)) {
        return true;
    }
    const double hi = RingInnerRatio(ring, r, he, ri);
    if (HitArc(cx, cy, ri, hi, sa, da, ka, sx, sy, tol, hx, hy) && !EqualPt(hx, hy, cx, cy)) {
        return true;
    }
    if (InRing(ring, cx, cy, r, he, sa, da, ka, ri, sx, sy, tol)) {
        hx = cx;
        hy = cy;
        return true;
    }
    return false;
}

}  // namespace tolva
