#include "search/end_point_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "search/cell_key.h"
#include "search/in_parts.h"
#include "search/radix_sort.h"
#include "util/fresh_memory.h"

namespace tolva {

namespace {

// Calls f(id, x, y) for every finite end point of segments [from, to) in id
// order.
template <class F>
void ForEachEnd(const TJGdata& model, std::size_t from, std::size_t to, F f) {
    for (std::size_t i = from; i < to; ++i) {
        const auto id = static_cast<std::uint32_t>(2 * i);
        const EndPoint a = EndPointOf(model, id);
        const EndPoint b = EndPointOf(model, id + 1);
        if (std::isfinite(a.x) && std::isfinite(a.y)) f(id, a.x, a.y);
        if (std::isfinite(b.x) && std::isfinite(b.y)) f(id + 1, b.x, b.y);
    }
}

// The bounds of a part's end points.
struct Bounds {
    double xLeast = std::numeric_limits<double>::infinity(), xGreatest = -xLeast;
    double yLeast = xLeast, yGreatest = -xLeast;
    std::size_t count = 0;

    void Add(double x, double y) {
        xLeast = std::min(xLeast, x);
        xGreatest = std::max(xGreatest, x);
        yLeast = std::min(yLeast, y);
        yGreatest = std::max(yGreatest, y);
        ++count;
    }
    void Add(const Bounds& b) {
        xLeast = std::min(xLeast, b.xLeast);
        xGreatest = std::max(xGreatest, b.xGreatest);
        yLeast = std::min(yLeast, b.yLeast);
        yGreatest = std::max(yGreatest, b.yGreatest);
        count += b.count;
    }
};

}  // namespace

EndPointGrid::EndPointGrid(const TJGdata& model, double reach, int cellBits) : m_perCell(1 / reach) {
    // A large drawing's segments are cut into parts, each walked on a thread
    // of its own: the walks read the whole model, and the keys fill
    // megabytes whose pages, at their first touch, cost the system about as
    // much again (in_parts.h).
    const auto segments = static_cast<std::size_t>(std::max(0, model.EntLineN));
    const int parts = PartsFor(segments);
    const auto first = [&](int p) { return FirstOfPart(segments, parts, p); };

    // CellKey never falls as the coordinate grows, so the keys of the least
    // and greatest coordinates bound all the others.
    std::vector<Bounds> bounds(static_cast<std::size_t>(parts));
    InParts(parts, [&](int p) {
        Bounds& b = bounds[static_cast<std::size_t>(p)];
        ForEachEnd(model, first(p), first(p + 1), [&b](std::uint32_t, double x, double y) { b.Add(x, y); });
    });
    Bounds all;
    for (const Bounds& b : bounds) all.Add(b);
    const std::size_t count = all.count;
    if (count == 0) return;

    cellBits = std::clamp(cellBits, 0, 64);
    m_rows = AxisCode(CellKey(all.yLeast, m_perCell), CellKey(all.yGreatest, m_perCell));
    m_columns = AxisCode(CellKey(all.xLeast, m_perCell), CellKey(all.xGreatest, m_perCell));
    if (m_rows.Bits() + m_columns.Bits() > cellBits) {
        std::vector<std::int64_t> rows, columns;
        rows.reserve(count);
        columns.reserve(count);
        ForEachEnd(model, 0, segments, [&](std::uint32_t, double x, double y) {
            rows.push_back(CellKey(y, m_perCell));
            columns.push_back(CellKey(x, m_perCell));
        });
        m_rows = AxisCode(std::move(rows));
        m_columns = AxisCode(std::move(columns));
    }
    while (std::max(0, m_rows.Bits() - m_coarser) + std::max(0, m_columns.Bits() - m_coarser) > cellBits) ++m_coarser;
    const int rowBits = std::max(0, m_rows.Bits() - m_coarser);
    const int columnBits = std::max(0, m_columns.Bits() - m_coarser);
    // The id in the low bits as far as the cell leaves room; at most 32.
    const int idBits = std::max(1, static_cast<int>(std::bit_width(2 * static_cast<std::uint64_t>(segments) - 1)));
    m_idBits = std::min(idBits, 64 - rowBits - columnBits);
    m_rowShift = m_idBits + columnBits;
    m_idMask = (std::uint64_t{1} << m_idBits) - 1;
    m_columnMask = columnBits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << columnBits) - 1;
    const bool high = m_idBits < idBits;

    // Sized without being written: the parts bring the pages in.
    m_keys.resize(count);
    if (high) m_highIds.resize(count);
    PrepareFreshMemory(m_keys.data(), count * sizeof(std::uint64_t));
    if (high) PrepareFreshMemory(m_highIds.data(), count * sizeof(std::uint32_t));
    InParts(parts, [&](int p) {
        std::size_t k = 0;
        for (int q = 0; q < p; ++q) k += bounds[static_cast<std::size_t>(q)].count;
        ForEachEnd(model, first(p), first(p + 1), [&](std::uint32_t id, double x, double y) {
            std::uint64_t row = 0, column = 0;
            CellOf({x, y}, row, column);
            m_keys[k] = Key(row, column) | (id & m_idMask);
            if (high) m_highIds[k] = static_cast<std::uint32_t>(id >> m_idBits);
            ++k;
        });
    });
    SortByBitsFrom(m_keys, m_idBits, m_highIds);
}

std::uint64_t EndPointGrid::Key(std::uint64_t row, std::uint64_t column) const {
    return (m_rowShift >= 64 ? 0 : row << m_rowShift) | column << m_idBits;
}

std::size_t EndPointGrid::RowEnd(std::size_t begin) const {
    const std::uint64_t row = Row(begin);
    std::size_t end = begin + 1;
    while (end < m_keys.size() && Row(end) == row) ++end;
    return end;
}

void EndPointGrid::Span(std::uint64_t row, std::uint64_t first, std::uint64_t last, std::size_t& from,
                        std::size_t& to) const {
    from = to = 0;
    // A first column beyond the mask would spill into the row bits of the key.
    if (m_keys.empty() || row > Row(m_keys.size() - 1) || first > m_columnMask) return;
    const std::uint64_t low = Key(row, first);
    // With 4 id bits and 3 column bits, row 2 and columns 1 to 9 search from 272 to 383, the last
    // column cut to 7.
    const std::uint64_t high = Key(row, std::min(last, m_columnMask)) | m_idMask;
    from = static_cast<std::size_t>(std::lower_bound(m_keys.begin(), m_keys.end(), low) - m_keys.begin());
    to = static_cast<std::size_t>(
        std::upper_bound(m_keys.begin() + static_cast<std::ptrdiff_t>(from), m_keys.end(), high) - m_keys.begin());
}

}  // namespace tolva
