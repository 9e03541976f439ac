#include "search/carrier_index.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>

#include "search/carrier.h"
#include "search/in_parts.h"
#include "search/radix_sort.h"

namespace tolva {

namespace {

constexpr std::uint32_t kCarriersPerPoll = 4096;
// Filing a carrier (its record read, the cells of its body walked) costs
// about as much as this many end points of the grid: what the parts are cut
// by.
constexpr std::size_t kPointsPerCarrier = 16;
// The extent and the mean length are summed in runs of this many carriers.
constexpr std::uint32_t kCarriersPerRun = 4096;

// The rectangle a carrier lies in.
struct Extent {
    double x1 = std::numeric_limits<double>::infinity(), y1 = x1, x2 = -x1, y2 = -x1;
    void Add(double x, double y) {
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
    }
};

// The bits a number of cells takes; 64 for more than any key holds.
int BitsFor(double cells) {
    if (!(cells < 0x1p62)) return 64;
    return cells < 1 ? 0 : static_cast<int>(std::bit_width(static_cast<std::uint64_t>(cells)));
}

}  // namespace

CarrierIndex::CarrierIndex(const TJGdata& model, double reach, const std::function<bool()>& abort) {
    const std::uint32_t n = CarrierCount(model);
    // The extent and the mean length, in parts on threads of their own: the
    // lengths are summed in fixed runs of ids, then the runs' sums in order,
    // so the mean (and with it the cells) is the same however many threads
    // the machine has.
    const std::size_t runs = (std::size_t{n} + kCarriersPerRun - 1) / kCarriersPerRun;
    std::vector<Extent> extents(runs);
    std::vector<double> lengths(runs, 0);
    std::vector<std::size_t> counts(runs, 0);
    const int runParts = PartsFor(n * kPointsPerCarrier);
    InParts(runParts, [&](int p) {
        const std::size_t last = FirstOfPart(runs, runParts, p + 1);
        for (std::size_t run = FirstOfPart(runs, runParts, p); run < last; ++run) {
            Extent all;
            double length = 0;
            std::size_t counted = 0;
            const auto end = static_cast<std::uint32_t>(std::min<std::size_t>(n, (run + 1) * kCarriersPerRun));
            for (auto id = static_cast<std::uint32_t>(run * kCarriersPerRun); id < end; ++id) {
                const Carrier c = CarrierOf(model, id);
                const CarrierBox e = BoxOfCarrier(c);
                if (e.x1 > e.x2) continue;
                all.Add(e.x1, e.y1);
                all.Add(e.x2, e.y2);
                if (const double len = CarrierLength(c); std::isfinite(len)) {
                    length += len;
                    ++counted;
                }
            }
            extents[run] = all;
            lengths[run] = length;
            counts[run] = counted;
        }
    });
    Extent all;
    double length = 0;
    std::size_t counted = 0;
    for (std::size_t run = 0; run < runs; ++run) {
        if (extents[run].x1 <= extents[run].x2) {
            all.Add(extents[run].x1, extents[run].y1);
            all.Add(extents[run].x2, extents[run].y2);
        }
        length += lengths[run];
        counted += counts[run];
    }
    if (all.x1 > all.x2) return;
    const double mean = counted > 0 ? length / static_cast<double>(counted) : 0;
    const double cell = std::isfinite(mean) ? std::max(2 * reach, mean) : 2 * reach;
    m_idBits = std::max(1, static_cast<int>(std::bit_width(static_cast<std::uint64_t>(n))));
    m_idMask = (std::uint64_t{1} << m_idBits) - 1;
    m_xLeast = all.x1;
    m_yLeast = all.y1;
    // A spread too wide for the bits (or beyond any double) makes the cells
    // coarser until it fits.
    const double width = all.x2 - all.x1, height = all.y2 - all.y1;
    const int room = 62 - m_idBits;
    double wide = cell;
    while (std::isfinite(wide) && BitsFor(width / wide) + BitsFor(height / wide) > room) wide *= 2;
    if (!std::isfinite(wide)) wide = std::numeric_limits<double>::max();
    m_perCell = 1 / wide;
    m_columnBits = std::min(room / 2 + room % 2, BitsFor(width * m_perCell));
    m_rowBits = std::min(room - m_columnBits, BitsFor(height * m_perCell));
    m_columnMask = (std::uint64_t{1} << m_columnBits) - 1;
    m_rowMost = (std::uint64_t{1} << m_rowBits) - 1;

    // Counted first, then filed into room of exactly that size: the keys
    // are the index's whole memory, and a growing array would hold its old
    // and its new room at once.
    // Curves are sampled an eighth of a cell apart, each sample filed in the
    // cells a square round it touches, as wide as the samples lie apart;
    // segments are filed by the cells they pass. What is left to Margin()
    // is rounding: of the cell codes, across the drawing's spread, and of a
    // walk along a long segment.
    const double step = wide / 8;
    m_margin = wide * 1e-6 + std::max(width, height) * 1e-12;
    // The carriers are filed in parts of their ids, each on a thread of its
    // own: counted, then written from where the parts before it end. Only
    // this thread asks abort, in its part; the others look at the flag it
    // sets.
    const int parts = PartsFor(n * kPointsPerCarrier);
    std::atomic<bool> stopped{false};
    const auto each = [&](int p, auto&& f) {
        const auto first = static_cast<std::uint32_t>(FirstOfPart(n, parts, p));
        const auto last = static_cast<std::uint32_t>(FirstOfPart(n, parts, p + 1));
        for (std::uint32_t id = first; id < last; ++id) {
            if ((id - first) % kCarriersPerPoll == 0) {
                if (p == 0 && abort && abort()) stopped = true;
                if (stopped) return;
            }
            f(id, CarrierOf(model, id));
        }
    };
    std::vector<std::size_t> from(static_cast<std::size_t>(parts) + 1, 0);
    InParts(parts, [&](int p) {
        // Counted apart from the others' counts, which share its cache line.
        std::size_t count = 0;
        each(p, [&](std::uint32_t, const Carrier& c) { count += CellCount(c, step); });
        from[static_cast<std::size_t>(p) + 1] = count;
    });
    if (stopped) {
        m_stopped = true;
        return;
    }
    for (std::size_t p = 1; p < from.size(); ++p) from[p] += from[p - 1];
    m_keys.resize(from.back());
    InParts(parts, [&](int p) {
        std::uint64_t* key = m_keys.data() + from[static_cast<std::size_t>(p)];
        each(p, [&](std::uint32_t id, const Carrier& c) {
            ForEachCell(c, step, [&](std::uint64_t cell) { *key++ = cell << m_idBits | id; });
        });
    });
    if (stopped) {
        m_stopped = true;
        return;
    }
    SortByBitsFrom(m_keys, m_idBits, {});
}

template <class F>
void CarrierIndex::ForEachCell(const Carrier& c, double step, F&& add) const {
    if (c.shape != CarrierShape::Segment) {
        // No point of the curve lies further than half a step from a sample:
        // the square round a sample, a step wide, reaches every cell the
        // curve passes near it, and being narrower than a cell, lies in the
        // cells of its four corners. Cells just filed are not filed again.
        constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
        std::uint64_t recent[4] = {kNone, kNone, kNone, kNone};
        std::size_t next = 0;
        const double h = step / 2;
        ForEachSample(c, step, [&](double x, double y) {
            for (const auto& [dx, dy] : {std::pair{-h, -h}, {h, -h}, {-h, h}, {h, h}}) {
                const std::uint64_t cell = CellOf(x + dx, y + dy);
                if (std::find(std::begin(recent), std::end(recent), cell) != std::end(recent)) continue;
                add(cell);
                recent[next++ % 4] = cell;
            }
        });
        return;
    }
    // A segment walks the cells it passes through, crossing one border at a
    // time: the nearer of the next column's and the next row's, as far along
    // the segment as each lies. The walk takes exactly as many steps as the
    // two ends' cells lie apart, so a rounding can only trade one cell at a
    // corner for its neighbour, within Margin().
    std::uint64_t row = RowOfY(c.y1), column = ColumnOfX(c.x1);
    const std::uint64_t lastRow = RowOfY(c.y2), lastColumn = ColumnOfX(c.x2);
    add(row << m_columnBits | column);
    const double du = (c.x2 - c.x1) * m_perCell, dv = (c.y2 - c.y1) * m_perCell;
    const double u = (c.x1 - m_xLeast) * m_perCell, v = (c.y1 - m_yLeast) * m_perCell;
    const auto firstCrossing = [](double at, double d) {
        if (d > 0) return (std::floor(at) + 1 - at) / d;
        if (d < 0) return (at - std::floor(at)) / -d;
        return std::numeric_limits<double>::infinity();
    };
    double nextU = firstCrossing(u, du), nextV = firstCrossing(v, dv);
    const double stepU = du != 0 ? 1 / std::fabs(du) : 0, stepV = dv != 0 ? 1 / std::fabs(dv) : 0;
    while (row != lastRow || column != lastColumn) {
        const bool acrossColumn = row == lastRow || (column != lastColumn && nextU < nextV);
        if (acrossColumn) {
            column = lastColumn > column ? column + 1 : column - 1;
            nextU += stepU;
        } else {
            row = lastRow > row ? row + 1 : row - 1;
            nextV += stepV;
        }
        add(row << m_columnBits | column);
    }
}

std::uint64_t CarrierIndex::CellCount(const Carrier& c, double step) const {
    if (c.shape != CarrierShape::Segment) {
        std::uint64_t count = 0;
        ForEachCell(c, step, [&](std::uint64_t) { ++count; });
        return count;
    }
    // The walk steps one row or one column at a time from one end's cell to
    // the other's.
    const std::uint64_t r1 = RowOfY(c.y1), r2 = RowOfY(c.y2), c1 = ColumnOfX(c.x1), c2 = ColumnOfX(c.x2);
    return (r1 > r2 ? r1 - r2 : r2 - r1) + (c1 > c2 ? c1 - c2 : c2 - c1) + 1;
}

double CarrierIndex::Depth(double x, double y) const {
    const auto inside = [&](double v, double least, std::uint64_t most) {
        const double u = (v - least) * m_perCell;
        const auto c = static_cast<double>(Code(v, least, most));
        return std::min(u - c, c + 1 - u);
    };
    return std::min(inside(x, m_xLeast, m_columnMask), inside(y, m_yLeast, m_rowMost)) / m_perCell;
}

std::size_t CarrierIndex::RowStart(std::uint64_t row) const {
    if (row > m_rowMost) return m_keys.size();
    const std::uint64_t low = row << (m_idBits + m_columnBits);
    return static_cast<std::size_t>(std::lower_bound(m_keys.begin(), m_keys.end(), low) - m_keys.begin());
}

}  // namespace tolva
