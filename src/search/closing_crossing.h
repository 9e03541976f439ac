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

ClosingCrossings CrossingsOf(const ClosingCarrier& k, const ClosingCarrier& l, double tolerance);

}  // namespace tolva
