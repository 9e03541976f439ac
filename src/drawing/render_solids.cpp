// Solids: filled areas in the colour of their pen, or in their own colour
// when the pen is 10. Fills are always plain, never hatched.

#include <cstdint>
#include <initializer_list>

#include "drawing/draw_scale.h"
#include "drawing/layer_index.h"
#include "drawing/model.h"
#include "gfx/ent_style.h"
#include "gfx/geometry.h"
#include "gfx/graph_f.h"
#include "gfx/solid_arc.h"
#include "gfx/work_points.h"

namespace tolva {

namespace {

// Pen 10 means the solid carries its own colour (red in the low byte), which
// no layer state changes.
constexpr int kOwnColorPen = 10;

void SetSolidStyle(Canvas& C, const TJwwEntAttr& att, int color, int dcol) {
    if (att.Col == kOwnColorPen) {
        const auto own = static_cast<std::uint32_t>(color) & 0xFFFFFF;
        C.SetPenColor(own);
        C.SetPenStyle(PenStyle::Solid);
        C.SetPenWidth(0);
        C.SetBrushColor(own);
        C.SetBrushStyle(BrushStyle::Solid);
    } else {
        GraSetEntPen(C, LayerIndexOf(att), att.Col, 1, 0.0);
        GraSetEntBrush(C, LayerIndexOf(att), att.Col, 1);
    }
    ForcePenColor(C, dcol);
    ForceBrushColor(C, dcol);
}

// The corners divided by the drawing scale, in record order.
void AddCorners(double f, std::initializer_list<TPointD> corners) {
    for (const TPointD& p : corners) {
        AddWorkPt(p.x / f, p.y / f);
    }
}

}  // namespace

// Two points make no area: the solid is a line between them.
void TJGdata::GLDrawSolid2(Canvas& C, bool /*dispmode*/, int dcol, const TJwwEntSld2& e) const {
    SetSolidStyle(C, e.att, e.Color, dcol);
    AddCorners(DrawScale(*this, e.att), {{e.x1, e.y1}, {e.x2, e.y2}});
    DrawWorkPolyline(C);
}

void TJGdata::GLDrawSolid3(Canvas& C, bool /*dispmode*/, int dcol, const TJwwEntSld3& e) const {
    SetSolidStyle(C, e.att, e.Color, dcol);
    AddCorners(DrawScale(*this, e.att), {{e.x1, e.y1}, {e.x2, e.y2}, {e.x3, e.y3}});
    DrawWorkPolygon(C);
}

// Joined in record order, so corners stored crosswise draw a bow-tie as the
// host does.
void TJGdata::GLDrawSolid4(Canvas& C, bool /*dispmode*/, int dcol, const TJwwEntSld4& e) const {
    SetSolidStyle(C, e.att, e.Color, dcol);
    AddCorners(DrawScale(*this, e.att), {{e.x1, e.y1}, {e.x2, e.y2}, {e.x3, e.y3}, {e.x4, e.y4}});
    DrawWorkPolygon(C);
}

void TJGdata::GLDrawSolidC(Canvas& C, bool /*dispmode*/, int dcol, const TJwwEntSldC& e) const {
    SetSolidStyle(C, e.att, e.Color, dcol);
    const double f = DrawScale(*this, e.att);
    GraSolidArc(C, kSolidArc, e.cx / f, e.cy / f, e.cr / f, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::GLDrawSolidE(Canvas& C, bool /*dispmode*/, int dcol, const TJwwEntSldC& e) const {
    SetSolidStyle(C, e.att, e.Color, dcol);
    const double f = DrawScale(*this, e.att);
    GraSolidArc(C, kSolidArcLine, e.cx / f, e.cy / f, e.cr / f, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::GLDrawSolidO(Canvas& C, bool /*dispmode*/, int dcol, const TJwwEntSldD& e) const {
    SetSolidStyle(C, e.att, e.Color, dcol);
    const double f = DrawScale(*this, e.att);
    GraSolidArc(C, kSolidRing, e.cx / f, e.cy / f, e.cr / f, e.he, e.ka, e.sa, e.da, e.ri / f);
}

void TJGdata::GLDrawSolidG(Canvas& C, bool /*dispmode*/, int dcol, const TJwwEntSldD& e) const {
    SetSolidStyle(C, e.att, e.Color, dcol);
    const double f = DrawScale(*this, e.att);
    GraSolidArc(C, kSolidRingEven, e.cx / f, e.cy / f, e.cr / f, e.he, e.ka, e.sa, e.da, e.ri / f);
}

}  // namespace tolva
