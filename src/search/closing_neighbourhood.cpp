#include "search/closing_neighbourhood.h"

#include <algorithm>
#include <cmath>

#include "drawing/draw_scale.h"
#include "search/cell_key.h"
#include "search/in_parts.h"

namespace tolva {

namespace {

// The grid that SegmentsNear lays over the places has at most this many
// cells a side, however far apart they lie: a segment is looked at along
// itself, a few samples a cell.
constexpr double kMostCells = 2048;

// Where segment a-b lies within the rectangle [x0, x1] x [y0, y1], as the
// parameters [t0, t1] along it; false when it misses the rectangle.
bool Clip(const TPointD& a, const TPointD& b, double x0, double y0, double x1, double y1, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const double d[2] = {b.x - a.x, b.y - a.y}, from[2] = {a.x, a.y}, low[2] = {x0, y0}, high[2] = {x1, y1};
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (from[k] < low[k] || from[k] > high[k]) return false;
            continue;
        }
        double u = (low[k] - from[k]) / d[k], v = (high[k] - from[k]) / d[k];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

ClosingNeighbourhood::ClosingNeighbourhood(std::vector<TPointD> places, double near)
    : m_places(std::move(places)), m_near(near), m_perCell(1 / near) {
    for (std::uint32_t k = 0; k < m_places.size(); ++k) {
        const TPointD& p = m_places[k];
        if (std::isfinite(p.x) && std::isfinite(p.y))
            m_cells[CellHash(CellKey(p.x, m_perCell), CellKey(p.y, m_perCell))].push_back(k);
    }
}

bool ClosingNeighbourhood::Near(const TPointD& p) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // Places within a cell of p have keys at most one from p's.
    const std::int64_t kx = CellKey(p.x, m_perCell), ky = CellKey(p.y, m_perCell);
    for (std::int64_t y = ky - 1; y <= ky + 1; ++y) {
        for (std::int64_t x = kx - 1; x <= kx + 1; ++x) {
            const auto it = m_cells.find(CellHash(x, y));
            if (it == m_cells.end()) continue;
            for (const std::uint32_t k : it->second) {
                if (std::hypot(m_places[k].x - p.x, m_places[k].y - p.y) <= m_near) return true;
            }
        }
    }
    return false;
}

std::vector<std::uint32_t> ClosingNeighbourhood::SegmentsNear(const TJGdata& model, double reach, bool& whole) const {
    const auto segments = static_cast<std::uint32_t>(std::max(0, model.EntLineN));
    auto all = [&] {
        whole = true;
        std::vector<std::uint32_t> every(segments);
        for (std::uint32_t k = 0; k < segments; ++k) every[k] = k;
        return every;
    };
    whole = false;
    if (m_places.empty()) return all();
    double minX = m_places[0].x, maxX = minX, minY = m_places[0].y, maxY = minY;
    for (const TPointD& p : m_places) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Cells at least reach wide: a segment within reach of a place has a
    // sample (half a cell apart along it) in a cell within `ring` of the
    // place's.
    const double cell = std::max({reach, (maxX - minX) / kMostCells, (maxY - minY) / kMostCells});
    if (!std::isfinite(cell) || !(cell > 0) || !std::isfinite(minX + maxX + minY + maxY)) return all();
    const auto ring = static_cast<std::int64_t>(std::ceil(reach / cell)) + 1;
    const double x0 = minX - static_cast<double>(ring + 1) * cell, y0 = minY - static_cast<double>(ring + 1) * cell;
    const auto columns = static_cast<std::int64_t>((maxX - x0) / cell) + ring + 2;
    const auto rows = static_cast<std::int64_t>((maxY - y0) / cell) + ring + 2;
    const double x1 = x0 + static_cast<double>(columns) * cell, y1 = y0 + static_cast<double>(rows) * cell;
    std::vector<unsigned char> marked(static_cast<std::size_t>(columns * rows), 0);
    auto column = [&](double x) {
        return std::clamp<std::int64_t>(static_cast<std::int64_t>((x - x0) / cell), 0, columns - 1);
    };
    auto row = [&](double y) {
        return std::clamp<std::int64_t>(static_cast<std::int64_t>((y - y0) / cell), 0, rows - 1);
    };
    for (const TPointD& p : m_places) {
        const std::int64_t c = column(p.x), r = row(p.y);
        for (std::int64_t j = std::max<std::int64_t>(0, r - ring); j <= std::min(rows - 1, r + ring); ++j) {
            for (std::int64_t i = std::max<std::int64_t>(0, c - ring); i <= std::min(columns - 1, c + ring); ++i)
                marked[static_cast<std::size_t>(j * columns + i)] = 1;
        }
    }
    auto near = [&](std::uint32_t k) {
        const TJwwEntLine& l = model.EntLine[k];
        const double s = DrawScale(model, l.att);
        const TPointD a{l.x1 / s, l.y1 / s}, b{l.x2 / s, l.y2 / s};
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return true;
        double t0 = 0, t1 = 1;
        if (!Clip(a, b, x0, y0, x1, y1, t0, t1)) return false;
        const double length = std::hypot(b.x - a.x, b.y - a.y) * (t1 - t0);
        const double samples = std::ceil(length / (cell / 2));
        if (!(samples < static_cast<double>(2 * (columns + rows)))) return true;
        const auto n = static_cast<std::int64_t>(samples);
        for (std::int64_t i = 0; i <= n; ++i) {
            const double t = n == 0 ? t0 : t0 + (t1 - t0) * static_cast<double>(i) / static_cast<double>(n);
            const std::size_t at =
                static_cast<std::size_t>(row(a.y + (b.y - a.y) * t) * columns + column(a.x + (b.x - a.x) * t));
            if (marked[at]) return true;
        }
        return false;
    };
    const int parts = PartsFor(segments);
    std::vector<std::vector<std::uint32_t>> found(static_cast<std::size_t>(parts));
    InParts(parts, [&](int part) {
        const std::size_t last = FirstOfPart(segments, parts, part + 1);
        for (std::size_t k = FirstOfPart(segments, parts, part); k < last; ++k) {
            if (near(static_cast<std::uint32_t>(k)))
                found[static_cast<std::size_t>(part)].push_back(static_cast<std::uint32_t>(k));
        }
    });
    std::vector<std::uint32_t> out;
    for (const std::vector<std::uint32_t>& f : found) out.insert(out.end(), f.begin(), f.end());
    return out;
}

}  // namespace tolva
