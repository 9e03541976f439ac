#include "gfx/view_fit.h"

#include <algorithm>
#include <cmath>

#include "gfx/view_state.h"

namespace tolva {

namespace {

// A drawing with no extent in a direction (one point, or only horizontal
// lines) is given this extent, so the other direction decides the scale.
constexpr double kMinExtent = 1e-10;

// Share of the preview the drawing fills in its tighter direction.
constexpr double kFitShare = 0.9;

}  // namespace

void CentreView(double cx, double cy) {
    const double hw = ViewPixW / 2.0 / ViewScale;
    const double hh = ViewPixH / 2.0 / ViewScale;
    ViewX1 = cx - hw;
    ViewX2 = cx + hw;
    ViewY1 = cy - hh;
    ViewY2 = cy + hh;
}

void FitViewToExtents(int w, int h) {
    ViewPixW = w;
    ViewPixH = h;
    double ew = std::fabs(ExtMaxX - ExtMinX);
    double eh = std::fabs(ExtMaxY - ExtMinY);
    if (ew <= kMinExtent) ew = kMinExtent;
    if (eh <= kMinExtent) eh = kMinExtent;
    // A preview without pixels (a window shrunk to nothing) is fitted as if it
    // had one, so the scale stays positive and the edges finite.
    const double sx = std::max(w, 1) / ew * kFitShare;
    const double sy = std::max(h, 1) / eh * kFitShare;
    ViewScale = sx < sy ? sx : sy;
    CentreView((ExtMaxX + ExtMinX) / 2.0, (ExtMaxY + ExtMinY) / 2.0);
}

}  // namespace tolva
