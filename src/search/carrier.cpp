#include "search/carrier.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "drawing/arc_angles.h"
#include "drawing/draw_scale.h"
#include "gfx/geometry.h"

namespace tolva {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr int kMostChords = 4096;
// Beyond this many samples a body is sampled no finer: a figure millions of
// cells across is a damaged file, and its far parts only cost candidates.
constexpr std::uint64_t kMostSamples = std::uint64_t{1} << 24;

// The larger semi-axis: no stretch of the curve is longer than it times the
// angle it spans.
double LongAxis(const Carrier& c) { return c.r * std::max(1.0, std::fabs(c.he)); }

Carrier RoundCarrier(const TJGdata& model, const TJwwEntAttr& att, double cx, double cy, double r) {
    const double f = DrawScale(model, att);
    Carrier c;
    c.att = &att;
    c.cx = cx / f;
    c.cy = cy / f;
    c.r = std::fabs(r / f);
    c.s = 0;
    c.d = kTurn;
    c.shape = WithinSheet(c.cx, c.cy, c.r) && c.r > 0 ? CarrierShape::Circle : CarrierShape::None;
    return c;
}

Carrier ArcCarrier(const TJGdata& model, const TJwwEntArc& e) {
    Carrier c = RoundCarrier(model, e.att, e.cx, e.cy, e.cr);
    const ArcRun run = ArcRunOf(e);
    if (c.shape == CarrierShape::None || !WithinSheet(run.s, run.d, run.ka, e.he, c.r * e.he) || e.he == 0) {
        c.shape = CarrierShape::None;
        return c;
    }
    c.he = e.he;
    const bool round = std::fabs(e.he - 1) <= 1e-12;
    // A circular arc keeps its tilt in its angles; an ellipse needs it apart.
    c.s = round ? run.s + run.ka : run.s;
    c.ka = round ? 0 : run.ka;
    c.d = run.whole ? kTurn : run.d;
    c.shape = round ? (run.whole ? CarrierShape::Circle : CarrierShape::Arc) : CarrierShape::Ellipse;
    if (round) c.he = 1;
    return c;
}

// Parametric step of the chords of an elliptic arc: a chord over dt lies at
// most LongAxis * dt^2 / 8 off the curve.
double ChordStep(const Carrier& c, double tol) {
    const double byTol = std::sqrt(8 * tol / LongAxis(c));
    const double least = kTurn / kMostChords;
    return std::isfinite(byTol) && byTol > least ? byTol : least;
}

// Chords of the ellipse from parameter t0 turning by dt (either sign), as
// far as they reach `most` long together.
void Chords(const Carrier& c, double t0, double dt, double tol, std::vector<Piece>& out,
            double most = std::numeric_limits<double>::infinity()) {
    const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(dt) / ChordStep(c, tol))), 1, kMostChords);
    const auto at = [&](double t) { return EllipsePoint(c.cx, c.cy, c.r, c.he, c.ka, t); };
    TPointD p = at(t0);
    PiecePoint a{p.x, p.y};
    double length = 0;
    for (int i = 1; i <= n && length < most; ++i) {
        p = at(t0 + dt * i / n);
        out.push_back(LinePiece(a.x, a.y, p.x, p.y));
        length += Dist(a.x, a.y, p.x, p.y);
        a = {p.x, p.y};
    }
}

}  // namespace

std::uint32_t CarrierCount(const TJGdata& model) {
    return static_cast<std::uint32_t>(std::max(model.EntLineN, 0) + std::max(model.EntArcN, 0) +
                                      std::max(model.EntCircN, 0));
}

Carrier CurveCarrierOf(const TJGdata& model, std::uint32_t id) {
    const auto lines = static_cast<std::uint32_t>(std::max(model.EntLineN, 0));
    const auto arcs = static_cast<std::uint32_t>(std::max(model.EntArcN, 0));
    if (id < lines) return LineCarrier(model, model.EntLine[id]);
    if (id - lines < arcs) return ArcCarrier(model, model.EntArc[id - lines]);
    if (id < CarrierCount(model)) {
        const TJwwEntCircle& e = model.EntCirc[id - lines - arcs];
        return RoundCarrier(model, e.att, e.cx, e.cy, e.cr);
    }
    return {};
}

CarrierBox BoxOfCarrier(const Carrier& c, double grow) {
    switch (c.shape) {
        case CarrierShape::None: return {1, 0, 0, 0};
        case CarrierShape::Segment:
            return {std::min(c.x1, c.x2) - grow, std::min(c.y1, c.y2) - grow, std::max(c.x1, c.x2) + grow,
                    std::max(c.y1, c.y2) + grow};
        default: {
            const double r = LongAxis(c);
            return {c.cx - r - grow, c.cy - r - grow, c.cx + r + grow, c.cy + r + grow};
        }
    }
}

int EndCount(const Carrier& c) {
    // An elliptic arc that runs the whole way round is closed, as a circle is.
    if (c.shape == CarrierShape::Ellipse) return c.d < kTurn ? 2 : 0;
    return c.shape == CarrierShape::Segment || c.shape == CarrierShape::Arc ? 2 : 0;
}

PiecePoint CurvePoint(const Carrier& c, double t) {
    switch (c.shape) {
        case CarrierShape::Segment: return SegmentPoint(c.x1, c.y1, c.x2, c.y2, t);
        case CarrierShape::Ellipse: {
            const TPointD p = EllipsePoint(c.cx, c.cy, c.r, c.he, c.ka, c.s + t * c.d);
            return {p.x, p.y};
        }
        case CarrierShape::None: return {};
        default: return {c.cx + c.r * std::cos(c.s + t * c.d), c.cy + c.r * std::sin(c.s + t * c.d)};
    }
}

