#include "search/closing_neighbourhood.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/draw_scale.h"
#include "search/carrier.h"
#include "search/in_parts.h"

namespace tolva {

namespace {

// The grid has at most this many cells a side, however far apart the
// carriers lie: a body is followed along itself, a few samples a cell.
constexpr double kMostCells = 1024;
// Beyond this many filings (a carrier in a cell) the closed drawing is
// searched whole rather than around the carriers.
constexpr std::size_t kMostFiled = std::size_t{1} << 24;

constexpr double kPi = 3.14159265358979323846;

// sqrt of the squares, where it does not overflow: a great deal faster
// than hypot, and exact enough to tell what is near.
double Length(double dx, double dy) {
    const double r = std::sqrt(dx * dx + dy * dy);
    return std::isfinite(r) ? r : std::hypot(dx, dy);
}

double ToSegment(const TPointD& p, const TPointD& a, const TPointD& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return Length(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double Cross(const TPointD& o, const TPointD& a, const TPointD& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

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

bool Finite(const TPointD& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

double ClosingNeighbourhood::Distance(const Body& body, const TPointD& p) {
    if (body.circle) return std::fabs(Length(p.x - body.a.x, p.y - body.a.y) - body.r);
    return ToSegment(p, body.a, body.b);
}

double ClosingNeighbourhood::Distance(const Body& body, const TPointD& a, const TPointD& b) {
    if (body.circle) {
        // No nearer than the circle comes to the segment's nearest and
        // furthest points from its centre.
        const double nearest = ToSegment(body.a, a, b);
        const double furthest =
            std::max(Length(a.x - body.a.x, a.y - body.a.y), Length(b.x - body.a.x, b.y - body.a.y));
        if (nearest <= body.r && body.r <= furthest) return 0;
        return std::min(std::fabs(nearest - body.r), std::fabs(furthest - body.r));
    }
    const double ab1 = Cross(a, b, body.a), ab2 = Cross(a, b, body.b);
    const double cd1 = Cross(body.a, body.b, a), cd2 = Cross(body.a, body.b, b);
    if (((ab1 < 0 && ab2 > 0) || (ab1 > 0 && ab2 < 0)) && ((cd1 < 0 && cd2 > 0) || (cd1 > 0 && cd2 < 0))) return 0;
    return std::min(
        {ToSegment(body.a, a, b), ToSegment(body.b, a, b), ToSegment(a, body.a, body.b), ToSegment(b, body.a, body.b)});
}

// Points along a-b no more than half a cell apart, a and b among them.
template <class F>
void ClosingNeighbourhood::ForEachSample(const TPointD& a, const TPointD& b, F&& f) const {
    const auto n = static_cast<std::int64_t>(std::ceil(Length(b.x - a.x, b.y - a.y) / (m_cell / 2)));
    for (std::int64_t i = 0; i <= n; ++i) {
        const double t = n == 0 ? 0 : static_cast<double>(i) / static_cast<double>(n);
        if (!f(TPointD{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t})) return;
    }
}

bool ClosingNeighbourhood::Cell(const TPointD& p, std::size_t& cell) const {
    const double c = std::floor((p.x - m_x0) / m_cell), r = std::floor((p.y - m_y0) / m_cell);
    if (!(c >= 0 && c < static_cast<double>(m_columns) && r >= 0 && r < static_cast<double>(m_rows))) return false;
    cell = static_cast<std::size_t>(static_cast<std::int64_t>(r) * m_columns + static_cast<std::int64_t>(c));
    return true;
}

ClosingNeighbourhood::ClosingNeighbourhood(const TJGdata& model, const std::vector<std::uint32_t>& carriers,
                                           double near, double reach)
    : m_model(model), m_near(near), m_reach(reach) {
    double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const std::uint32_t id : carriers) {
        const Carrier c = CarrierOf(model, id);
        Body b;
        if (c.shape == CarrierShape::Segment) {
            b = {false, {c.x1, c.y1}, {c.x2, c.y2}, 0};
        } else if (c.shape == CarrierShape::Arc || c.shape == CarrierShape::Circle) {
            b = {true, {c.cx, c.cy}, {c.cx, c.cy}, std::fabs(c.r)};
        } else {
            return;
        }
        if (!Finite(b.a) || !Finite(b.b) || !std::isfinite(b.r)) return;
        minX = std::min({minX, b.a.x - b.r, b.b.x});
        maxX = std::max({maxX, b.a.x + b.r, b.b.x});
        minY = std::min({minY, b.a.y - b.r, b.b.y});
        maxY = std::max({maxY, b.a.y + b.r, b.b.y});
        m_bodies.push_back(b);
    }
    if (m_bodies.empty()) return;
    // Cells at least reach wide. A sample of a segment (a quarter of a cell
    // from any point of it) within reach of a body lies within reach and
    // half a cell of one of the body's samples, and so in a cell at most
    // `ring` from that sample's: each body is filed in the cells so near its
    // samples.
    m_cell = std::max({reach, (maxX - minX) / kMostCells, (maxY - minY) / kMostCells});
    if (!std::isfinite(m_cell) || !(m_cell > 0) || !std::isfinite(maxX - minX) || !std::isfinite(maxY - minY)) return;
    const auto ring = static_cast<std::int64_t>(std::floor((reach + m_cell / 2) / m_cell)) + 1;
    m_x0 = minX - static_cast<double>(ring + 1) * m_cell;
    m_y0 = minY - static_cast<double>(ring + 1) * m_cell;
    m_columns = static_cast<std::int64_t>((maxX - m_x0) / m_cell) + ring + 3;
    m_rows = static_cast<std::int64_t>((maxY - m_y0) / m_cell) + ring + 3;
    const auto cells = static_cast<std::size_t>(m_columns * m_rows);
    // Each body's cells once: counted first, then filed in their places.
    std::vector<std::uint32_t> last(cells, 0);
    m_first.assign(cells + 1, 0);
    auto forEachCell = [&](std::uint32_t k, auto&& f) {
        const Body& b = m_bodies[k];
        auto visit = [&](const TPointD& s) {
            std::size_t at = 0;
            if (!Cell(s, at)) return true;
            const std::int64_t c = static_cast<std::int64_t>(at) % m_columns,
                               r = static_cast<std::int64_t>(at) / m_columns;
            for (std::int64_t j = std::max<std::int64_t>(0, r - ring); j <= std::min(m_rows - 1, r + ring); ++j) {
                for (std::int64_t i = std::max<std::int64_t>(0, c - ring); i <= std::min(m_columns - 1, c + ring);
                     ++i) {
                    const auto cell = static_cast<std::size_t>(j * m_columns + i);
                    if (last[cell] == k + 1) continue;
                    last[cell] = k + 1;
                    f(cell);
                }
            }
            return true;
        };
        if (!b.circle) {
            ForEachSample(b.a, b.b, visit);
            return;
        }
        const auto n = static_cast<std::int64_t>(std::ceil(2 * kPi * b.r / (m_cell / 2))) + 1;
        for (std::int64_t i = 0; i <= n; ++i) {
            const double t = 2 * kPi * static_cast<double>(i) / static_cast<double>(n);
            visit({b.a.x + b.r * std::cos(t), b.a.y + b.r * std::sin(t)});
        }
    };
    std::size_t filed = 0;
    for (std::uint32_t k = 0; k < m_bodies.size(); ++k) {
        const Body& b = m_bodies[k];
        const double length = b.circle ? 2 * kPi * b.r : Length(b.b.x - b.a.x, b.b.y - b.a.y);
        // A body far longer than the grid is wide would take too long.
        if (!(length / m_cell < 4 * kMostCells)) return;
        forEachCell(k, [&](std::size_t cell) {
            ++m_first[cell + 1];
            ++filed;
        });
        if (filed > kMostFiled) return;
    }
    for (std::size_t c = 0; c < cells; ++c) m_first[c + 1] += m_first[c];
    m_filed.resize(filed);
    std::vector<std::uint32_t> next(m_first.begin(), m_first.end() - 1);
    std::fill(last.begin(), last.end(), 0);
    for (std::uint32_t k = 0; k < m_bodies.size(); ++k)
        forEachCell(k, [&](std::size_t cell) { m_filed[next[cell]++] = k; });
    // Which cells hold a body, summed over every rectangle from the first
    // cell: whether a box of cells holds any comes at once.
    const auto w = static_cast<std::size_t>(m_columns + 1);
    m_occupied.assign(w * static_cast<std::size_t>(m_rows + 1), 0);
    for (std::int64_t r = 0; r < m_rows; ++r) {
        for (std::int64_t c = 0; c < m_columns; ++c) {
            const auto cell = static_cast<std::size_t>(r * m_columns + c);
            const std::uint32_t here = m_first[cell + 1] > m_first[cell] ? 1 : 0;
            const auto at = static_cast<std::size_t>(r + 1) * w + static_cast<std::size_t>(c + 1);
            m_occupied[at] = here + m_occupied[at - 1] + m_occupied[at - w] - m_occupied[at - w - 1];
        }
    }
    m_whole = false;
}

std::uint32_t ClosingNeighbourhood::Occupied(std::int64_t c0, std::int64_t r0, std::int64_t c1, std::int64_t r1) const {
    const auto w = m_columns + 1;
    auto at = [&](std::int64_t r, std::int64_t c) { return m_occupied[static_cast<std::size_t>(r * w + c)]; };
    return at(r1 + 1, c1 + 1) - at(r0, c1 + 1) - at(r1 + 1, c0) + at(r0, c0);
}

// Whether the piece from-to of segment a-b comes within reach of a body:
// a piece whose box of cells holds none is far from every body; one whose
// box is small is measured against the bodies there, and a larger one
// halved. The box is a hair wider than the piece, so that the halves,
// rounded, cover it.
bool ClosingNeighbourhood::Reaches(const TPointD& from, const TPointD& to, const TPointD& a, const TPointD& b,
                                   int depth) const {
    const double hair = m_cell * 1e-9;
    auto column = [&](double x) {
        return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((x - m_x0) / m_cell)), 0, m_columns - 1);
    };
    auto row = [&](double y) {
        return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((y - m_y0) / m_cell)), 0, m_rows - 1);
    };
    const std::int64_t c0 = column(std::min(from.x, to.x) - hair), c1 = column(std::max(from.x, to.x) + hair);
    const std::int64_t r0 = row(std::min(from.y, to.y) - hair), r1 = row(std::max(from.y, to.y) + hair);
    if (Occupied(c0, r0, c1, r1) == 0) return false;
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > 4 && depth < 64) {
        const TPointD middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
        return Reaches(from, middle, a, b, depth + 1) || Reaches(middle, to, a, b, depth + 1);
    }
    for (std::int64_t r = r0; r <= r1; ++r) {
        for (std::int64_t c = c0; c <= c1; ++c) {
            const auto cell = static_cast<std::size_t>(r * m_columns + c);
            for (std::uint32_t j = m_first[cell]; j < m_first[cell + 1]; ++j) {
                if (Distance(m_bodies[m_filed[j]], a, b) <= m_reach) return true;
            }
        }
    }
    return false;
}

