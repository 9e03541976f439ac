#pragma once

#include <span>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/geometry.h"

namespace tolva {

// Figures reaching far beyond the picture are cut to a box around it before
// a canvas builds regions or hands them to the platform, so that no figure
// costs more than a few times the pixels of its picture.

// The closed range of pixel coordinates left..right × top..bottom.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The w × h picture grown by margin pixels on every side.
PixelBox PictureBox(int w, int h, int margin);

bool Within(TPoint p, const PixelBox& box);
bool Within(std::span<const TPoint> points, const PixelBox& box);

// The part of the segment a-b within the box, its ends rounded to whole
// pixels; false when none of it is.
bool CutSegmentToBox(TPoint a, TPoint b, const PixelBox& box, TPoint& from, TPoint& to);

// The polygon cut to left..right × low..high; the cut edges run along the
// box's border. Coordinates are not rounded.
struct BoxD {
    double left = 0;
    double low = 0;
    double right = 0;
    double high = 0;
};
std::vector<TPointD> CutPolygonToBox(std::span<const TPointD> points, const BoxD& box);

// A rectangle of pixels: columns left..right-1, rows top..bottom-1.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The pixels of columns 0..w-1 and rows 0..h-1 that the polygon fills by the
// alternate (even-odd) rule, each pixel sampled at its top-left corner: a
// pixel on a left or top edge is inside, one on a right or bottom edge is
// not. Rows come from the top, each row's rectangles from the left, never
// touching one another; rows alike are joined into one band. The work is
// that of the rows of the picture, however far the corners lie.
std::vector<PixelRect> PolygonFill(std::span<const TPoint> points, int w, int h);

}  // namespace tolva
