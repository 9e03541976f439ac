#pragma once

#include "gfx/canvas.h"

namespace tolva {

// Width of an entity's line in drawing millimetres: its own width wid
// (hundredths of a millimetre) when it has one, else the width of its pen.
double EntWidth(int wid, int pen);

// A forced colour dcol >= 0 (0x00BBGGRR) replaces the pen's or the brush's
// colour; -1 leaves the entity's colour.
void ForcePenColor(Canvas& C, int dcol);
void ForceBrushColor(Canvas& C, int dcol);

}  // namespace tolva
