#pragma once

#include <string>
#include <string_view>

#include "gfx/text_code_env.h"
#include "util/date.h"

namespace tolva {

// The host's text language, as far as it is pure text: trailing marks that
// spread or narrow a text, the J prefix and the special codes that a whole
// text may be. Sizes are drawing millimetres.

// A text with the cell width and spacing it is drawn with.
struct TextCells {
    std::u16string text;
    double W = 0.0;
    double sp = 0.0;
};

// Applies the trailing marks: a final "･" or a run of final "・" are taken
// off and the spacing grows so that the text keeps its length; a final "^"
// and digit k take off those two and narrow the cells by (n - k) / n, n the
// text's width in half-width cells.
TextCells TrailingMarks(std::u16string_view text, double W, double sp);

struct TextCodeResult {
    std::u16string text;
    bool expanded = false;  // the text was a special code; its value is drawn as it is
    int spread = 0;         // a J code's spread: half-width cells to add, 1..9, or 0
};

// Expands a text that is a special code, dates taken from now (prefixes
// "$", "&", "%") or from env.FileDate ("_", "="). A J code ("$J", "%j", ...)
// followed by one to six characters is cut to the code and, when those read
// as 1..9, spread by that many half-width cells.
TextCodeResult ExpandTextCode(std::u16string_view text, const TTextCodeEnv& env, const DateTime& now);

// The spacing that makes t, drawn with cell width W, spread half-width cells
// longer than with spacing sp; sp itself when t has no gap to widen.
double SpreadSpacing(std::u16string_view t, double W, double sp, int spread);

}  // namespace tolva