bool ClosingNeighbourhood::Near(const TPointD& p) const {
    std::size_t cell = 0;
    if (!Finite(p) || !Cell(p, cell)) return false;
    for (std::uint32_t j = m_first[cell]; j < m_first[cell + 1]; ++j) {
        if (Distance(m_bodies[m_filed[j]], p) <= m_near) return true;
    }
    return false;
}

std::vector<std::uint32_t> ClosingNeighbourhood::SegmentsNear() const {
    const auto segments = static_cast<std::uint32_t>(std::max(0, m_model.EntLineN));
    const double x1 = m_x0 + static_cast<double>(m_columns) * m_cell, y1 = m_y0 + static_cast<double>(m_rows) * m_cell;
    auto near = [&](std::uint32_t k) {
        const TJwwEntLine& l = m_model.EntLine[k];
        const double s = DrawScale(m_model, l.att);
        const TPointD a{l.x1 / s, l.y1 / s}, b{l.x2 / s, l.y2 / s};
        if (!Finite(a) || !Finite(b)) return true;
        double t0 = 0, t1 = 1;
        if (!Clip(a, b, m_x0, m_y0, x1, y1, t0, t1)) return false;
        const TPointD from{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0};
        const TPointD to{a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1};
        return Reaches(from, to, a, b, 0);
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
