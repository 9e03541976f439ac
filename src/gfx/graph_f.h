#pragma once

#include <cstdint>

#include "gfx/canvas.h"

namespace tolva {

// The drawing primitives every picture of the preview goes through. World
// primitives take drawing millimetres and radians, convert with the view
// state and clip against the view window; pixel primitives take canvas
// pixels. Colours are 0x00BBGGRR. A figure that is invisible, degenerate or
// too far away to have pixel coordinates is skipped without a word.

// Fills (0, 0)..(w, h) with the background colour in copy mode, then leaves
// the brush hollow.
void GraClear(Canvas& C, int w, int h);
// Style codes: 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 clear, any other
// solid. Also makes the brush hollow.
void GraSetPen(Canvas& C, std::uint32_t color, int style, int width);
// Pattern codes: 1 solid, 2 horizontal, 3 vertical, 4 forward diagonal,
// 5 backward diagonal, 6 cross, 7 diagonal cross, any other hollow.
void GraSetBrush(Canvas& C, std::uint32_t color, int pattern);
void GraSetXorMode(Canvas& C);

// A line that includes both end pixels.
void GraPixLine(Canvas& C, int x1, int y1, int x2, int y2);
// Nothing when both sides are at most 2 pixels, a line along the longer side
// when one is, else a rectangle with the pen and brush.
void GraPixBox(Canvas& C, int x1, int y1, int x2, int y2);
// Through the first PixPtsN points of PixPts.
void GraPixPolyline(Canvas& C);
void GraPixPolygon(Canvas& C);

// Pen and brush of an entity on layer index `layer` (group × 16 + layer) in
// pen number `pen`: the gray colour on a layer in state 2, the background on
// one in state 3, else the pen's colour. The pen is one pixel wide, solid for
// line types 1 and 31 and dotted for the others; `width` is not used while
// the display mode is off, as it always is here.
void GraSetEntPen(Canvas& C, int layer, int pen, int ltype, double width);
void GraSetEntBrush(Canvas& C, int layer, int pen, int pattern);

void GraLine(Canvas& C, double x1, double y1, double x2, double y2);
// The axis-parallel box with opposite corners (x1, y1) and (x2, y2).
void GraBox(Canvas& C, double x1, double y1, double x2, double y2);
// Ellipse outline of 72 chords: semi-axis r, the other r × he, tilted by ka.
void GraCircle(Canvas& C, double cx, double cy, double r, double he, double ka);
// Elliptic arc of 72 chords from parametric angle sa through da (negative
// runs clockwise).
void GraArc(Canvas& C, double cx, double cy, double r, double he, double ka, double sa, double da);
// Through the first WorkPtsN points of WorkPts; every run of segments that
// needed no clipping becomes one canvas polyline.
void GraPolyline(Canvas& C);
// Filled polygon through the first WorkPtsN points of WorkPts, at any scale:
// a figure reaching beyond the pixel range is cut around the picture, so the
// part within the picture is filled and outlined all the same.
void GraPolygon(Canvas& C);

// True while the Escape key is held down: the running render pass stops.
bool CheckAbort();

}  // namespace tolva
