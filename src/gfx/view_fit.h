#pragma once

namespace tolva {

// The view arithmetic the preview's fit and resize share; both work on the
// view state.

// Puts (cx, cy) in the middle of a view of ViewPixW × ViewPixH pixels at
// ViewScale: sets ViewX1, ViewY1, ViewX2, ViewY2.
void CentreView(double cx, double cy);

// Fits the extents ExtMinX .. ExtMaxY into a preview of w × h pixels, so the
// drawing fills 90 % of it in its tighter direction and sits in its middle.
// Sets ViewPixW, ViewPixH, ViewScale and the four edges; the previous view is
// the caller's to save.
void FitViewToExtents(int w, int h);

}  // namespace tolva
