// Points and marks: glyphs whose size is fixed in drawing millimetres, so
// they grow and shrink with the zoom. Only the position is divided by the
// drawing scale.

#include <numbers>

#include "drawing/draw_scale.h"
#include "drawing/layer_index.h"
#include "drawing/model.h"
#include "gfx/mark_glyph.h"

namespace tolva {

void TJGdata::GLDrawPnt(Canvas& C, bool /*dispmode*/, int dcol, const TJwwEntPnt& e) const {
    const double f = DrawScale(*this, e.att);
    GraMarkGlyph(C, kGlyphPoint, e.px / f, e.py / f, 0.0, 1.0, LayerIndexOf(e.att), e.att.Col, dcol, e.att.Wid);
}

void TJGdata::GLDrawMark(Canvas& C, bool /*dispmode*/, int dcol, const TJwwEntMark& e) const {
    const double f = DrawScale(*this, e.att);
    GraMarkGlyph(C, e.cod, e.px / f, e.py / f, e.ang * std::numbers::pi / 180.0, e.bai, LayerIndexOf(e.att), e.att.Col,
                 dcol, e.att.Wid);
}

}  // namespace tolva
