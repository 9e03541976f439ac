// Images: the preview loads no picture files. Every image reference is shown
// as the rectangle its picture fills, outlined and hatched in the colour of
// its text, underneath everything else.

#include "drawing/draw_scale.h"
#include "drawing/image_ref.h"
#include "drawing/layer_index.h"
#include "drawing/model.h"
#include "gfx/ent_style.h"
#include "gfx/graph_f.h"

namespace tolva {

namespace {

// Hatch whose lines rise from left to right.
constexpr int kBackwardDiagonal = 5;

}  // namespace

// The box starts at the text's start point, divided by the drawing scale;
// its size is in drawing millimetres already and is not.
void TJGdata::GLDrawImage(Canvas& C, bool /*dispmode*/, int dcol, const TJwwEntText& e) const {
    if (!IsImageRef(e.st)) {
        return;
    }
    const ImageRefBox box = ImageRefSize(e.st);
    const double f = DrawScale(*this, e.att);
    const double x = e.x1 / f;
    const double y = e.y1 / f;
    const int layer = LayerIndexOf(e.att);
    GraSetEntPen(C, layer, e.att.Col, 1, 0.0);
    GraSetEntBrush(C, layer, e.att.Col, kBackwardDiagonal);
    ForcePenColor(C, dcol);
    ForceBrushColor(C, dcol);
    GraBox(C, x, y, x + box.w, y + box.h);
}

}  // namespace tolva
