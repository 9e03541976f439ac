// Segments, circles and arcs: one pen from the entity's attributes, one
// world primitive per figure.

#include "drawing/arc_angles.h"
#include "drawing/draw_scale.h"
#include "drawing/layer_index.h"
#include "drawing/model.h"
#include "gfx/ent_style.h"
#include "gfx/graph_f.h"

namespace tolva {

namespace {

// A one-pixel pen in the layer state's or the pen's colour, solid for line
// types 1 and 31 and dotted for the others, which only hints at the pattern.
void SetLinePen(Canvas& C, const TJwwEntAttr& att, int dcol) {
    GraSetEntPen(C, LayerIndexOf(att), att.Col, att.Ltp, EntWidth(att.Wid, att.Col));
    ForcePenColor(C, dcol);
}

}  // namespace

void TJGdata::GLDrawLine(Canvas& C, bool /*dispmode*/, int dcol, const TJwwEntLine& e) const {
    SetLinePen(C, e.att, dcol);
    const double f = DrawScale(*this, e.att);
    GraLine(C, e.x1 / f, e.y1 / f, e.x2 / f, e.y2 / f);
}

void TJGdata::GLDrawCirc(Canvas& C, bool /*dispmode*/, int dcol, const TJwwEntCircle& e) const {
    SetLinePen(C, e.att, dcol);
    const double f = DrawScale(*this, e.att);
    GraCircle(C, e.cx / f, e.cy / f, e.cr / f, 1.0, 0.0);
}

void TJGdata::GLDrawArc(Canvas& C, bool /*dispmode*/, int dcol, const TJwwEntArc& e) const {
    SetLinePen(C, e.att, dcol);
    const double f = DrawScale(*this, e.att);
    const ArcRun run = ArcRunOf(e);
    if (run.whole) {
        GraCircle(C, e.cx / f, e.cy / f, e.cr / f, e.he, run.ka);
    } else {
        GraArc(C, e.cx / f, e.cy / f, e.cr / f, e.he, run.ka, run.s, run.d);
    }
}

}  // namespace tolva
