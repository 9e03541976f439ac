#include "gfx/qt/wide_pen.h"

#include <QPolygon>
#include <QRect>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace tolva {

namespace {

int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// One segment's band; nothing for a segment without length.
QRegion Band(TPoint a, TPoint b, int width) {
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    if (dx == 0 && dy == 0) {
        return {};
    }
    if (dy == 0) {
        const int left = std::min(a.x, b.x);
        return QRegion(left, a.y - width / 2, std::max(a.x, b.x) - left, width);
    }
    if (dx == 0) {
        const int top = std::min(a.y, b.y);
        return QRegion(a.x - width / 2, top, width, std::max(a.y, b.y) - top);
    }
    // The band's half widths across x and y: the narrow half on one side of
    // the line, the wide half (half a pixel more, rounded) on the other.
    const double length = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    const double wx = width * std::abs(dy) / length;
    const double wy = width * std::abs(dx) / length;
    QPoint narrow(RoundHalfUp(wx / 2), RoundHalfUp(wy / 2));
    QPoint wide(RoundHalfUp((wx + 1) / 2), RoundHalfUp((wy + 1) / 2));
    if (dx < 0) {
        narrow.ry() = -narrow.y();
        wide.ry() = -wide.y();
    }
    if (dy < 0) {
        std::swap(narrow, wide);
        narrow.rx() = -narrow.x();
        wide.rx() = -wide.x();
    }
    const QPolygon band{QPoint(a.x - narrow.x(), a.y + narrow.y()), QPoint(a.x + wide.x(), a.y - wide.y()),
                        QPoint(b.x + wide.x(), b.y - wide.y()), QPoint(b.x - narrow.x(), b.y + narrow.y())};
    return QRegion(band, Qt::OddEvenFill);
}

}  // namespace

// Row by row with the midpoint method for ellipses: from the middle row
// outwards, each row as wide as the ellipse at that row, the upper half a
// mirror of the lower.
QRegion EllipticRegion(int left, int top, int right, int bottom) {
    --right;
    --bottom;
    const int w = right - left;
    const int h = bottom - top;
    if (w < 2 || h < 2) {
        return w > 0 && h > 0 ? QRegion(left, top, w, h) : QRegion();
    }
    std::vector<std::pair<int, int>> rows(static_cast<std::size_t>(h));
    const std::int64_t a = w - 1;
    const std::int64_t b = h - 1;
    const std::int64_t asq = 8 * a * a;
    const std::int64_t bsq = 8 * b * b;
    std::int64_t dx = 4 * b * b * (1 - a);
    std::int64_t dy = 4 * a * a * (1 + b % 2);
    std::int64_t err = dx + dy + a * a * (b % 2);
    int x = 0;
    int y = h / 2;
    rows[static_cast<std::size_t>(y)] = {left, right};
    while (x <= w / 2) {
        const std::int64_t e2 = 2 * err;
        if (e2 >= dx) {
            ++x;
            dx += bsq;
            err += dx;
        }
        if (e2 <= dy) {
            ++y;
            dy += asq;
            err += dy;
            if (y < h) {
                rows[static_cast<std::size_t>(y)] = {left + x, right - x};
            }
        }
    }
    for (int i = 0; i < h / 2; ++i) {
        rows[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(b - i)];
    }
    QRegion region;
    for (int i = 0; i < h; ++i) {
        const auto [l, r] = rows[static_cast<std::size_t>(i)];
        if (r > l) {
            region += QRect(l, top + i, r - l, 1);
        }
    }
    return region;
}

QRegion WidePenRegion(std::span<const TPoint> points, int width, bool closed) {
    // Segments without length at either end of the path do not count.
    while (points.size() > 2 && points[0] == points[1]) {
        points = points.subspan(1);
    }
    while (points.size() > 2 && points[points.size() - 1] == points[points.size() - 2]) {
        points = points.first(points.size() - 1);
    }
    if (points.size() < 2) {
        return {};
    }
    const QRegion disc = EllipticRegion(-(width / 2), -(width / 2), (width + 1) / 2 + 1, (width + 1) / 2 + 1);
    QRegion region;
    for (std::size_t i = 0; i < points.size(); ++i) {
        region += disc.translated(points[i].x, points[i].y);
        if (i + 1 < points.size()) {
            region += Band(points[i], points[i + 1], width);
        } else if (closed) {
            region += Band(points[i], points[0], width);
        }
    }
    return region;
}

}  // namespace tolva
