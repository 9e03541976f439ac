#pragma once

#include "gfx/canvas.h"

namespace tolva {

// Figures handed to the world polyline and polygon primitives go through the
// shared list WorkPts: a figure appends its points, draws, and the list is
// empty again afterwards, whatever the primitive did to it.

// Appends (x, y) to the first WorkPtsN points of WorkPts.
void AddWorkPt(double x, double y);

// GraPolygon or GraPolyline of the collected points, then an empty list.
void DrawWorkPolygon(Canvas& C);
void DrawWorkPolyline(Canvas& C);

}  // namespace tolva
