#pragma once

#include <string>
#include <string_view>

#include "gfx/canvas.h"

namespace tolva {

// Draws text with the host's inline escapes from (X, Y) along angle, glyphs
// H high and W wide, sp apart, run by run through TextOutMono:
// "^!", "^/", "^_", "^-" add bold, italic, underline, strike-out to the
// style flags; "^$" and a digit 1..9 takes that pen's colour; "^#" returns
// to the starting style and "^%" to the starting style and colour; a caret,
// backslash and double quote and "^&" switch to the default and back to the
// starting font; "^*" turns
// escapes off until "^^"; "^u", "^d", "^c" draw the next character raised,
// lowered or centred at half size and "^o", "^n", "^b", "^B", "^w" set it
// over the character before. Any other "^" is text. Leaves the pen and
// brush colour as the escapes set them.
void TextOutEscaped(Canvas& C, int flags, const std::u16string& font, double X, double Y, double angle, double H,
                    double W, double sp, std::u16string_view text);

}  // namespace tolva
