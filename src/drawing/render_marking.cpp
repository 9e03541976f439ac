#include <algorithm>

#include "drawing/model.h"
#include "gfx/graph_f.h"
#include "gfx/preview_colors.h"

namespace tolva {

namespace {

constexpr int kMarkPenWidth = 3;

}  // namespace

// Each gap gets a ring of constant screen size, which keeps it visible at any
// zoom, and a ring of the gap's own size. Marks are in drawing millimetres
// already: the search divided the segments by their scale.
void TJGdata::GLDrawMarking3(Canvas& C, double mr) const {
    const int n = std::min(b_markN, static_cast<int>(b_mark.size()));
    for (int i = 0; i < n; ++i) {
        const Tb_MarkCircle& m = b_mark[static_cast<std::size_t>(i)];
        GraSetPen(C, color::kRed, 0, kMarkPenWidth);
        GraCircle(C, m.cx, m.cy, mr, 1.0, 0.0);
        GraCircle(C, m.cx, m.cy, m.cr, 1.0, 0.0);
    }
}

}  // namespace tolva
