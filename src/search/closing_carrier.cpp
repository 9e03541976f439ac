#include "search/closing_carrier.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "drawing/arc_angles.h"
#include "drawing/draw_scale.h"

namespace tolva {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// A stored number in the numbers of frame; the same double where the
// scales agree.
double In(double v, double scale, double frame) { return scale == frame ? v : v / scale * frame; }

bool Finite(const TPointD& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// An arc carries ends while it is a piece of a circle or an ellipse.
bool ArcWithEnds(const TJwwEntArc& e) {
    return std::isfinite(e.he) && e.he != 0 && std::isfinite(e.ka) && !ArcRunOf(e).whole;
}

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The point of an ellipse nearest p, in its own frame (a negative radius or
// ratio draws the same curve). The parametric angle is found among samples
// round the curve, then refined by Newton's steps on the distance's slope,
// each kept only where it comes nearer.
TPointD NearestOnEllipse(const ClosingCarrier& k, const TPointD& p) {
    const TPointD q = Untilted(k, p);
    const double a = std::fabs(k.r), b = std::fabs(k.r * k.ratio);
    const auto at = [&](double t) { return TPointD{a * std::cos(t), b * std::sin(t)}; };
    const auto far = [&](double t) {
        const TPointD e = at(t);
        return std::hypot(e.x - q.x, e.y - q.y);
    };
    constexpr int kSamples = 64;
    double best = 0, bestFar = far(0);
    for (int i = 1; i < kSamples; ++i) {
        const double t = 2 * std::numbers::pi * i / kSamples;
        if (const double f = far(t); f < bestFar) {
            best = t;
            bestFar = f;
        }
    }
    for (int step = 0; step < 40; ++step) {
        const double c = std::cos(best), s = std::sin(best);
        // Half the slope of the squared distance, and its own slope.
        const double g = (b * b - a * a) * s * c + q.x * a * s - q.y * b * c;
        const double dg = (b * b - a * a) * (c * c - s * s) + q.x * a * c + q.y * b * s;
        if (!(dg != 0) || !std::isfinite(g / dg)) break;
        const double t = best - g / dg;
        const double f = far(t);
        if (!(f < bestFar)) break;
        best = t;
        bestFar = f;
    }
    return at(best);
}

}  // namespace

TPointD Untilted(const ClosingCarrier& k, const TPointD& p) {
    const double t = k.tilt * kRad, dx = p.x - k.c.x, dy = p.y - k.c.y;
    return {std::cos(t) * dx + std::sin(t) * dy, -std::sin(t) * dx + std::cos(t) * dy};
}

TPointD Tilted(const ClosingCarrier& k, const TPointD& q) {
    const double t = k.tilt * kRad;
    return {k.c.x + std::cos(t) * q.x - std::sin(t) * q.y, k.c.y + std::sin(t) * q.x + std::cos(t) * q.y};
}

bool IsSegment(const TJGdata& model, std::uint32_t carrier) {
    return carrier < static_cast<std::uint32_t>(std::max(0, model.EntLineN));
}

bool HasEnds(const TJGdata& model, std::uint32_t carrier) {
    return carrier < static_cast<std::uint32_t>(std::max(0, model.EntLineN)) +
                         static_cast<std::uint32_t>(std::max(0, model.EntArcN));
}

double CarrierScale(const TJGdata& model, std::uint32_t carrier) {
    const auto lines = static_cast<std::uint32_t>(model.EntLineN);
    const auto arcs = static_cast<std::uint32_t>(model.EntArcN);
    if (carrier < lines) return DrawScale(model, model.EntLine[carrier].att);
    if (carrier < lines + arcs) return DrawScale(model, model.EntArc[carrier - lines].att);
    return DrawScale(model, model.EntCirc[carrier - lines - arcs].att);
}

ClosingCarrier CarrierIn(const TJGdata& model, std::uint32_t carrier, double frame) {
    const auto lines = static_cast<std::uint32_t>(model.EntLineN);
    const auto arcs = static_cast<std::uint32_t>(model.EntArcN);
    const double s = CarrierScale(model, carrier);
    ClosingCarrier k;
    if (carrier < lines) {
        const TJwwEntLine& l = model.EntLine[carrier];
        k.a = {In(l.x1, s, frame), In(l.y1, s, frame)};
        k.b = {In(l.x2, s, frame), In(l.y2, s, frame)};
        if (Finite(k.a) && Finite(k.b) && (k.a.x != k.b.x || k.a.y != k.b.y)) k.shape = ClosingShape::Line;
        return k;
    }
    double cx = 0, cy = 0, cr = 0;
    ClosingShape round = ClosingShape::Circle;
    if (carrier < lines + arcs) {
        const TJwwEntArc& e = model.EntArc[carrier - lines];
        // A whole arc has no ends but is a circle all the same.
        if (!std::isfinite(e.ka) || !std::isfinite(e.he) || e.he == 0) return k;
        if (e.he != 1) {
            round = ClosingShape::Ellipse;
            k.ratio = e.he;
        }
        cx = e.cx;
        cy = e.cy;
        cr = e.cr;
        k.tilt = e.ka;
    } else {
        const TJwwEntCircle& e = model.EntCirc[carrier - lines - arcs];
        cx = e.cx;
        cy = e.cy;
        cr = e.cr;
    }
    k.c = {In(cx, s, frame), In(cy, s, frame)};
    k.r = In(cr, s, frame);
    if (Finite(k.c) && std::isfinite(k.r) && k.r != 0 && std::isfinite(k.r * k.ratio)) k.shape = round;
    return k;
}

double ArcEndAngle(const TJwwEntArc& arc, std::uint32_t end) { return (end & 1) == 0 ? arc.sa : arc.ea; }

// A negative radius puts every angle's point across the centre, as the
// arc is drawn.
TPointD PointAtAngle(const ClosingCarrier& circle, double degrees) {
    if (circle.shape == ClosingShape::Ellipse)
        return EllipsePoint(circle.c.x, circle.c.y, circle.r, circle.ratio, circle.tilt * kRad, degrees * kRad);
    const double t = (degrees + circle.tilt) * kRad;
    return {circle.c.x + circle.r * std::cos(t), circle.c.y + circle.r * std::sin(t)};
}

double AngleAt(const ClosingCarrier& circle, const TPointD& p) {
    if (circle.shape == ClosingShape::Ellipse) {
        const TPointD q = Untilted(circle, p);
        return std::atan2(q.y / (circle.r * circle.ratio), q.x / circle.r) / kRad;
    }
    return std::atan2((p.y - circle.c.y) / circle.r, (p.x - circle.c.x) / circle.r) / kRad - circle.tilt;
}

TPointD EndIn(const TJGdata& model, std::uint32_t end, double frame) {
    const std::uint32_t carrier = end >> 1;
    const double s = CarrierScale(model, carrier);
    if (IsSegment(model, carrier)) {
        const TJwwEntLine& l = model.EntLine[carrier];
        return (end & 1) == 0 ? TPointD{In(l.x1, s, frame), In(l.y1, s, frame)}
                              : TPointD{In(l.x2, s, frame), In(l.y2, s, frame)};
    }
    const TJwwEntArc& e = model.EntArc[carrier - static_cast<std::uint32_t>(model.EntLineN)];
    if (!ArcWithEnds(e)) {
        constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
        return {kNaN, kNaN};
    }
    return PointAtAngle(CarrierIn(model, carrier, frame), ArcEndAngle(e, end));
}

double EndDistance(const TJGdata& model, std::uint32_t a, std::uint32_t b) {
    const double frame = CarrierScale(model, a >> 1);
    return MoveLength(EndIn(model, a, frame), EndIn(model, b, frame), frame);
}

double MoveLength(const TPointD& from, const TPointD& to, double scale) {
    return std::hypot((to.x - from.x) / scale, (to.y - from.y) / scale);
}

// Differences first: two numbers far from the origin but near each other
// subtract exactly, where their products would not.
double DistanceTo(const ClosingCarrier& k, const TPointD& p) {
    if (k.shape == ClosingShape::Circle) return std::fabs(Dist(k.c.x, k.c.y, p.x, p.y) - std::fabs(k.r));
    if (k.shape == ClosingShape::Ellipse) {
        const TPointD q = Untilted(k, p), e = NearestOnEllipse(k, p);
        return std::hypot(e.x - q.x, e.y - q.y);
    }
    // The line's direction is made a unit first: near the largest double the
    // cross product of the raw differences would overflow to inf - inf.
    const double length = std::hypot(k.b.x - k.a.x, k.b.y - k.a.y);
    const double ux = (k.b.x - k.a.x) / length, uy = (k.b.y - k.a.y) / length;
    return std::fabs(Cross(ux, uy, p.x - k.a.x, p.y - k.a.y));
}

// A line along an axis keeps its other coordinate exactly, so that a level
// wall stays level to the last digit.
TPointD Project(const ClosingCarrier& k, const TPointD& p) {
    if (k.shape == ClosingShape::Ellipse) return Tilted(k, NearestOnEllipse(k, p));
    if (k.shape == ClosingShape::Circle) {
        const double d = Dist(k.c.x, k.c.y, p.x, p.y);
        const double r = std::fabs(k.r);
        return {k.c.x + (p.x - k.c.x) * r / d, k.c.y + (p.y - k.c.y) * r / d};
    }
    if (k.a.y == k.b.y) return {p.x, k.a.y};
    if (k.a.x == k.b.x) return {k.a.x, p.y};
    const double dx = k.b.x - k.a.x, dy = k.b.y - k.a.y;
    const double t = ((p.x - k.a.x) * dx + (p.y - k.a.y) * dy) / (dx * dx + dy * dy);
    return {k.a.x + t * dx, k.a.y + t * dy};
}

bool SameCarrier(const ClosingCarrier& k, const ClosingCarrier& l, double tolerance) {
    if (k.shape != l.shape || k.shape == ClosingShape::None) return false;
    if (k.shape == ClosingShape::Circle)
        return Dist(k.c.x, k.c.y, l.c.x, l.c.y) <= tolerance && std::fabs(std::fabs(k.r) - std::fabs(l.r)) <= tolerance;
    if (k.shape == ClosingShape::Ellipse) {
        // The same centre and semi-axes, the first along the same way (either
        // way round; of a nearly round ellipse, any way).
        const double a = std::fabs(k.r), b = std::fabs(k.r * k.ratio);
        const bool sameAxes =
            std::fabs(a - std::fabs(l.r)) <= tolerance && std::fabs(b - std::fabs(l.r * l.ratio)) <= tolerance;
        const bool sameWay =
            std::fabs(a - b) <= tolerance || std::fabs(std::sin((k.tilt - l.tilt) * kRad)) * a <= tolerance;
        return Dist(k.c.x, k.c.y, l.c.x, l.c.y) <= tolerance && sameAxes && sameWay;
    }
    return DistanceTo(k, l.a) <= tolerance && DistanceTo(k, l.b) <= tolerance && DistanceTo(l, k.a) <= tolerance &&
           DistanceTo(l, k.b) <= tolerance;
}

// Four steps of the doubles: a point's coordinates are each rounded once,
// and a distance taken from differences adds a step or two.
double TouchTolerance(double minimum, double magnitude) {
    return std::max(minimum, 4 * std::numeric_limits<double>::epsilon() * magnitude);
}

}  // namespace tolva
