#include "gfx/solid_arc.h"

#include <cmath>
#include <numbers>

#include "gfx/geometry.h"
#include "gfx/work_points.h"

namespace tolva {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kSteps = 72;

// Shape codes are whole numbers stored as text; they are compared as doubles.
bool IsShape(double p, double shape) { return std::fabs(p - shape) <= 1e-12; }

class SolidOutline {
public:
    SolidOutline(double cx, double cy, double r, double he, double ka)
        : m_cx(cx), m_cy(cy), m_r(r), m_he(he), m_ka(ka) {}

    void Add(double t) const { AddOn(m_r, m_he, t); }

    // The point at parametric angle t of the ellipse with the same centre and
    // tilt but first semi-axis r and ratio he.
    void AddOn(double r, double he, double t) const {
        const TPointD e = EllipsePoint(m_cx, m_cy, r, he, m_ka, t);
        AddWorkPt(e.x, e.y);
    }

    void AddCentre() const { AddWorkPt(m_cx, m_cy); }

    // The 73 points from sa through da.
    void AddArc(double sa, double da) const {
        const double h = da / kSteps;
        for (int i = 0; i <= kSteps; ++i) {
            Add(sa + i * h);
        }
    }

    // count points at steps of 5 degrees from t = 0.
    void AddWhole(int count) const {
        for (int i = 0; i < count; ++i) {
            Add(i * kPi / 36.0);
        }
    }

    // Where the lines touching the arc at its two ends meet; the directions are
    // those of a circle, also on an ellipse. Parallel tangents (a half turn)
    // meet nowhere, and the shape closes at the centre instead.
    void AddTangentCorner(double sa, double da) const {
        const TPointD a = EllipsePoint(m_cx, m_cy, m_r, m_he, m_ka, sa);
        const TPointD b = EllipsePoint(m_cx, m_cy, m_r, m_he, m_ka, sa + da);
        const double ta = sa + m_ka + kPi / 2.0;
        const double tb = sa + da + m_ka - kPi / 2.0;
        double kx = m_cx;
        double ky = m_cy;
        LineCross(kx, ky, a.x, a.y, a.x + 10.0 * std::cos(ta), a.y + 10.0 * std::sin(ta), b.x, b.y,
                  b.x + 10.0 * std::cos(tb), b.y + 10.0 * std::sin(tb));
        AddWorkPt(kx, ky);
    }

private:
    double m_cx, m_cy, m_r, m_he, m_ka;
};

void FilledArc(Canvas& C, const SolidOutline& o, double sa, double da, double p) {
    if (IsShape(p, kShapeEllipse)) {
        o.AddWhole(kSteps);
    } else {
        o.AddArc(sa, da);
        if (IsShape(p, kShapeSector)) {
            o.AddCentre();
        } else if (!IsShape(p, kShapeSegment)) {
            o.AddTangentCorner(sa, da);
        }
    }
    DrawWorkPolygon(C);
}

void ArcLine(Canvas& C, const SolidOutline& o, double sa, double da, double p) {
    if (IsShape(p, kShapeEllipse)) {
        o.AddWhole(kSteps + 1);
    } else {
        o.AddArc(sa, da);
    }
    DrawWorkPolyline(C);
}

// Out along the outer arc, back along the inner one. An inner radius of 0
// puts every inner point on the centre, so the ring becomes a filled sector.
void Ring(Canvas& C, const SolidOutline& o, int ring, double r, double he, double sa, double da, double ri) {
    o.AddArc(sa, da);
    const double hi = RingInnerRatio(ring, r, he, ri);
    const double h = da / kSteps;
    for (int j = 0; j <= kSteps; ++j) {
        o.AddOn(ri, hi, (sa + da) - j * h);
    }
    DrawWorkPolygon(C);
}

}  // namespace

void GraSolidArc(Canvas& C, int code, double cx, double cy, double r, double he, double ka, double sa, double da,
                 double p) {
    const SolidOutline o(cx, cy, r, he, ka);
    switch (code) {
        case kSolidArc: FilledArc(C, o, sa, da, p); return;
        case kSolidArcLine: ArcLine(C, o, sa, da, p); return;
        case kSolidRing: Ring(C, o, 0, r, he, sa, da, p); return;
        case kSolidRingEven: Ring(C, o, 1, r, he, sa, da, p); return;
        default: return;
    }
}

}  // namespace tolva
