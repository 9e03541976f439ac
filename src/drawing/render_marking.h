#pragma once

#include "drawing/model.h"
#include "gfx/canvas.h"

namespace tolva {

// Draws mark `mark` of d again, both rings in the colour of the chosen gap,
// so that it stands out from the red of the others when drawn after them.
// Nothing for a mark out of range.
void DrawChosenMark(Canvas& C, const TJGdata& d, double mr, int mark);

}  // namespace tolva
