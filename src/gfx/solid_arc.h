#pragma once

#include "gfx/canvas.h"

namespace tolva {

// Shape codes of GraSolidArc, one per curved solid kind.
inline constexpr int kSolidArc = 101;       // "sc": filled, p is the shape code
inline constexpr int kSolidArcLine = 111;   // "se": outline only, p is the shape code
inline constexpr int kSolidRing = 105;      // "so": filled ring, p is the inner radius
inline constexpr int kSolidRingEven = 106;  // "sg": ring whose band is equally wide on both axes

// Shape codes p of "sc" and "se" solids.
inline constexpr double kShapeEllipse = 100;  // the whole ellipse
inline constexpr double kShapeSector = 0;     // the arc closed through the centre
inline constexpr double kShapeSegment = 5;    // the arc closed by its chord
// Any other shape code closes the arc through the crossing of its end tangents.

// Draws a curved solid with 72 steps along its arc: the ellipse with centre
// (cx, cy), first semi-axis r, ratio he of the second to the first, tilt ka,
// from parametric angle sa through da (radians, negative runs clockwise).
// Filled shapes go to GraPolygon with the current pen and brush, the "se"
// outline to GraPolyline; WorkPts is empty afterwards. Any other code draws
// nothing.
void GraSolidArc(Canvas& C, int code, double cx, double cy, double r, double he, double ka, double sa, double da,
                 double p);

}  // namespace tolva
