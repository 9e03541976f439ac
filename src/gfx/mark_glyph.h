#pragma once

#include "gfx/canvas.h"

namespace tolva {

// Glyph code of a point entity; mark entities use -7 to 11.
inline constexpr int kGlyphPoint = 0;

// Draws the glyph of code cod at (px, py), turned by ang (radians) and sized
// by bai (drawing millimetres per glyph unit; 1 when it is 1e-10 or less).
// The pen and brush come from layer index lay and pen number col, whose
// width wid (hundredths of a millimetre, 0 for the pen's own) sizes the point
// dot; dcol >= 0 forces that colour. Codes outside -7 to 11 draw a circle.
void GraMarkGlyph(Canvas& C, int cod, double px, double py, double ang, double bai, int lay, int col, int dcol,
                  int wid);

}  // namespace tolva
