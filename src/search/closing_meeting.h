#pragma once

#include <vector>

#include "search/closing_carrier.h"
#include "search/gap_fate.h"

namespace tolva {

// One place where gaps close: the carriers of its ends and of the bodies
// they stop short of or run through, in one frame.
struct ClosingPlace {
    std::vector<ClosingCarrier> carriers;  // every carrier the point must lie on
    std::vector<TPointD> nodes;            // where each node of touching ends is (its first end), each once
    std::vector<TPointD> joints;           // nodes whose ends are one point already, as drawn
    std::vector<TPointD> bodies;           // where an end's carrier meets the body it stops short of or runs through
    TPointD near;                          // the middle of the gaps
};

// The point every end of the place moves to, or why there is none.
struct Meeting {
    GapFate fate = GapFate::Closed;
    TPointD at;
};

// The rules of a draughtsman. A drawn joint that lies on every carrier
// stays where it is, and where the carriers are more than one, so does a
// drawn end that lies on every carrier to the last digit (a corner missed
// by one wall only closes onto the other wall's end, as written). On one carrier (collinear pieces, one circle) the
// ends meet halfway, on it. On two or more, they meet where the first two cross nearest the gap, and only when every
// other carrier passes there too. Lines side by side (a jog) and a line and a circle, or two circles, that pass each
// other leave the gap open; carriers that cross, but beyond reach of the gap, too. tolerance is what touches, reach the
// maximum, both in the frame's numbers.
Meeting MeetingPoint(const ClosingPlace& place, double tolerance, double reach);

}  // namespace tolva
