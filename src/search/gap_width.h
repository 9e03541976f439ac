#pragma once

#include "drawing/model.h"

namespace tolva {

// A gap's mark is drawn a little larger than half the gap, so that its ring
// stands clear of the two segment ends it lies between.
inline constexpr double kMarkRadiusPerGap = 0.6;

// The width of the gap a mark stands for.
inline double GapWidth(const Tb_MarkCircle& m) { return m.cr / kMarkRadiusPerGap; }

}  // namespace tolva
