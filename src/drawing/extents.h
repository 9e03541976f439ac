#pragma once

#include "drawing/model.h"

namespace tolva {

// A rectangle in drawing millimetres, minimum never above maximum, every
// value within -1e8 .. 1e8.
struct DrawingExtents {
    double minX = -100, minY = -100, maxX = 100, maxY = 100;
};

// The bounding rectangle of the whole selection in drawing millimetres, the
// coordinates the preview draws in: every point divided by its entity's
// drawing scale. An empty selection (or one of blocks alone) gives the
// default rectangle; a single entity gets 100 mm of room on every side.
// TJGdata::GetMinMaxZahyo stores it in the view state.
DrawingExtents ComputeExtents(const TJGdata& model);

}  // namespace tolva
