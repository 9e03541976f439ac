#pragma once

#include <array>

#include "search/closing_carrier.h"

namespace tolva {

// Where two carriers cross: no point, one or two. Parallel lines cross
// nowhere; a line that touches a circle, or two circles that touch, within
// tolerance cross once, at the touching point.
struct ClosingCrossings {
    int count = 0;
    std::array<TPointD, 2> at{};
};

// An ellipse crossing a line has them all; crossing a circle or another
// ellipse, only the one reached from `near` (see CurvesCrossNear), and
// none where the curves part there.
ClosingCrossings CrossingsOf(const ClosingCarrier& k, const ClosingCarrier& l, double tolerance,
                             const TPointD& near = {});

// The crossing of two curves (circles or ellipses, not lines) reached from
// `near` by projecting onto each in turn, as long as each round comes
// nearer to both; none where the curves only come close there without
// crossing within tolerance.
ClosingCrossings CurvesCrossNear(const ClosingCarrier& k, const ClosingCarrier& l, const TPointD& near,
                                 double tolerance);

}  // namespace tolva
