/*
 * Cuts lines and polygons down to a box and turns a polygon into rectangles of filled pixels. The
 * cutters work in floating point, narrowing the segment or polygon one side at a time until it is
 * finished or nothing remains. The fill works in whole numbers: it collects the non-horizontal
 * edges, sorts them by upper end, then walks the visible rows with a list of active edges, pairing
 * their crossings into spans and joining equal neighbouring rows. The functions share no state,
 * and the fill returns nothing for corners beyond kPixelLimit, so distant figures need cutting
 * first.
 */
#include "gfx/picture_cut.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tolva {

PixelBox PictureBox(int w, int h, int margin) { return {-margin, -margin, w + margin, h + margin}; }

bool Within(TPoint p, const PixelBox& box) {
    return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

// An empty span counts as within.
bool Within(std::span<const TPoint> points, const PixelBox& box) {
    return std::all_of(points.begin(), points.end(), [&](TPoint p) { return Within(p, box); });
}

// Liang-Barsky: the segment is a + t (b - a) for t in 0..1, cut by the four
// sides in turn.
bool CutSegmentToBox(TPoint a, TPoint b, const PixelBox& box, TPoint& from, TPoint& to) {
    // Widened before subtracting, since the difference of two far apart ints can overflow an int.
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {static_cast<double>(a.x) - box.left, static_cast<double>(box.right) - a.x,
                        static_cast<double>(a.y) - box.top, static_cast<double>(box.bottom) - a.y};
    double t0 = 0;
    double t1 = 1;
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so no t crosses it: it lies wholly outside when
        // q is negative, and otherwise the side sets no limit.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
        } else if (p[i] < 0) {
            // Entering through this side raises the start. From x = -10 to 10 with left = 0, p is
            // -20 and q is -10, so t0 becomes 0.5 and the part starts at x = 0.
            t0 = std::max(t0, q[i] / p[i]);
        } else {
            t1 = std::min(t1, q[i] / p[i]);
        }
    }
    // Equal values are kept: the segment then meets the box in a single point.
    if (t0 > t1) {
        return false;
    }
    const auto rounded = [&](double t) {
        return TPoint{static_cast<int>(std::lround(a.x + t * dx)), static_cast<int>(std::lround(a.y + t * dy))};
    };
    from = rounded(t0);
    to = rounded(t1);
    return true;
}

// Sutherland-Hodgman: the polygon cut by one side of the box at a time.
std::vector<TPointD> CutPolygonToBox(std::span<const TPointD> points, const BoxD& box) {
    std::vector<TPointD> poly(points.begin(), points.end());
    for (int side = 0; side < 4 && !poly.empty(); ++side) {
        const bool alongX = side < 2;
        const bool lowSide = side % 2 == 0;
        const double edge = alongX ? (lowSide ? box.left : box.right) : (lowSide ? box.low : box.high);
        const auto inside = [&](const TPointD& p) {
            const double v = alongX ? p.x : p.y;
            return lowSide ? v >= edge : v <= edge;
        };
        const auto cut = [&](const TPointD& a, const TPointD& b) {
            // Called only for two points on different sides of the edge, so the divisor is never
            // zero. The edge value is stored as it is, not computed, so the new point lies exactly
            // on the border.
            if (alongX) {
                return TPointD{edge, a.y + (edge - a.x) / (b.x - a.x) * (b.y - a.y)};
            }
            return TPointD{a.x + (edge - a.y) / (b.y - a.y) * (b.x - a.x), edge};
        };
        std::vector<TPointD> out;
        out.reserve(poly.size() + 4);
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const TPointD& cur = poly[i];
            const TPointD& prev = poly[(i + poly.size() - 1) % poly.size()];
            // The crossing goes in before the current point, which keeps the corners in their
            // order around the outline.
            if (inside(cur) != inside(prev)) {
                out.push_back(cut(prev, cur));
            }
            if (inside(cur)) {
                out.push_back(cur);
            }
        }
        poly = std::move(out);
    }
    return poly;
}

