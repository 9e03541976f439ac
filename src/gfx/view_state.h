#pragma once

#include <optional>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/geometry.h"

namespace tolva {

// The view state of the preview, one instance of each for the whole program.
// World coordinates are drawing millimetres with y upwards; pixels count from
// the top-left corner with y downwards. The navigation keeps
// ViewX2 = ViewX1 + ViewPixW / ViewScale, ViewY2 = ViewY1 + ViewPixH / ViewScale
// and ViewScale > 0.
extern double ViewX1;     // world x at the left edge
extern double ViewY1;     // world y at the bottom edge
extern double ViewX2;     // world x at the right edge
extern double ViewY2;     // world y at the top edge
extern double ViewScale;  // pixels per drawing millimetre
extern int ViewPixW;      // preview width in pixels
extern int ViewPixH;      // preview height in pixels

// Drawing extents, each within -1e8..1e8.
extern double ExtMinX;
extern double ExtMinY;
extern double ExtMaxX;
extern double ExtMaxY;

// The view saved before the last change, for going back to it.
extern double PrevViewX1;
extern double PrevViewY1;
extern double PrevViewX2;
extern double PrevViewY2;
extern double PrevViewScale;

using TGraph_Point = TPointD;

// World points handed to the polyline and polygon primitives: the caller
// puts WorkPtsN points in, calls the primitive and empties both. The
// primitives read the first WorkPtsN points, never more than WorkPts holds.
extern std::vector<TGraph_Point> WorkPts;
extern int WorkPtsN;

// Pixel points the primitives build for the canvas; empty between calls.
extern std::vector<TPoint> PixPts;
extern int PixPtsN;

// Everything above back to zero and empty, as at program start.
void ResetViewState();

// The pixel of a world point: x = RoundHalf((x - ViewX1) * ViewScale),
// y = ViewPixH - RoundHalf((y - ViewY1) * ViewScale). A point on the bottom
// edge maps to row ViewPixH, one below the last visible row. None when a
// coordinate is not finite or lies beyond kPixelLimit.
std::optional<TPoint> WorldToPixel(double x, double y);

}  // namespace tolva
