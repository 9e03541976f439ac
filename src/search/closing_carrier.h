#pragma once

#include <cstdint>

#include "drawing/model.h"
#include "gfx/geometry.h"
#include "search/carrier.h"

namespace tolva {

// The line or circle an end of the drawing moves along when a gap closes:
// a segment's infinite line, an arc's circle (the partner of an open end
// may also be a circle). An elliptic arc is its ellipse, which another
// carrier's end may close onto along its own line, but its own ends do not
// move (EndIn gives them no point). A segment of no length is None.
//
// Closing computes in a frame: a chain's numbers are the file's own divided
// by each entity's layer group scale and multiplied by the frame's scale.
// Where the scales agree (nearly always) the numbers are the file's as they
// are, so that two ends that meet get the very same doubles, and what is
// computed is exactly what is written.
enum class ClosingShape : std::uint8_t { None, Line, Circle, Ellipse };

struct ClosingCarrier {
    ClosingShape shape = ClosingShape::None;
    TPointD a, b;      // a line through a and b, which differ
    TPointD c;         // a circle's or an ellipse's centre,
    double r = 0;      // its radius (an ellipse's first semi-axis)
    double tilt = 0;   // and the degrees its angles count from (an arc's ka)
    double ratio = 1;  // an ellipse's second semi-axis over its first
};

// Whether a carrier id has two ends (a segment or an arc).
bool HasEnds(const TJGdata& model, std::uint32_t carrier);
bool IsSegment(const TJGdata& model, std::uint32_t carrier);
// The layer group scale of a carrier id below CarrierCount.
double CarrierScale(const TJGdata& model, std::uint32_t carrier);

// A carrier in the numbers of frame (a layer group scale).
ClosingCarrier CarrierIn(const TJGdata& model, std::uint32_t carrier, double frame);

// An end's stored angle in degrees, for an arc's end: sa or ea.
double ArcEndAngle(const TJwwEntArc& arc, std::uint32_t end);
// The point of a circular or elliptic carrier at stored angle degrees (an
// ellipse's angle is the parametric one, counted before its tilt).
TPointD PointAtAngle(const ClosingCarrier& circle, double degrees);
// The stored angle, in degrees within a turn, whose point is p (a point on
// the carrier, or as near it as a crossing comes).
double AngleAt(const ClosingCarrier& circle, const TPointD& p);

// End id `end` (a carrier with ends) in the numbers of frame.
TPointD EndIn(const TJGdata& model, std::uint32_t end, double frame);

// The distance between two ends in drawing millimetres, taken from the
// difference of the file's numbers where the scales agree: two ends far
// from the origin a hair apart are as far apart as written, not as far as
// their quotients by the scale round to.
double EndDistance(const TJGdata& model, std::uint32_t a, std::uint32_t b);

// How far an end moves from `from` to `to`, both in the numbers of its own
// layer group scale, in drawing millimetres: from the differences, as for
// EndDistance.
double MoveLength(const TPointD& from, const TPointD& to, double scale);

// A point in an ellipse's own frame: from its centre, turned back by its
// tilt, so that its first axis runs along x; and back into the drawing.
TPointD Untilted(const ClosingCarrier& ellipse, const TPointD& p);
TPointD Tilted(const ClosingCarrier& ellipse, const TPointD& q);

// The distance from p to a carrier (not None).
double DistanceTo(const ClosingCarrier& k, const TPointD& p);
// The point of a carrier nearest p (not None; p not a circle's centre).
TPointD Project(const ClosingCarrier& k, const TPointD& p);
// Whether two carriers are one within tolerance: lines of which each passes
// both points of the other, circles of the same centre and radius.
bool SameCarrier(const ClosingCarrier& k, const ClosingCarrier& l, double tolerance);

// How close two points, or a point and a carrier, must be to touch: the
// minimum, or where numbers of this size cannot tell it, a few steps of the
// doubles at that size (a drawing placed far from its origin).
double TouchTolerance(double minimum, double magnitude);

}  // namespace tolva
