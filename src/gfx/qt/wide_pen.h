#pragma once

#include <QRegion>

#include <span>

#include "gfx/canvas.h"

namespace tolva {

// The pixels a pen wider than one pixel covers along the path through
// points, closed back to the first point when `closed` is set, laid out as
// the host's platform lays them out: each segment a band `width` pixels
// across (a rectangle along the axes, else a quadrilateral with its
// corners rounded to pixels) and a round disc at every vertex, which gives
// the round ends and joins. Coordinates lie within ±kDeviceRange.
QRegion WidePenRegion(std::span<const TPoint> points, int width, bool closed);

// The elliptic region in the box from (left, top) to (right, bottom), both
// exclusive corners as for a rectangle; the disc of a wide pen is one.
QRegion EllipticRegion(int left, int top, int right, int bottom);

}  // namespace tolva
