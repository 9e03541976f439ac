#include "drawing/render_marking.h"

#include <algorithm>

#include "gfx/graph_f.h"
#include "gfx/preview_colors.h"

namespace tolva {

namespace {

constexpr int kMarkPenWidth = 3;

int MarkCount(const TJGdata& d) { return std::min(d.b_markN, static_cast<int>(d.b_mark.size())); }

// Each gap gets a ring of constant screen size, which keeps it visible at any
// zoom, and a ring of the gap's own size. Marks are in drawing millimetres
// already: the search divided the segments by their scale.
void DrawMark(Canvas& C, const Tb_MarkCircle& m, double mr, std::uint32_t colour) {
    GraSetPen(C, colour, 0, kMarkPenWidth);
    GraCircle(C, m.cx, m.cy, mr, 1.0, 0.0);
    GraCircle(C, m.cx, m.cy, m.cr, 1.0, 0.0);
}

}  // namespace

void TJGdata::GLDrawMarking3(Canvas& C, double mr) const {
    const int n = MarkCount(*this);
    for (int i = 0; i < n; ++i) {
        DrawMark(C, b_mark[static_cast<std::size_t>(i)], mr, color::kRed);
    }
}

void DrawChosenMark(Canvas& C, const TJGdata& d, double mr, int mark) {
    if (mark < 0 || mark >= MarkCount(d)) {
        return;
    }
    DrawMark(C, d.b_mark[static_cast<std::size_t>(mark)], mr, color::kChosenMark);
}

}  // namespace tolva
