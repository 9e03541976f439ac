#include "drawing/preview.h"

#include <cmath>

#include "drawing/draw_scale.h"
#include "drawing/render_marking.h"
#include "gfx/graph_f.h"
#include "gfx/preview_colors.h"
#include "gfx/view_state.h"

namespace tolva {

namespace {

// More grid lines than this across the view would only grey the picture.
constexpr double kMaxGridLines = 100.0;

// Half the size of the origin markers and the ring of a mark, in pixels of
// a 96-DPI screen.
constexpr double kMarkerPixels = 5.0;
constexpr double kMarkRingPixels = 10.0;

// Calls line(v) for v = from, from + g, ... while v < to. When g is too small
// to move v (far from the origin at an extreme zoom), the lines stop.
template <class Line>
void GridSteps(double from, double to, double g, Line line) {
    for (double v = from; v < to; v += g) {
        line(v);
        if (v + g == v) {
            return;
        }
    }
}

// The grid origin (grdx, grdy) need not be a grid line of the view's edge:
// the first line lies at or just before the edge, since truncation runs
// toward zero, and is clipped when it falls outside.
void DrawGrid(Canvas& C, const TJGdata& d, const PreviewOptions& o) {
    GraSetPen(C, color::kSilver, 0, 1);
    const double g = o.gridSpacing / CurrentGroupScale(d);
    // A spacing of 0 or less (only an edited settings file gives one) has no
    // lines.
    const bool spaced = g > 0.0 && std::isfinite(g);
    if (spaced && (ViewX2 - ViewX1) / g <= kMaxGridLines && (ViewY2 - ViewY1) / g <= kMaxGridLines) {
        GridSteps(g * std::trunc((ViewX1 - o.gridX) / g) + o.gridX, ViewX2, g,
                  [&C](double x) { GraLine(C, x, ViewY1, x, ViewY2); });
        GridSteps(g * std::trunc((ViewY1 - o.gridY) / g) + o.gridY, ViewY2, g,
                  [&C](double y) { GraLine(C, ViewX1, y, ViewX2, y); });
    }
    if (std::fabs(o.gridX) > 1e-10 || std::fabs(o.gridY) > 1e-10) {
        const double m = kMarkerPixels * o.pixelScale / ViewScale;
        GraSetPen(C, color::kBlue, 0, 2);
        GraLine(C, o.gridX - m, o.gridY, o.gridX + m, o.gridY);
        GraLine(C, o.gridX, o.gridY - m, o.gridX, o.gridY + m);
    }
}

// A diagonal cross of 10 × 10 pixels on the drawing's origin.
void DrawOrigin(Canvas& C, double pixelScale) {
    const double m = kMarkerPixels * pixelScale / ViewScale;
    GraSetPen(C, color::kRed, 0, 2);
    GraLine(C, -m, -m, m, m);
    GraLine(C, -m, m, m, -m);
}

}  // namespace

double CurrentGroupScale(const TJGdata& d) {
    TJwwEntAttr current;
    current.LGrp = d.CurLGrp;
    return DrawScale(d, current);
}

void DrawPreview(Canvas& C, const TJGdata& d, const PreviewOptions& o) {
    GraClear(C, o.width, o.height);
    GraSetPen(C, color::kAqua, 0, 1);
    GraPixBox(C, 0, 0, o.width - 1, o.height - 1);
    if (o.grid) {
        DrawGrid(C, d, o);
    }
    DrawOrigin(C, o.pixelScale);
    d.GLDrawALL(C);
    const double ring = kMarkRingPixels * o.pixelScale / ViewScale;
    if (o.marks) {
        d.GLDrawMarking3(C, ring);
    }
    // The gap the user chose in the list is what the close-up is for: its
    // mark shows whether or not the others do.
    DrawChosenMark(C, d, ring, o.chosenMark);
}

}  // namespace tolva
