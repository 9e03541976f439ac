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

// An arc carries ends only while it is a piece of a circle.
bool CircularArc(const TJwwEntArc& e) { return e.he == 1 && std::isfinite(e.ka) && !ArcRunOf(e).whole; }

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

}  // namespace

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
    if (carrier < lines + arcs) {
        const TJwwEntArc& e = model.EntArc[carrier - lines];
        // A whole arc has no ends but is a circle all the same.
        if (!(e.he == 1 && std::isfinite(e.ka))) return k;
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
    if (Finite(k.c) && std::isfinite(k.r) && k.r != 0) k.shape = ClosingShape::Circle;
    return k;
}

double ArcEndAngle(const TJwwEntArc& arc, std::uint32_t end) { return (end & 1) == 0 ? arc.sa : arc.ea; }

// A negative radius puts every angle's point across the centre, as the
// arc is drawn.
TPointD PointAtAngle(const ClosingCarrier& circle, double degrees) {
    const double t = (degrees + circle.tilt) * kRad;
    return {circle.c.x + circle.r * std::cos(t), circle.c.y + circle.r * std::sin(t)};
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
    if (!CircularArc(e)) {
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
    // The line's direction is made a unit first: near the largest double the
    // cross product of the raw differences would overflow to inf - inf.
    const double length = std::hypot(k.b.x - k.a.x, k.b.y - k.a.y);
    const double ux = (k.b.x - k.a.x) / length, uy = (k.b.y - k.a.y) / length;
    return std::fabs(Cross(ux, uy, p.x - k.a.x, p.y - k.a.y));
}

// A line along an axis keeps its other coordinate exactly, so that a level
// wall stays level to the last digit.
TPointD Project(const ClosingCarrier& k, const TPointD& p) {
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
    return DistanceTo(k, l.a) <= tolerance && DistanceTo(k, l.b) <= tolerance && DistanceTo(l, k.a) <= tolerance &&
           DistanceTo(l, k.b) <= tolerance;
}

// Four steps of the doubles: a point's coordinates are each rounded once,
// and a distance taken from differences adds a step or two.
double TouchTolerance(double minimum, double magnitude) {
    return std::max(minimum, 4 * std::numeric_limits<double>::epsilon() * magnitude);
}

}  // namespace tolva
