#include "gfx/device_range.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tolva {

bool InDeviceRange(TPoint p) {
    return std::abs(p.x) <= kDeviceRange && std::abs(p.y) <= kDeviceRange;
}

bool InDeviceRange(std::span<const TPoint> points) {
    return std::all_of(points.begin(), points.end(), [](TPoint p) { return InDeviceRange(p); });
}

namespace {

TPoint Rounded(double x, double y) {
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

}  // namespace

// Liang-Barsky: the segment is a + t (b - a) for t in 0..1, cut by the four
// sides in turn.
bool CutToDeviceRange(TPoint a, TPoint b, TPoint& from, TPoint& to) {
    const double r = kDeviceRange;
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x + r, r - a.x, a.y + r, r - a.y};
    double t0 = 0;
    double t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
        } else if (p[i] < 0) {
            t0 = std::max(t0, q[i] / p[i]);
        } else {
            t1 = std::min(t1, q[i] / p[i]);
        }
    }
    if (t0 > t1) {
        return false;
    }
    from = Rounded(a.x + t0 * dx, a.y + t0 * dy);
    to = Rounded(a.x + t1 * dx, a.y + t1 * dy);
    return true;
}

// Sutherland-Hodgman: the polygon cut by one side of the range at a time.
std::vector<TPoint> CutPolygonToDeviceRange(std::span<const TPoint> points) {
    struct P {
        double x, y;
    };
    std::vector<P> poly;
    poly.reserve(points.size());
    for (const TPoint& p : points) {
        poly.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    }
    const double r = kDeviceRange;
    for (int side = 0; side < 4 && !poly.empty(); ++side) {
        const bool alongX = side < 2;
        const double edge = side % 2 == 0 ? -r : r;
        const auto inside = [&](const P& p) {
            const double v = alongX ? p.x : p.y;
            return side % 2 == 0 ? v >= edge : v <= edge;
        };
        const auto cut = [&](const P& a, const P& b) {
            if (alongX) {
                return P{edge, a.y + (edge - a.x) / (b.x - a.x) * (b.y - a.y)};
            }
            return P{a.x + (edge - a.y) / (b.y - a.y) * (b.x - a.x), edge};
        };
        std::vector<P> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const P& cur = poly[i];
            const P& prev = poly[(i + poly.size() - 1) % poly.size()];
            if (inside(cur) != inside(prev)) {
                out.push_back(cut(prev, cur));
            }
            if (inside(cur)) {
                out.push_back(cur);
            }
        }
        poly = std::move(out);
    }
    std::vector<TPoint> result;
    result.reserve(poly.size());
    for (const P& p : poly) {
        result.push_back(Rounded(p.x, p.y));
    }
    return result;
}

}  // namespace tolva
