#include "drawing/render_marking.h"

#include <algorithm>

#include "gfx/graph_f.h"
#include "gfx/preview_colors.h"

namespace tolva {

namespace {

constexpr int kMarkPenWidth = 3;

int MarkCount(const TJGdata& d) { return std::min(d.b_markN, static_cast<int>(d.b_mark.size())); }

// Each gap gets a figure of constant screen size, which keeps it visible at
// any zoom, and a ring of the gap's own size. The figure tells the kind of
// opening apart: two rings for ends apart (the gap search has no other
// kind), a square for an end short of a line, a diamond for an end run past
// one. Marks are in drawing millimetres already: the search divided the
// segments by their scale.
void DrawMark(Canvas& C, const Tb_MarkCircle& m, MarkKind kind, double mr, std::uint32_t colour) {
    GraSetPen(C, colour, 0, kMarkPenWidth);
    switch (kind) {
        case MarkKind::End: GraCircle(C, m.cx, m.cy, mr, 1.0, 0.0); break;
        case MarkKind::Body: GraBox(C, m.cx - mr, m.cy - mr, m.cx + mr, m.cy + mr); break;
        case MarkKind::Over: {
            // As tall as the square is wide across its diagonal, less a little:
            // the two read as the same size.
            const double h = 1.3 * mr;
            GraLine(C, m.cx - h, m.cy, m.cx, m.cy + h);
            GraLine(C, m.cx, m.cy + h, m.cx + h, m.cy);
            GraLine(C, m.cx + h, m.cy, m.cx, m.cy - h);
            GraLine(C, m.cx, m.cy - h, m.cx - h, m.cy);
            break;
        }
    }
    GraCircle(C, m.cx, m.cy, m.cr, 1.0, 0.0);
}

}  // namespace

void TJGdata::GLDrawMarking3(Canvas& C, double mr) const {
    const int n = MarkCount(*this);
    for (int i = 0; i < n; ++i) {
        DrawMark(C, b_mark[static_cast<std::size_t>(i)], MarkKindOf(*this, i), mr, color::kRed);
    }
}

void DrawChosenMark(Canvas& C, const TJGdata& d, double mr, int mark) {
    if (mark < 0 || mark >= MarkCount(d)) {
        return;
    }
    DrawMark(C, d.b_mark[static_cast<std::size_t>(mark)], MarkKindOf(d, mark), mr, color::kChosenMark);
}

}  // namespace tolva
