/*
 * Tests whether pixel figures fit the device range and cuts those that do not, leaving the
 * geometry to the box cutters of picture_cut.
 */
#include "gfx/device_range.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/picture_cut.h"

namespace tolva {

// The border belongs to the range: 16384 passes, 16385 does not.
bool InDeviceRange(TPoint p) { return std::abs(p.x) <= kDeviceRange && std::abs(p.y) <= kDeviceRange; }

// An empty list counts as in range.
bool InDeviceRange(std::span<const TPoint> points) {
    return std::all_of(points.begin(), points.end(), [](TPoint p) { return InDeviceRange(p); });
}

namespace {

constexpr PixelBox kDeviceBox{-kDeviceRange, -kDeviceRange, kDeviceRange, kDeviceRange};

}  // namespace

bool CutToDeviceRange(TPoint a, TPoint b, TPoint& from, TPoint& to) {
    return CutSegmentToBox(a, b, kDeviceBox, from, to);
}

// The corners go through the cut as doubles, so new ones on the border are rounded only once, at
// the end.
std::vector<TPoint> CutPolygonToDeviceRange(std::span<const TPoint> points) {
    std::vector<TPointD> poly;
    poly.reserve(points.size());
    for (const TPoint& p : points) {
        poly.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    }
    const double r = kDeviceRange;
    std::vector<TPoint> result;
    for (const TPointD& p : CutPolygonToBox(poly, {-r, -r, r, r})) {
        result.push_back({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
    }
    return result;
}

}  // namespace tolva