PiecePoint EndOf(const Carrier& c, int k) { return CurvePoint(c, k == 0 ? 0.0 : 1.0); }

double CarrierLength(const Carrier& c) {
    switch (c.shape) {
        case CarrierShape::None: return 0;
        case CarrierShape::Segment: return Dist(c.x1, c.y1, c.x2, c.y2);
        default: return LongAxis(c) * c.d;
    }
}

void AddBodyPieces(const Carrier& c, double tol, std::vector<Piece>& out) {
    switch (c.shape) {
        case CarrierShape::None: break;
        case CarrierShape::Segment: out.push_back(LinePiece(c.x1, c.y1, c.x2, c.y2)); break;
        case CarrierShape::Ellipse: Chords(c, c.s, c.d, tol, out); break;
        default: out.push_back(ArcPiece(c.cx, c.cy, c.r, c.s, c.d)); break;
    }
}

void AddBodyPiecesNear(const Carrier& c, double tol, double x1, double y1, double x2, double y2,
                       std::vector<Piece>& out) {
    if (c.shape != CarrierShape::Ellipse) {
        AddBodyPieces(c, tol, out);
        return;
    }
    // In the ellipse's own frame, its second axis stretched to the first, the
    // ellipse is a circle of radius r and parameter t is the angle. The disc
    // around the rectangle grows by at most 1 / |he| in that stretch; the
    // circle meets it within an angle either side of the disc's centre.
    const double bx = (x1 + x2) / 2 - c.cx, by = (y1 + y2) / 2 - c.cy;
    const double ux = std::cos(c.ka) * bx + std::sin(c.ka) * by;
    const double uy = (-std::sin(c.ka) * bx + std::cos(c.ka) * by) / c.he;
    const double rho = Dist(x1, y1, x2, y2) / 2 / std::min(1.0, std::fabs(c.he));
    const double d = Dist(0, 0, ux, uy);
    if (std::fabs(d - c.r) > rho) return;
    const double half =
        !(d + c.r > rho) ? kTurn : std::acos(std::clamp((d * d + c.r * c.r - rho * rho) / (2 * d * c.r), -1.0, 1.0));
    // The chords of the whole arc that lie in that angle, the same chords
    // the whole body has.
    const int n = std::clamp(static_cast<int>(std::ceil(c.d / ChordStep(c, tol))), 1, kMostChords);
    const double dt = c.d / n;
    double from = std::atan2(uy, ux) - half - c.s;
    from -= kTurn * std::floor(from / kTurn);  // into [0, 2π) past the start
    const auto at = [&](int i) {
        const TPointD p = EllipsePoint(c.cx, c.cy, c.r, c.he, c.ka, c.s + dt * i);
        return PiecePoint{p.x, p.y};
    };
    // A flat ellipse stretches the disc without bound: its chords are kept
    // by their own rectangles.
    const auto chords = [&](double lo, double hi) {
        const int first = std::max(0, static_cast<int>(std::floor(lo / dt)));
        const int last = std::min(n, static_cast<int>(std::ceil(hi / dt)));
        PiecePoint a = at(first);
        for (int i = first + 1; i <= last; ++i) {
            const PiecePoint b = at(i);
            if (std::max(a.x, b.x) >= x1 && std::min(a.x, b.x) <= x2 && std::max(a.y, b.y) >= y1 &&
                std::min(a.y, b.y) <= y2)
                out.push_back(LinePiece(a.x, a.y, b.x, b.y));
            a = b;
        }
    };
    if (2 * half >= kTurn) {
        chords(0, c.d);
        return;
    }
    // The angle may run past a whole turn back to the arc's start.
    chords(from, std::min(c.d, from + 2 * half));
    if (from + 2 * half > kTurn) chords(0, std::min(c.d, from + 2 * half - kTurn));
}

void AddPathFrom(const Carrier& c, int k, bool onward, double len, double tol, std::vector<Piece>& out) {
    if (EndCount(c) == 0) return;
    if (c.shape == CarrierShape::Segment) {
        const PiecePoint q = EndOf(c, k), o = EndOf(c, 1 - k);
        const double full = Dist(q.x, q.y, o.x, o.y);
        const double reach = onward ? -len : std::min(len, full);
        out.push_back(LinePiece(q.x, q.y, q.x + (o.x - q.x) / full * reach, q.y + (o.y - q.y) / full * reach));
        return;
    }
    // Along the curve the angle runs away from the end: up from the start
    // inward and down from it onward, the other way at the second end.
    const double from = k == 0 ? c.s : c.s + c.d;
    const double sign = (k == 0) == !onward ? 1 : -1;
    const double room = onward ? kTurn - c.d : c.d;
    const double turn =
        std::min(room, len / (c.shape == CarrierShape::Arc ? c.r : std::min(c.r, c.r * std::fabs(c.he))));
    if (!(turn > 0)) return;
    if (c.shape == CarrierShape::Arc) {
        out.push_back(ArcPiece(c.cx, c.cy, c.r, from, sign * turn));
    } else {
        Chords(c, from, sign * turn, tol, out, len);
    }
}

std::uint64_t SampleCount(const Carrier& c, double step) {
    if (c.shape == CarrierShape::None) return 0;
    const double n = std::ceil(CarrierLength(c) / step);
    if (!(n < static_cast<double>(kMostSamples))) return kMostSamples + 1;
    return static_cast<std::uint64_t>(n) + 1;
}

}  // namespace tolva