namespace {

// An edge from its upper end (y0) down to its lower one (y1 > y0).
struct Edge {
    std::int64_t x0, y0, x1, y1;
};

// The first column at or right of where the edge crosses row y.
std::int64_t CrossingAt(const Edge& e, std::int64_t y) {
    // Corners within kPixelLimit keep the product within 64 bits. The quotient is rounded up: 5 /
    // 2 gives 2 and becomes 3, while -5 / 2 gives -2, already the higher value.
    const std::int64_t num = (y - e.y0) * (e.x1 - e.x0);
    const std::int64_t den = e.y1 - e.y0;
    std::int64_t q = num / den;  // rounds towards zero
    if (num % den != 0 && num > 0) {
        ++q;
    }
    return e.x0 + q;
}

}  // namespace

// A scan line per row: the edges that span the row's top side cross it, and
// the pixels from each odd crossing up to the next are inside.
std::vector<PixelRect> PolygonFill(std::span<const TPoint> points, int w, int h) {
    std::vector<PixelRect> rects;
    const auto far = [](TPoint p) { return std::abs(p.x) > kPixelLimit || std::abs(p.y) > kPixelLimit; };
    if (points.size() < 3 || w <= 0 || h <= 0 || std::any_of(points.begin(), points.end(), far)) {
        return rects;
    }
    std::vector<Edge> edges;
    std::int64_t top = h;
    std::int64_t bottom = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        TPoint a = points[i];
        TPoint b = points[(i + 1) % points.size()];
        // A horizontal edge has no single crossing with a row; the edges beside it bound the fill.
        if (a.y == b.y) {
            continue;
        }
        if (a.y > b.y) {
            std::swap(a, b);
        }
        edges.push_back({a.x, a.y, b.x, b.y});
        top = std::min<std::int64_t>(top, a.y);
        bottom = std::max<std::int64_t>(bottom, b.y);
    }
    // Sorting lets next move forward only. The active list points into edges, which must not grow
    // from here on.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    std::vector<const Edge*> active;
    std::vector<std::int64_t> crossings;
    std::vector<PixelRect> row;
    std::size_t next = 0;
    std::size_t band = 0;  // where the rectangles of the previous row begin
    for (std::int64_t y = std::max<std::int64_t>(top, 0); y < std::min<std::int64_t>(bottom, h); ++y) {
        for (; next < edges.size() && edges[next].y0 <= y; ++next) {
            active.push_back(&edges[next]);
        }
        // An edge counts for rows y0 to y1 - 1, so a corner where one edge ends and the next
        // begins is crossed once and the crossings stay paired. Removal follows adding, so edges
        // ending above the picture drop out at the first row.
        std::erase_if(active, [y](const Edge* e) { return e->y1 <= y; });
        crossings.clear();
        for (const Edge* e : active) {
            crossings.push_back(CrossingAt(*e, y));
        }
        std::sort(crossings.begin(), crossings.end());
        row.clear();
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const std::int64_t l = std::max<std::int64_t>(crossings[i], 0);
            const std::int64_t r = std::min<std::int64_t>(crossings[i + 1], w);
            if (l >= r) {
                continue;
            }
            // Spans that touch become one: crossings 2, 5, 5, 9 give columns 2 to 8 as a single
            // rectangle.
            if (!row.empty() && row.back().right >= l) {
                row.back().right = static_cast<int>(r);
            } else {
                row.push_back({static_cast<int>(l), static_cast<int>(y), static_cast<int>(r), static_cast<int>(y) + 1});
            }
        }
        // The size test comes first, so rects.back() is read only when a band exists. Its bottom
        // must equal y, or equal rows with an empty row between them would be joined.
        const bool same =
            !row.empty() && rects.size() - band == row.size() && rects.back().bottom == y &&
            std::equal(row.begin(), row.end(), rects.begin() + static_cast<std::ptrdiff_t>(band),
                       [](const PixelRect& a, const PixelRect& b) { return a.left == b.left && a.right == b.right; });
        if (same) {
            for (std::size_t i = band; i < rects.size(); ++i) {
                rects[i].bottom = static_cast<int>(y) + 1;
            }
        } else if (!row.empty()) {
            band = rects.size();
            rects.insert(rects.end(), row.begin(), row.end());
        }
    }
    return rects;
}

}  // namespace tolva
