#pragma once

#include <string>

#include "drawing/model.h"
#include "gfx/canvas.h"

namespace tolva {

// Text entities of the drawing: placement, pen, font-name marks, the host's
// special codes, trailing marks and inline "^" escapes, drawn glyph by glyph.

// Draws one text entity: its base point, direction, vertical writing, pen
// colour and font marks, then the string through TextOutCode. dispmode is
// accepted and not used; dcol >= 0 is a colour that overrides the entity's
// pen colour, -1 keeps it. A text that is an image reference ("^@BM" with a
// ",") is left to the image renderer.
void GLDrawText(Canvas& C, const TJGdata& d, bool dispmode, int dcol, const TJwwEntText& e);

// The text part of a dimension: e.txt through GLDrawText, unless hojof (hide
// auxiliary entities) is set and the text has colour 9.
void GLDrawDimText(Canvas& C, const TJGdata& d, bool dispmode, bool hojof, int dcol, const TJwwEntDim& e);

// Draws text from (X, Y) along the direction towards (X2, Y2), all in drawing
// millimetres: glyph height H, glyph width W and spacing sp, style flags
// (1 bold, 2 italic, 4 underline, 8 strike-out) and font name. Special codes
// are expanded with TextCodeEnv and the clock; a text smaller than 6 or
// larger than 1000 pixels is drawn as a line 3 pixels wide instead, and the
// pen keeps that width.
void TextOutCode(Canvas& C, int flags, const std::u16string& font, double X, double Y, double X2, double Y2, double H,
                 double W, double sp, const std::u16string& text);

}  // namespace tolva
