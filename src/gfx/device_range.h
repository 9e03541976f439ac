#pragma once

#include <span>
#include <vector>

#include "gfx/canvas.h"

namespace tolva {

// The pixel coordinates a platform's drawing calls take safely: GDI and the
// region code of both canvases compute in 32-bit integers, which overflow
// long before kPixelLimit. The range lies far outside any picture, so a
// figure cut back to it shows the same pixels.
inline constexpr int kDeviceRange = 1 << 14;

bool InDeviceRange(TPoint p);
bool InDeviceRange(std::span<const TPoint> points);

// The part of the segment a-b within ±kDeviceRange, its ends rounded to
// whole pixels; false when none of it is.
bool CutToDeviceRange(TPoint a, TPoint b, TPoint& from, TPoint& to);

// The polygon cut to ±kDeviceRange, its new corners rounded to whole pixels;
// the cut edges run along the range's border, far outside any picture.
std::vector<TPoint> CutPolygonToDeviceRange(std::span<const TPoint> points);

}  // namespace tolva
