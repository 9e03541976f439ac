#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "drawing/draw_scale.h"
#include "drawing/model.h"
#include "search/piece.h"

namespace tolva {

// The entities an outline is made of, seen alike: segments, arcs, circles
// and elliptic arcs, in drawing millimetres (each divided by its layer
// group's scale). Ids as in b_markKind's note in model.h: segments first,
// then arcs, then circles.
//
// An elliptic arc (a ratio other than 1) is followed by its true ends, and
// its body by chords close enough to it that nothing touching the curve is
// missed (a quarter of the minimum distance off it at most, in up to 4096
// chords): curves of that kind are few, and chords keep every crossing a
// crossing of lines.
enum class CarrierShape : std::uint8_t { None, Segment, Arc, Ellipse, Circle };

struct Carrier {
    CarrierShape shape = CarrierShape::None;  // None: not a carrier (zero length, not finite, no such id)
    const TJwwEntAttr* att = nullptr;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;                       // a segment
    double cx = 0, cy = 0, r = 0, he = 1, ka = 0, s = 0, d = 0;  // an arc or circle: from angle s by d > 0
};

std::uint32_t CarrierCount(const TJGdata& model);

// No sheet is a thousand kilometres wide: numbers beyond come from damaged
// files, and a carrier that far out would make the index's cells too coarse
// to tell the others apart.
constexpr double kFarOnSheet = 1e12;

// All finite and within kFarOnSheet of the origin (NaN fails the
// comparison).
template <class... D>
bool WithinSheet(D... v) {
    return ((std::fabs(v) <= kFarOnSheet) && ...);
}

// The point at t along the segment from (x1, y1) to (x2, y2), as CurvePoint
// and EndOf give it: the second end is reached from the first.
inline PiecePoint SegmentPoint(double x1, double y1, double x2, double y2, double t) {
    return {x1 + t * (x2 - x1), y1 + t * (y2 - y1)};
}

// The carrier of a segment.
inline Carrier LineCarrier(const TJGdata& model, const TJwwEntLine& l) {
    const double f = DrawScale(model, l.att);
    Carrier c;
    c.att = &l.att;
    c.x1 = l.x1 / f;
    c.y1 = l.y1 / f;
    c.x2 = l.x2 / f;
    c.y2 = l.y2 / f;
    const bool ok = WithinSheet(c.x1, c.y1, c.x2, c.y2) && (c.x1 != c.x2 || c.y1 != c.y2);
    c.shape = ok ? CarrierShape::Segment : CarrierShape::None;
    return c;
}

// CarrierOf an id past the segments.
Carrier CurveCarrierOf(const TJGdata& model, std::uint32_t id);

inline Carrier CarrierOf(const TJGdata& model, std::uint32_t id) {
    if (id < static_cast<std::uint32_t>(std::max(model.EntLineN, 0))) return LineCarrier(model, model.EntLine[id]);
    return CurveCarrierOf(model, id);
}

// The rectangle the body lies in (a curve: round its whole circle or
// ellipse), grown by `grow` on every side; empty (x1 > x2) for None.
struct CarrierBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
CarrierBox BoxOfCarrier(const Carrier& c, double grow = 0);

// How many ends it has: 2 for a segment or an arc, 0 for a circle or an arc
// that runs the whole way round.
int EndCount(const Carrier& c);
PiecePoint EndOf(const Carrier& c, int k);
double CarrierLength(const Carrier& c);

// Appends the body as pieces to out; chords of an elliptic arc are at most
// tol off it.
void AddBodyPieces(const Carrier& c, double tol, std::vector<Piece>& out);
// The same, leaving out chords of an elliptic arc that lie far from the
// rectangle x1..x2, y1..y2 (some beyond its corners may stay).
void AddBodyPiecesNear(const Carrier& c, double tol, double x1, double y1, double x2, double y2,
                       std::vector<Piece>& out);

// The way from end k: along the body away from it (inward) or on past it
// (onward: a segment's own direction, an arc's own circle or ellipse, at
// most as far as the rest of the turn), about len long, appended to out as
// pieces that run from the end.
void AddPathFrom(const Carrier& c, int k, bool onward, double len, double tol, std::vector<Piece>& out);

// Calls f(x, y) at points along the body at most `step` apart, both ends
// included.
template <class F>
void ForEachSample(const Carrier& c, double step, F&& f);

// The number of samples ForEachSample gives.
std::uint64_t SampleCount(const Carrier& c, double step);

PiecePoint CurvePoint(const Carrier& c, double t);

template <class F>
void ForEachSample(const Carrier& c, double step, F&& f) {
    const std::uint64_t n = SampleCount(c, step);
    if (n == 0) return;
    for (std::uint64_t i = 0; i < n; ++i) {
        const double t = n == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(n - 1);
        const PiecePoint p = CurvePoint(c, t);
        f(p.x, p.y);
    }
}

}  // namespace tolva
