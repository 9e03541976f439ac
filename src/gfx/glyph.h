#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "gfx/canvas.h"
#include "gfx/geometry.h"

namespace tolva {

// Glyph drawing: every glyph gets a font of its own so that it fills a cell
// of exactly the requested height and width at any angle, whatever the
// face's own proportions. Positions and sizes are drawing millimetres,
// angles radians counter-clockwise.
//
// A character is one UTF-16 unit, or a high surrogate with the low one
// after it. Half-width characters (printable ASCII, half-width katakana)
// take half a cell: half the width and half the spacing.
//
// Style flags are bits: 1 bold, 2 italic, 4 underline, 8 strike-out. A font
// name beginning "@" asks for the face's vertical-writing variant; one
// beginning "@@" turns each glyph half a turn within its cell.

inline constexpr int kTextBold = 1;
inline constexpr int kTextItalic = 2;
inline constexpr int kTextUnderline = 4;
inline constexpr int kTextStrikeOut = 8;

// The character that begins at unit index i; empty at or after the end.
std::u16string_view CharAt(std::u16string_view s, std::size_t i);

// The point len further than p in the unit direction dir: where the pen
// goes along a text line.
TPointD Along(TPointD p, TPointD dir, double len);

// Length of s along its line for character width w and spacing d: w + d per
// full-width and (w + d) / 2 per half-width character, the last one without
// its spacing.
double TextSpan(std::u16string_view s, double w, double d);

// Draws s in fixed cells h high and w wide (half-width characters half as
// wide), sp apart, the lower-left corner of the first cell at (x, y).
void TextOutMono(Canvas& C, int flags, const std::u16string& font, double x, double y, double angle, double h, double w,
                 double sp, std::u16string_view s);

// Draws s without spacing, each cell as wide as w scaled by the glyph's own
// width-to-height proportion in the face.
void TextOutProp(Canvas& C, int flags, const std::u16string& font, double x, double y, double angle, double h, double w,
                 std::u16string_view s);

// Draws one character in a cell h high and w wide (w / 2 for a single
// unit). The anchor says which point of the cell (x, y) is: 0 lower left
// (also any value outside 1..8), 1 lower centre, 2 lower right, 3..5 the
// middle row and 6..8 the top row, left to right. A negative h takes the
// anchor to the opposite edge. A glyph none of whose corners is in the view
// is not drawn. Leaves the brush hollow and the font colour that of the pen.
void TextOutChar(Canvas& C, int anchor, int flags, double x, double y, double h, double w, double angle,
                 const std::u16string& font, std::u16string_view ch);

}  // namespace tolva
