// Images: the preview loads no picture files. Every image reference is shown
// as the rectangle its picture fills, outlined and hatched in the colour of
// its text, underneath everything else.

#include <string_view>

#include "drawing/draw_scale.h"
#include "drawing/layer_index.h"
#include "drawing/model.h"
#include "gfx/ent_style.h"
#include "gfx/graph_f.h"
#include "util/number.h"

namespace tolva {

namespace {

// Hatch whose lines rise from left to right.
constexpr int kBackwardDiagonal = 5;

struct ImageSize {
    double w = 0.0;
    double h = 0.0;
};

// The size a reference "^@BM" name "," w ["," h ...] gives its picture; no
// size for a text that is no reference. A height left out is the width.
bool ImageRefExtent(std::u16string_view st, ImageSize& size) {
    const std::size_t comma = st.find(u',');
    if (!st.starts_with(u"^@BM") || comma == std::u16string_view::npos) {
        return false;
    }
    const std::u16string_view numbers = st.substr(comma + 1);
    const std::size_t next = numbers.find(u',');
    size.w = TextToFloat(numbers.substr(0, next));
    if (next == std::u16string_view::npos) {
        size.h = size.w;
    } else {
        const std::u16string_view rest = numbers.substr(next + 1);
        size.h = TextToFloat(rest.substr(0, rest.find(u',')));
    }
    return true;
}

}  // namespace

// The box starts at the text's start point, divided by the drawing scale;
// its size is in drawing millimetres already and is not.
void TJGdata::GLDrawImage(Canvas& C, bool /*dispmode*/, int dcol, const TJwwEntText& e) const {
    ImageSize size;
    if (!ImageRefExtent(e.st, size)) {
        return;
    }
    const double f = DrawScale(*this, e.att);
    const double x = e.x1 / f;
    const double y = e.y1 / f;
    const int layer = LayerIndexOf(e.att);
    GraSetEntPen(C, layer, e.att.Col, 1, 0.0);
    GraSetEntBrush(C, layer, e.att.Col, kBackwardDiagonal);
    ForcePenColor(C, dcol);
    ForceBrushColor(C, dcol);
    GraBox(C, x, y, x + size.w, y + size.h);
}

}  // namespace tolva
